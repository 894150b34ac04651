// One recording run of the experiment window against the same drawing done plainly with QPainter.
#include "formvelmora.h"
#include "ratioreporter.h"
#include "traces.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <array>
#include <cstdio>
#include <vector>

namespace {

// Both point at locals of main, set there before any benchmark runs.
TFormVelmora *form = nullptr;
QWidget *bareWidget = nullptr;

// A run at level 10 as the lightning button starts it after its first step, screens shown afterwards.
void RecordingRun(benchmark::State &state)
{
    for (auto _ : state) {
        form->DrawGraphClick();
        // Events the run has posted are delivered inside the timed loop, so their cost counts here
        // and doesn't pile up.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The same 3 x 1000 segments on three bare images, and five synchronous repaints of a bare widget.
void PlainDrawing(benchmark::State &state)
{
    const TTraceSet traces = ComputeTraces(10);
    const std::array<const TTrace *, 3> channels = {&traces.Voie1, &traces.Voie2, &traces.Voie3};
    const std::array<int, 3> shifts = {0, 13, 20};
    std::array<std::vector<QPoint>, 3> vertices;
    for (std::size_t c = 0; c < 3; ++c) {
        // Integer arithmetic as in DrawTrace: the start row is 89 * 170 / 200 = 75, and a sample
        // of -70 lands on it too, 70 * 89 / 200 + 44 = 31 + 44.
        vertices[c].push_back({-20, 75});
        for (int i = TTrace::First; i <= TTrace::Last; ++i)
            vertices[c].push_back({209 * i / 1000 + shifts[c], -(*channels[c])[i] * 89 / 200 + 44});
    }
    std::array<QImage, 3> images;
    for (QImage &image : images)
        image = QImage(209, 89, QImage::Format_RGB32);

    // Traces and vertices are ready before this loop, so the floor times drawing alone, whereas
    // DrawGraphClick computes its traces on each run.
    for (auto _ : state) {
        for (std::size_t c = 0; c < 3; ++c) {
            QPainter painter(&images[c]);
            painter.setPen(QColor(255, 255, 0));
            for (std::size_t v = 1; v < vertices[c].size(); ++v)
                painter.drawLine(vertices[c][v - 1], vertices[c][v]);
        }
        // One repaint for each of the five SetProgress calls in DrawGraphClick.
        for (int repaint = 0; repaint < 5; ++repaint)
            bareWidget->repaint();
        benchmark::DoNotOptimize(images);
    }
}

} // namespace

BENCHMARK(RecordingRun)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(PlainDrawing)->Repetitions(15)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees the program name alone; argc stays whole for Google Benchmark's flags below.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    TFormVelmora window;
    window.show();
    // The change signal reaches ScrollIntChange, which sets the StimulusLevel that DrawGraphClick
    // reads; 10 matches ComputeTraces(10) in the floor.
    window.findChild<QScrollBar *>("ScrollInt")->setValue(10);
    form = &window;
    QWidget bare;
    bare.resize(169, 17);
    bare.show();
    bareWidget = &bare;
    // Handles the events of showing both windows now, outside the first timed iteration.
    QCoreApplication::processEvents();

    InitializeInterleaved(argc, argv);
    RatioReporter reporter({{"RecordingRun", "PlainDrawing", 1.5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    const double runNs = reporter.Nanoseconds("RecordingRun");
    std::printf("%-28s %11.0f ns %14s %8s %7s1 ms %s\n", "RecordingRun (absolute)", runNs, "", "", "< ",
                runNs < 1e6 ? "met" : "MISSED");
    return 0;
}
