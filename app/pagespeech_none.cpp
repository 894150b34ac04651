#include "pagespeech.h"

// On a desktop the system's screen readers hear Qt directly.
void SpeakThroughPage() {}
