#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What screen readers are told of the window's own controls: the stimulus scroll bar speaks its value
// with its unit, the recording's progress shape is a progress bar, the screens are pictures described in
// words, announcements are notifications, and the named panels are groups (a frame is a window to screen
// readers); unnamed frames and signs are passed over. Qt asks this for each object.
QAccessibleInterface *AccessibleControl(const QString &className, QObject *object);
