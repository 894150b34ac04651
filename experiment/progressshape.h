#pragma once

#include "shape.h"

// The recording's progress bar: a filled rectangle whose width, out of its frame's, shows how far the
// run has come. Screen readers see a progress bar in percent of the frame.
class ProgressShape : public Shape
{
    Q_OBJECT

public:
    explicit ProgressShape(QWidget *parent = nullptr);

    void setFrameWidth(int width) { m_frameWidth = width; }
    // The width shown, out of the frame's, in percent.
    int percent() const;
    void setProgress(int width);

private:
    int m_frameWidth = 1;
};
