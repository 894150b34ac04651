#pragma once

#include <QPoint>
#include <QRgb>

// The experiment window's screens as a test finds them: their colours (background, axis, trace), and where
// they lie in the window's client area, in logical pixels.
inline constexpr QRgb black = qRgb(0, 0, 0);
inline constexpr QRgb navy = qRgb(0, 0, 128);
inline constexpr QRgb blue = qRgb(0, 0, 255);
inline constexpr QRgb yellow = qRgb(255, 255, 0);
inline constexpr QPoint screens[] = {{424, 24}, {424, 176}, {424, 288}};
