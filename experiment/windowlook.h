#pragma once

namespace Ui {
class TFormVelmora;
}

// The experiment window's fonts and colours beyond what its .ui can say: font sizes in pixels, the
// roles of its backgrounds, and the readout boxes drawn in the system's selection colour.
void ApplyLook(Ui::TFormVelmora &ui);
