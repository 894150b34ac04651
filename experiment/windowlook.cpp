#include "windowlook.h"
#include "ui_formvelmora.h"

#include "panelstyle.h"
#include "pictureicon.h"
#include "pixelfonts.h"

#include <QFrame>
#include <QMenu>

void ApplyLook(Ui::TFormVelmora &ui)
{
    ApplyPixelFontSizes(ui.centralwidget->window());
    // The buttons' pictures at the density of the screen they are on: a .ui gives each one file.
    ui.ButEfface->setIcon(PictureIcon("eraser"));
    ui.SpeedButton3->setIcon(PictureIcon("help"));
    ui.ButQuit->setIcon(PictureIcon("door"));
    ui.SpeedButton1->setIcon(PictureIcon("lightning"));
    // The menus are windows of their own: they take the window's font too.
    for (QMenu *menu : ui.MainMenu1->findChildren<QMenu *>())
        menu->setAttribute(Qt::WA_WindowPropagation);
    // The drawing's ground is white, the panels keep the system's face colour; the readout boxes show the
    // system's selection colour behind their yellow text.
    ui.centralwidget->setBackgroundRole(QPalette::Base);
    for (QWidget *panel : { ui.Panel1, ui.Panel2, ui.Panel3, ui.Panel4 })
        panel->setBackgroundRole(QPalette::Window);
    for (QLabel *readout : { ui.LabelTension, ui.LabelTemps }) {
        const QColor highlight = readout->palette().color(QPalette::Highlight);
        // The sunken frame in shades of the same colour.
        QPalette shades(highlight, highlight);
        shades.setColor(QPalette::Dark, highlight.darker(150));
        shades.setColor(QPalette::Light, highlight.lighter(115));
        shades.setColor(QPalette::WindowText, readout->palette().color(QPalette::WindowText));
        readout->setPalette(shades);
        readout->setAutoFillBackground(true);
    }
    auto *panels = new PanelStyle(ui.centralwidget);
    ui.centralwidget->setStyle(panels);
    for (QFrame *frame : ui.centralwidget->findChildren<QFrame *>())
        if (frame->frameShape() == QFrame::Panel)
            frame->setStyle(panels);
}
