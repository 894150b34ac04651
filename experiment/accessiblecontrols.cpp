#include "accessiblecontrols.h"

#include "progressshape.h"
#include "scrollbar.h"

#include <QAccessibleWidget>
#include <QLabel>

#include <algorithm>

namespace {

// The stimulus scroll bar: its value as a number, and in the words its label gives screen readers ("7
// micromoles par litre"). The text is also offered through the text interface, which AT-SPI reads. It is
// told as a spin box: screen readers speak a scroll bar's number alone, and a spin box's text, on focus and
// on every change. Like a spin box's, its value is the student's to change: it is told editable, so that a
// screen reader reads the text anew on each change rather than keep what it read of a text nobody edits
// (Orca 48 keeps that for two seconds).
class StimulusScrollBar : public QAccessibleWidget, public QAccessibleValueInterface, public QAccessibleTextInterface
{
public:
    explicit StimulusScrollBar(ScrollBar *bar) : QAccessibleWidget(bar, QAccessible::SpinBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? bar()->valueText() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant &value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

    // The value text, read-only, with no selection and the caret at its end.
    QString text(int start, int end) const override { return bar()->valueText().mid(start, end - start); }
    int characterCount() const override { return int(bar()->valueText().size()); }
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    ScrollBar *bar() const { return static_cast<ScrollBar *>(widget()); }
};

class RecordingProgress : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit RecordingProgress(ProgressShape *shape) : QAccessibleWidget(shape, QAccessible::ProgressBar) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? QString("%1 %").arg(shape()->percent()) : QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return shape()->percent(); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    ProgressShape *shape() const { return static_cast<ProgressShape *>(widget()); }
};

// Signs drawn beside a control ("-" and "+" at the scroll bar's ends) are no text to read.
bool IsDecoration(const QLabel *label)
{
    const QString text = label->text().trimmed();
    return !text.isEmpty() && label->accessibleName().isEmpty() &&
           std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

QAccessibleInterface *AccessibleControl(const QString &className, QObject *object)
{
    if (className == QLatin1String("ScrollBar"))
        return new StimulusScrollBar(static_cast<ScrollBar *>(object));
    if (className == QLatin1String("ProgressShape"))
        return new RecordingProgress(static_cast<ProgressShape *>(object));
    if (className == QLatin1String("ScopeScreen"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Canvas);
    if (className == QLatin1String("Announcement"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    if (className == QLatin1String("QLabel") && IsDecoration(static_cast<QLabel *>(object)))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Client);
    // A named panel groups the controls it holds; an unnamed frame is only a border, which screen readers
    // would read as a nameless frame: it is told as a plain part of the window, which they pass over.
    if (className == QLatin1String("QFrame")) {
        auto *frame = static_cast<QWidget *>(object);
        return new QAccessibleWidget(frame, frame->accessibleName().isEmpty() ? QAccessible::Client
                                                                            : QAccessible::Grouping);
    }
    return nullptr;
}
