#pragma once

namespace Ui {
class TFormVelmora;
}

// The experiment window's fonts, colours and pictures beyond what its .ui can say: font sizes in pixels,
// the buttons' pictures at the screen's density, the roles of its backgrounds, the readout boxes drawn in the
// system's selection colour, and the panels' bevels on their logical pixels; its client area laid out
// without an animation.
void ApplyLook(Ui::TFormVelmora &ui);
