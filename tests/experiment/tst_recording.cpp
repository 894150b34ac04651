/*
 * Drives the experiment window through its controls and checks its three scope screens pixel by
 * pixel. Each test case gets its own window from init, draws through a button, DrawGraphClick or a
 * direct DrawTrace, then reads a screen back as an image. Row checks reduce one image row to the
 * set of columns in a given colour and compare that with the full width, a single column or
 * nothing. The order of painting during a run is watched separately, by an event filter on the
 * widgets.
 */
#include "experimentwindow.h"
#include "scopescreen.h"
#include "stimuluslevel.h"
#include "traces.h"

#include <QCheckBox>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <set>

namespace {

// Compared as whole pixel values, alpha included: qRgb sets alpha to 255, and a blended shade
// counts as none of the three.
const QRgb navy = qRgb(0, 0, 128);
const QRgb blue = qRgb(0, 0, 255);
const QRgb yellow = qRgb(255, 255, 0);

// An empty result means the colour is absent from the row. The row has to lie inside the image.
std::set<int> columnsOf(const QImage &image, int row, QRgb colour)
{
    std::set<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, row) == colour)
            columns.insert(x);
    return columns;
}

// Equality with this set proves that a row has one colour throughout; a width of 209 gives columns
// 0 to 208.
std::set<int> allColumns(int width)
{
    std::set<int> columns;
    for (int x = 0; x < width; ++x)
        columns.insert(x);
    return columns;
}

// Records what the window actually paints during a run: the bar's width at each repaint of its frame,
// and how often each screen is painted.
class PaintRecorder : public QObject
{
public:
    // Set both pointers before installing the filter: a paint of the frame reads the bar without a
    // null check.
    QWidget *frame = nullptr;
    QWidget *bar = nullptr;
    std::vector<int> barWidths;
    // An entry appears at a widget's first paint, so empty() means no screen was painted and
    // size() counts the screens painted, however often.
    std::map<QObject *, int> screenPaints;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (watched == frame)
                barWidths.push_back(bar->width());
            else
                ++screenPaints[watched];
        }
        // Returning false passes the event on, so the watched widget still paints.
        return false;
    }
};

} // namespace

class TestRecording : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstShowClearsScreens();
    void levelZeroRunDrawsFlatLines();
    void rowsOfPotentials_data();
    void rowsOfPotentials();
    void columnsOfSamples_data();
    void columnsOfSamples();
    void overlayRedrawsAxesOnTwoAndThreeOnly();
    void progressSteps_data();
    void progressSteps();
    void drawGraphAloneNeverClears();
    void clearingLeavesTheRestAlone();
    void runMatchesSegmentBySegment_data();
    void runMatchesSegmentBySegment();
    void densityChangeKeepsTheTraces_data();
    void densityChangeKeepsTheTraces();

private:
    QImage bitmap(int n) { return m_form->screen(n)->bitmap(); }
    void verifyCleared(int n);

    ExperimentWindow *m_form = nullptr;
};

// Runs before each data row too, so no drawing carries over between cases. If the check fails, Qt
// Test skips the test function.
void TestRecording::init()
{
    m_form = new ExperimentWindow;
    QVERIFY(m_form->ready());
}

void TestRecording::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

// A failing QCOMPARE returns from this helper only, so a caller's loop goes on to the next screen
// with the test already marked as failed.
void TestRecording::verifyCleared(int n)
{
    const QImage image = bitmap(n);
    QCOMPARE(image.size(), QSize(209, 89));
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(columnsOf(image, y, y == 44 ? blue : navy), allColumns(209));
}

void TestRecording::firstShowClearsScreens()
{
    for (int n = 1; n <= 3; ++n)
        verifyCleared(n);

    // Showing the window again keeps what the screens hold.
    m_form->DrawTrace(m_form->screen(1), TTrace(0), 0, 75);
    // The trace at 0 mV has covered the axis in yellow; a second clearing would turn row 44 blue
    // again.
    m_form->hide();
    m_form->show();
    QCOMPARE(columnsOf(bitmap(1), 44, yellow), allColumns(209));
}

void TestRecording::levelZeroRunDrawsFlatLines()
{
    m_form->click("SpeedButton1");
    for (int n = 1; n <= 3; ++n) {
        const QImage image = bitmap(n);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb expected = y == 75 ? yellow : y == 44 ? blue : navy;
            QCOMPARE(columnsOf(image, y, expected), allColumns(209));
        }
    }
}

