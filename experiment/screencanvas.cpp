#include "screencanvas.h"

#include "logicalpixels.h"
#include "scopescreen.h"

ScreenCanvas::ScreenCanvas(ScopeScreen &screen) : m_screen(screen), m_painter(&screen.drawingBitmap())
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    setPenColor(Qt::black);
}

ScreenCanvas::~ScreenCanvas()
{
    flushLines();
    m_painter.end();
    m_screen.showDrawingWhenIdle();
}

int ScreenCanvas::width() const { return m_screen.width(); }
int ScreenCanvas::height() const { return m_screen.height(); }

void ScreenCanvas::setPenColor(const QColor &color)
{
    flushLines();
    // One logical pixel wide: two device pixels on a screen of twice the density.
    QPen pen(color, 1);
    pen.setCosmetic(false);
    m_painter.setPen(pen);
}

void ScreenCanvas::setBrushColor(const QColor &color) { m_brush = color; }

void ScreenCanvas::fillRect(int left, int top, int right, int bottom)
{
    flushLines();
    m_painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), m_brush);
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
    if (m_lines.isEmpty())
        return;
    // On the device pixels of the logical ones they pass through.
    const qreal centre = PenCentreOffset(m_painter);
    m_painter.translate(centre, centre);
    m_painter.drawLines(m_lines);
    m_painter.translate(-centre, -centre);
    m_lines.clear();
}
