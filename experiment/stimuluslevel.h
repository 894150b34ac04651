#pragma once

// The odorant concentration in umol/l that the next recording run uses.
inline int StimulusLevel = 0;