// Rows follow -mV * 89 / 200 + 44 in integer division, which cuts towards zero: 27 gives -2403 /
// 200 = -12, so row 32, and -70 gives 31, so row 75.
void TestRecording::rowsOfPotentials_data()
{
    QTest::addColumn<int>("mV");
    QTest::addColumn<int>("row");
    QTest::newRow("rest") << -70 << 75;
    QTest::newRow("0 mV") << 0 << 44;
    QTest::newRow("spike peak") << 27 << 32;
    QTest::newRow("-20 mV") << -20 << 52;
    QTest::newRow("spike trough") << -76 << 77;
}

void TestRecording::rowsOfPotentials()
{
    QFETCH(int, mV);
    QFETCH(int, row);
    m_form->DrawTrace(m_form->screen(1), TTrace(mV), 0, 75);
    QCOMPARE(columnsOf(bitmap(1), row, yellow), allColumns(209));
}

// Columns follow 209 * sample / 1000 + shift, cut to whole numbers: sample 995 gives 207, and
// sample 900 on channel 2 gives 188 + 13 = 201.
void TestRecording::columnsOfSamples_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("column");
    QTest::newRow("channel 1, sample 1") << 1 << 0 << 1 << 0;
    QTest::newRow("channel 2, sample 1") << 2 << 13 << 1 << 13;
    QTest::newRow("channel 3, sample 1") << 3 << 20 << 1 << 20;
    QTest::newRow("channel 1, sample 500") << 1 << 0 << 500 << 104;
    QTest::newRow("channel 1, sample 995") << 1 << 0 << 995 << 207;
    QTest::newRow("channel 2, sample 900") << 2 << 13 << 900 << 201;
}

// One sample at +27 mV on a resting trace: its column is the only one that reaches row 32.
void TestRecording::columnsOfSamples()
{
    QFETCH(int, channel);
    QFETCH(int, shift);
    QFETCH(int, sample);
    QFETCH(int, column);
    TTrace trace = TTrace(-70);
    trace[sample] = 27;
    m_form->DrawTrace(m_form->screen(channel), trace, shift, 75);
    QCOMPARE(columnsOf(bitmap(channel), 32, yellow), std::set<int>{column});
}

void TestRecording::overlayRedrawsAxesOnTwoAndThreeOnly()
{
    m_form->checkEfface()->setChecked(false);
    for (int n = 1; n <= 3; ++n)
        m_form->DrawTrace(m_form->screen(n), TTrace(0), 0, 75);
    // Level 4 goes first for its spike. The flat level 0 run that follows stays out of row 32, so
    // yellow found there can only come from the earlier run.
    m_form->scrollInt()->setValue(4);
    m_form->click("SpeedButton1");
    m_form->scrollInt()->setValue(0);
    m_form->click("SpeedButton1");

    QCOMPARE(columnsOf(bitmap(1), 44, yellow), allColumns(209));
    for (int n = 2; n <= 3; ++n)
        QCOMPARE(columnsOf(bitmap(n), 44, blue), allColumns(209));
    // The level-4 spike stays under the level-0 run.
    QVERIFY(!columnsOf(bitmap(3), 32, yellow).empty());
    QCOMPARE(columnsOf(bitmap(3), 75, yellow), allColumns(209));
}

// A start paints the bar at width 0 first; drawing alone skips that step and begins at 33.
void TestRecording::progressSteps_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<std::vector<int>>("widths");
    QTest::newRow("start") << "start" << std::vector<int>{0, 33, 42, 84, 126, 169};
    QTest::newRow("draw graph") << "draw" << std::vector<int>{33, 42, 84, 126, 169};
}

void TestRecording::progressSteps()
{
    QFETCH(QString, command);
    QFETCH(std::vector<int>, widths);
    // Flushes repaints still pending from showing the window, which would otherwise be recorded as
    // part of the run.
    QCoreApplication::processEvents();

    PaintRecorder recorder;
    recorder.frame = m_form->findChild<QWidget *>("ShapeBarre");
    recorder.bar = m_form->findChild<QWidget *>("ShapeBV");
    recorder.frame->installEventFilter(&recorder);
    for (int n = 1; n <= 3; ++n)
        m_form->screen(n)->installEventFilter(&recorder);

    if (command == "start")
        m_form->click("SpeedButton1");
    else
        m_form->DrawGraphClick();

    // Checked before the test goes back to the event loop, so these repaints must have happened
    // inside the command itself.
    QCOMPARE(recorder.barWidths, widths);
    QVERIFY2(recorder.screenPaints.empty(), "the screens show nothing before the run ends");
    // QTRY_COMPARE keeps processing events until all three screens have painted or its time runs
    // out.
    QTRY_COMPARE(recorder.screenPaints.size(), std::size_t{3});
}

