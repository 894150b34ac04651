#pragma once

#include <QImage>
#include <QWidget>

// An oscilloscope screen: a bitmap that keeps whatever is drawn on it, shown as it is.
// The bitmap is made on the first drawing, at the screen's size in device pixels, and lives as long as
// the screen; it is drawn on in the screen's logical pixels.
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
    friend class ScreenCanvas;
    QImage &drawingBitmap();
    void showDrawingWhenIdle();

    QImage m_bitmap;
    bool m_showQueued = false;
};
