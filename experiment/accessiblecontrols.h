#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What screen readers are told of the window's own controls: the stimulus scroll bar speaks its value
// with its unit, the recording's progress shape is a progress bar, and the named panels are groups (a
// frame is a window to screen readers). Qt asks this for each object.
QAccessibleInterface *AccessibleControl(const QString &className, QObject *object);
