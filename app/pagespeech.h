#pragma once

// Where the program runs in a web page, the system's screen reader sees one drawing: what Qt tells screen
// readers is said in the page instead, in French, in the sentences of SpokenSentences, which the page
// hands to the student's screen reader (its live region). The program then adapts to a screen reader as it
// does on the desktop under one. Elsewhere Qt speaks to the system's screen readers itself, and this does
// nothing. Call once the application object exists, before any window is made.
void SpeakThroughPage();
