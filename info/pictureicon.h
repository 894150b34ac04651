#pragma once

#include <QIcon>
#include <QString>

// A picture of the program's own, drawn at the density of the screen it is shown on. The build renders
// each picture from its SVG source at every density it carries (resources/CMakeLists.txt):
// ":/pictures/NAME.png" at the picture's own size, ":/pictures/NAME@1.5x.png" at one and a half times it,
// and so on; a picture NAME-disabled, where there is one, shows for a disabled control. The icon reads a
// rendering when it is first asked for at that density, so that start-up reads only those it shows.
QIcon PictureIcon(const QString &name);
