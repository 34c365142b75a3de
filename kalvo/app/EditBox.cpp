#include "EditBox.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <utility>

namespace {

bool IsEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

void EditBox::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    if (IsEnter(event) && !event->isAutoRepeat())
        m_enterPressed = true;
}

void EditBox::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // Only the release of an Enter pressed in this box ends an entry: the
    // Enter that dismisses a message box opened by the handler is released
    // here, and must not run the failed entry (and its box) again.
    if (IsEnter(event) && !event->isAutoRepeat() && std::exchange(m_enterPressed, false))
        Q_EMIT EditingDone();
}

void EditBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_enterPressed = false;
}

// A focus loss because the whole window lost activation (another window or program, a modal box, a
// popup menu) ends no entry.
void EditBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_enterPressed = false;
    // Qt sends these reasons when the focus stays in the box from the window's
    // point of view and only the window (or a popup over it) takes the keyboard.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        Q_EMIT EditingDone();
}
