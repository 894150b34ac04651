/*
 * Gathers line segments and hands them to the screen as one stroke before a colour change, a fill
 * or destruction, which keeps the drawing order.
 */
#include "screencanvas.h"

#include "scopescreen.h"

ScreenCanvas::ScreenCanvas(ScopeScreen &screen) : m_screen(screen), m_penColour(Qt::black) {}

ScreenCanvas::~ScreenCanvas()
{
    flushLines();
    m_screen.showDrawingWhenIdle();
}

int ScreenCanvas::width() const { return m_screen.width(); }
int ScreenCanvas::height() const { return m_screen.height(); }

void ScreenCanvas::setPenColor(const QColor &color)
{
    flushLines();
    m_penColour = color;
}

void ScreenCanvas::setBrushColor(const QColor &color) { m_brush = color; }

void ScreenCanvas::fillRect(int left, int top, int right, int bottom)
{
    flushLines();
    // QRect's corners are inclusive: left 0 and right 10 fill columns 0 to 9.
    m_screen.draw({ m_brush, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), {} });
}

void ScreenCanvas::moveTo(int x, int y) { m_pen = QPoint(x, y); }

void ScreenCanvas::lineTo(int x, int y)
{
    const QPoint to(x, y);
    m_lines.append(QLine(m_pen, to));
    m_pen = to;
}

void ScreenCanvas::flushLines()
{
    // The screen takes a stroke without lines for a fill.
    if (m_lines.isEmpty())
        return;
    m_screen.draw({ m_penColour, {}, m_lines });
    m_lines.clear();
}
