#pragma once

#include <QColor>
#include <QLine>
#include <QList>
#include <QPoint>

class ScopeScreen;

// The drawing operations of a screen's bitmap, with a pen position as in move-to / line-to drawing.
// Integer coordinates, 1-pixel solid pens, no antialiasing; whatever falls outside the bitmap is clipped.
// The screen shows what was drawn once the current event handler has returned.
class ScreenCanvas
{
public:
    explicit ScreenCanvas(ScopeScreen &screen);
    ~ScreenCanvas();
    ScreenCanvas(const ScreenCanvas &) = delete;
    ScreenCanvas &operator=(const ScreenCanvas &) = delete;

    int width() const;
    int height() const;

    void setPenColor(const QColor &color);
    void setBrushColor(const QColor &color);
    // Fills from (left, top) up to, not including, (right, bottom).
    void fillRect(int left, int top, int right, int bottom);
    void moveTo(int x, int y);
    void lineTo(int x, int y);

private:
    // Lines are handed to the painter together, each with both its end points, when the pen or the
    // brush is about to be used otherwise: one call for a whole trace rather than one per segment.
    void flushLines();

    ScopeScreen &m_screen;
    QColor m_penColour;
    QColor m_brush;
    QPoint m_pen;
    QList<QLine> m_lines;
};
