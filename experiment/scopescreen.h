#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QList>
#include <QRect>
#include <QWidget>

#include <vector>

// An oscilloscope screen: a bitmap that keeps whatever is drawn on it, shown as it is.
// The bitmap is made on the first drawing, at the screen's size in device pixels; it is drawn on in the
// screen's logical pixels. The screen keeps what was drawn on it since it was last filled whole, and draws
// that again on a new bitmap when the display's density changes (a browser's zoom, the window moved to a
// screen of another density): the traces stay as sharp as if they had been drawn at the new density.
// It keeps no more than KeptLines lines, a hundred runs piled up: beyond them, which no lesson reaches, it
// keeps the bitmap alone, enlarged or reduced as it is at a change of density.
// Given the keyboard, which only a screen reader's user gives it, it shows a dotted frame as controls do.
class ScopeScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ScopeScreen(QWidget *parent = nullptr);

    // What the screen holds; null until something is drawn.
    const QImage &bitmap() const { return m_bitmap; }

signals:
    void mouseMoved(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // A rectangle filled with a colour, or, where it has lines, those lines drawn in that colour.
    struct Stroke
    {
        QColor colour;
        QRect filled;
        QList<QLine> lines;
    };

    friend class ScreenCanvas;
    void draw(Stroke stroke);
    void showDrawingWhenIdle();
    void makeBitmap(qreal ratio);
    static void paint(QImage &bitmap, const Stroke &stroke);

    static constexpr qsizetype KeptLines = 100 * 1001;

    QImage m_bitmap;
    std::vector<Stroke> m_drawn;
    qsizetype m_keptLines = 0; // drawn since the last whole fill; m_drawn holds them up to KeptLines
    bool m_showQueued = false;
};
