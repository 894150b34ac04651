#include "spokensentences.h"

#include <QAccessible>
#include <QWidget>

namespace {

// Each kind as French screen readers name it; the kinds left out are said by their name alone.
QString KindInWords(const QAccessibleInterface *control)
{
    switch (control->role()) {
    case QAccessible::PushButton:
        return "bouton";
    case QAccessible::CheckBox:
        return "case à cocher";
    case QAccessible::SpinBox:
        return "bouton de réglage";
    case QAccessible::Slider:
        return "curseur";
    case QAccessible::ScrollBar:
        return "barre de défilement";
    case QAccessible::ProgressBar:
        return "barre de progression";
    case QAccessible::Canvas:
    case QAccessible::Graphic:
        return "image";
    case QAccessible::EditableText:
    case QAccessible::StaticText:
        return "texte";
    case QAccessible::PopupMenu:
        return "menu";
    case QAccessible::MenuItem:
        return control->childCount() > 0 ? "menu" : QString();
    default:
        return {};
    }
}

QString StateInWords(const QAccessibleInterface *control)
{
    if (control->role() != QAccessible::CheckBox)
        return {};
    return control->state().checked ? "cochée" : "non cochée";
}

// The line the caret stands on; an empty line is said as such.
QString LineAtCaret(QAccessibleInterface *control)
{
    QAccessibleTextInterface *text = control->textInterface();
    if (!text || control->role() == QAccessible::SpinBox)
        return {};
    int start = 0, end = 0;
    const QString line = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    return line.trimmed().isEmpty() ? QString("vide") : line.trimmed();
}

// A menu item's key follows its name after a tab: it is said after a blank.
QString Words(QString text) { return text.replace('\t', ' ').trimmed(); }

bool HasFocus(const QAccessibleInterface *control) { return control->state().focused; }

} // namespace

QString SpokenSentences::focused(QAccessibleInterface *control, QWidget *window)
{
    QStringList parts;
    const bool menu = window && window->windowType() == Qt::Popup;
    if (window && window != m_window && !menu && !window->windowTitle().isEmpty())
        parts << window->windowTitle();
    if (window && !menu)
        m_window = window;
    QString name = Words(control->text(QAccessible::Name));
    if (!parts.isEmpty() && name == parts.first())
        name.clear(); // a window's only control named after it
    // Of a text, the line at the caret rather than the whole text.
    const QString line = LineAtCaret(control);
    const QString value = line.isEmpty() ? Words(control->text(QAccessible::Value)) : line;
    for (const QString &part : {name, KindInWords(control), StateInWords(control), value == name ? QString() : value,
                                Words(control->text(QAccessible::Description))}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(", ");
}

QString SpokenSentences::of(QAccessibleEvent *event)
{
    QAccessibleInterface *control = event->accessibleInterface();
    if (!control || !control->isValid())
        return {};
    auto *widget = qobject_cast<QWidget *>(event->object());
    switch (event->type()) {
    case QAccessible::Focus:
        // Qt tells the focus again as a window becomes active: a screen reader says it once.
        if (event->object() == m_focus && event->child() == m_focusChild)
            return {};
        m_focus = event->object();
        m_focusChild = event->child();
        return focused(control, widget ? widget->window() : nullptr);
    case QAccessible::ValueChanged:
        return HasFocus(control) ? Words(control->text(QAccessible::Value)) : QString();
    case QAccessible::StateChanged:
        return HasFocus(control) && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked
                   ? StateInWords(control)
                   : QString();
    case QAccessible::TextCaretMoved:
        // A caret told as its text gets the focus, before the focus is (as Qt 6.8 tells them): the focus says
        // the line, once.
        return HasFocus(control) && event->object() == m_focus ? LineAtCaret(control) : QString();
    case QAccessible::ObjectShow:
        return control->role() == QAccessible::Notification ? Words(control->text(QAccessible::Name)) : QString();
    default:
        return {};
    }
}
