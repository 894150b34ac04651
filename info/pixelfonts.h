#pragma once

class QWidget;

// Gives the window and each of its controls that carries a "pixelSize" property in its .ui the font size
// in pixels that it names: a .ui file gives a font's family, weight and slant, but its size only in points.
// Parents come before their children, which keep the size of their parent unless they name their own.
void ApplyPixelFontSizes(QWidget *window);
