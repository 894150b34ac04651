#pragma once

#include <QDialog>

// A window of information shown modally over the backdrop, centred on the screen every time it shows.
// It never stays minimised: behind it there is only the black backdrop, and nothing to bring it back.
// The window object exists from start-up, but its contents are made when it first shows: most lessons
// open it rarely, and the program starts without that work. Its window flags are given at construction:
// changed after the window is set up, they would make Qt polish every control over again.
class InformationWindow : public QDialog
{
    Q_OBJECT

public:
    InformationWindow(QWidget *parent, Qt::WindowFlags flags);

    void setVisible(bool visible) override;

protected:
    // Makes the window's contents, from its .ui; called once, before the window first shows.
    virtual void SetUp() = 0;
    void changeEvent(QEvent *event) override;

private:
    bool m_setUp = false;
};