// Row 44 is yellow from the first trace and row 75 from the run at level 0; finding both shows
// that the run drew over the old content.
void TestRecording::drawGraphAloneNeverClears()
{
    m_form->DrawTrace(m_form->screen(1), TTrace(0), 0, 75);
    m_form->DrawGraphClick();
    QCOMPARE(columnsOf(bitmap(1), 44, yellow), allColumns(209));
    QCOMPARE(columnsOf(bitmap(1), 75, yellow), allColumns(209));
}

void TestRecording::clearingLeavesTheRestAlone()
{
    m_form->scrollInt()->setValue(7);
    m_form->checkEfface()->setChecked(false);
    m_form->click("SpeedButton1");
    m_form->click("ButEfface");
    for (int n = 1; n <= 3; ++n)
        verifyCleared(n);
    QCOMPARE(m_form->findChild<QWidget *>("ShapeBV")->width(), 169);
    QVERIFY(!m_form->checkEfface()->isChecked());
    QCOMPARE(StimulusLevel, 7);
}

void TestRecording::runMatchesSegmentBySegment_data()
{
    QTest::addColumn<int>("level");
    for (int level : {1, 4, 7, 10})
        QTest::newRow(qPrintable(QString::number(level))) << level;
}

// The screens against each segment drawn on its own from sample to sample, both end points lit.
void TestRecording::runMatchesSegmentBySegment()
{
    QFETCH(int, level);
    m_form->scrollInt()->setValue(level);
    m_form->click("SpeedButton1");

    const TTraceSet traces = ComputeTraces(level);
    const TTrace *channels[] = {&traces.Voie1, &traces.Voie2, &traces.Voie3};
    const int shifts[] = {0, 13, 20};
    for (int c = 0; c < 3; ++c) {
        // QCOMPARE on images checks size and format as well as pixels, so both have to match the
        // screen's bitmap.
        QImage expected(209, 89, QImage::Format_RGB32);
        expected.fill(navy);
        QPainter painter(&expected);
        painter.setPen(QColor(blue));
        painter.drawLine(-10, 44, 209, 44);
        painter.setPen(QColor(yellow));
        // Starts left of the image at the resting row, so the trace enters from outside. On
        // channels 2 and 3 this first segment fills the columns before the shifted first sample,
        // at 13 and 20.
        QPoint from(-20, 75);
        for (int i = TTrace::First; i <= TTrace::Last; ++i) {
            // Multiplies before dividing, so the fraction is cut only once: -35 mV gives 35 * 89 /
            // 200 = 15, so row 59.
            const QPoint to(209 * i / 1000 + shifts[c], -(*channels[c])[i] * 89 / 200 + 44);
            painter.drawLine(from, to);
            from = to;
        }
        painter.end();
        QCOMPARE(bitmap(c + 1), expected);
    }
}


// Painted at twice the density (a browser zoomed to 200 %), each screen shows what it held, its flat trace
// at level 0 on the two device rows of row 75; also past the runs a screen keeps to draw again.
void TestRecording::densityChangeKeepsTheTraces_data()
{
    QTest::addColumn<int>("runs");
    QTest::newRow("one run") << 1;
    QTest::newRow("more runs than are kept") << 101;
}

// The click makes the first run and the loop the others, which pile up because DrawGraphClick does
// not clear.
void TestRecording::densityChangeKeepsTheTraces()
{
    QFETCH(int, runs);
    m_form->click("SpeedButton1");
    for (int run = 1; run < runs; ++run)
        m_form->DrawGraphClick();
    for (int n = 1; n <= 3; ++n) {
        ScopeScreen *screen = m_form->screen(n);
        // Doubling the pixels together with the ratio keeps the logical size, so 209 by 89 becomes
        // 418 by 178.
        QImage page(screen->size() * 2, QImage::Format_RGB32);
        page.setDevicePixelRatio(2);
        screen->render(&page);
        const QImage image = bitmap(n);
        QCOMPARE(image.size(), QSize(418, 178));
        // Row 75 covers device rows 150 and 151. Row 152 must hold no yellow, which catches a
        // trace redrawn too thick or too low.
        for (int row : {150, 151})
            QCOMPARE(columnsOf(image, row, yellow), allColumns(418));
        QCOMPARE(columnsOf(image, 152, yellow), std::set<int>());
    }
}

// Creates the QApplication that widgets need. The moc include below supplies the Q_OBJECT code for
// a class declared in a .cpp file.
QTEST_MAIN(TestRecording)
#include "tst_recording.moc"
