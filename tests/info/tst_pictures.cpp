#include "pictureicon.h"

#include <QApplication>
#include <QtTest>

// The program's pictures as Qt asks for them: at a size in logical pixels and the density it draws at.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void renderingForTheDensity_data();
    void renderingForTheDensity();
};

void TestPictures::renderingForTheDensity_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("density");
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::addColumn<QString>("rendering"); // the picture expected, at the size it is shown
    QTest::newRow("own size") << "door" << QSize(16, 16) << 1.0 << QIcon::Normal << "door";
    QTest::newRow("125 %") << "eraser" << QSize(16, 16) << 1.25 << QIcon::Normal << "eraser@1.25x";
    QTest::newRow("150 %") << "neuron" << QSize(105, 389) << 1.5 << QIcon::Normal << "neuron@1.5x";
    QTest::newRow("200 %") << "anatomy" << QSize(630, 400) << 2.0 << QIcon::Normal << "anatomy@2x";
    QTest::newRow("disabled, its own picture") << "help" << QSize(16, 16) << 1.5 << QIcon::Disabled
                                               << "help-disabled@1.5x";
    // Windows asks for the task bar's icon at the display's size, at a density of 1.
    QTest::newRow("Windows' icon at 150 %") << "icon" << QSize(48, 48) << 1.0 << QIcon::Normal << "icon@1.5x";
}

// Each density the build renders gets its own rendering, not another one enlarged or reduced.
void TestPictures::renderingForTheDensity()
{
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    QFETCH(qreal, density);
    QFETCH(QIcon::Mode, mode);
    QFETCH(QString, rendering);
    const QImage expected =
        QImage(":/pictures/" + rendering + ".png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QPixmap shown = PictureIcon(picture).pixmap(size, density, mode);
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown.devicePixelRatio(), density);
    QImage pixels = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(expected.devicePixelRatio());
    QCOMPARE(pixels, expected);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
