#include "pagespeech.h"

#include "spokensentences.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <QPointer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/val.h>

namespace {

using emscripten::val;

// The page's own function, which writes the sentence to its live region; a page without it hears nothing.
void Say(const QString &sentence)
{
    const val speak = val::global("speak");
    if (speak.typeOf().as<std::string>() == "function")
        speak(sentence.toStdString()); // a std::string reaches the page as UTF-8
}

// An event told again, of the same control, for it to be read as it is now.
QString SentenceNow(SpokenSentences &sentences, QObject *object, int child, QAccessible::Event type,
                    QAccessible::State changed)
{
    auto of = [&](QAccessibleEvent &&event) {
        event.setChild(child);
        return sentences.of(&event);
    };
    switch (type) {
    case QAccessible::ValueChanged:
        return of(QAccessibleValueChangeEvent(object, QVariant()));
    case QAccessible::StateChanged:
        return of(QAccessibleStateChangeEvent(object, changed));
    case QAccessible::TextCaretMoved:
        return of(QAccessibleTextCursorEvent(object, 0));
    default:
        return of(QAccessibleEvent(object, type));
    }
}

// A control that the focus left for another of its window before the program was back to read it: Qt 6.8
// gives the focus to a window's first control as it activates the window, before the program gives it to
// its own (a screen at start). A screen reader says only where the focus is.
bool LeftAlready(QObject *object, int child, QAccessible::Event type)
{
    const auto *control = qobject_cast<QWidget *>(object);
    const QWidget *focused = QApplication::focusWidget();
    return type == QAccessible::Focus && child < 0 && control && focused && focused != control
           && focused->window() == control->window();
}

// Qt tells a change as it is made, before the control has done with it (the level's words follow its value):
// what the control says is read once the program is back in its event loop, in the order told.
void Heard(QAccessibleEvent *event)
{
    static SpokenSentences sentences;
    if (!event->object())
        return;
    const QPointer<QObject> object = event->object();
    const int child = event->child();
    const QAccessible::Event type = event->type();
    const QAccessible::State changed = type == QAccessible::StateChanged
                                           ? static_cast<QAccessibleStateChangeEvent *>(event)->changedStates()
                                           : QAccessible::State();
    QMetaObject::invokeMethod(
        qApp,
        [=] {
            if (!object || LeftAlready(object, child, type))
                return;
            const QString sentence = SentenceNow(sentences, object, child, type, changed);
            if (!sentence.isEmpty())
                Say(sentence);
        },
        Qt::QueuedConnection);
}

// Later Qt releases keep a mirror of their own of the widgets in each window, behind a button that asks, in
// English, to enable it: a French student would hear the button, and then each sentence twice. The page
// speaks for the program already: the mirror is left out of the page Qt makes in its screen.
void LeaveOutQtsOwnMirror()
{
    const val document = val::global("document");
    const val screen = document.call<val>("getElementById", std::string("qt-shadow-container"));
    if (screen.isNull() || screen["shadowRoot"].isNull())
        return;
    val rule = document.call<val>("createElement", std::string("style"));
    rule.set("textContent", std::string(".qt-window-a11y-container { display: none; }"));
    screen["shadowRoot"].call<void>("appendChild", rule);
}

} // namespace

void SpeakThroughPage()
{
    // Qt tells its events only while it knows an assistive technology to be there: in the page one may
    // always be listening.
    if (QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility())
        accessibility->setActive(true);
    QAccessible::installUpdateHandler(Heard);
    LeaveOutQtsOwnMirror();
}
