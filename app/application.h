#pragma once

// What the whole program shares, set once the application object exists and before any window is made:
// its name and icon, Qt's own texts in French, the fonts that stand in where a named one is missing, and
// its end once its last window has closed.
void SetUpApplication();
