#pragma once

#include <QWidget>

// A sentence for screen readers to speak as soon as it is said, wherever the keyboard focus is: a
// notification that shows with the sentence, each time. It has no size and draws nothing.
class Announcement : public QWidget
{
    Q_OBJECT

public:
    explicit Announcement(QWidget *parent);

    void say(const QString &sentence);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
