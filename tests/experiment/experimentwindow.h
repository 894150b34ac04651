#pragma once

#include "formvelmora.h"
#include "scopescreen.h"
#include "stimuluslevel.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

// The window under test: a fresh experiment window, shown and active, with the level as at start-up.
class ExperimentWindow : public TFormVelmora
{
public:
    ExperimentWindow()
    {
        StimulusLevel = 0;
        show();
        activateWindow();
    }

    bool ready() { return QTest::qWaitForWindowActive(this); }

    ScopeScreen *screen(int n) { return findChild<ScopeScreen *>(QString("Ecran%1").arg(n)); }
    QScrollBar *scrollInt() { return findChild<QScrollBar *>("ScrollInt"); }
    QCheckBox *checkEfface() { return findChild<QCheckBox *>("Checkefface"); }
    void click(const char *button) { findChild<QToolButton *>(button)->click(); }
};
