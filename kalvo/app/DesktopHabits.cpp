#include "DesktopHabits.h"

#include "KalvoFonts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>

namespace {

// Presses the focused button on the press of Enter. Only the press counts:
// the button it presses may show and activate another window, where the
// release then lands (on that window's focused button, which must not be
// pressed by it). Held down, Enter presses once.
class EnterPressesButton final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // A dialog's buttons (auto-default or default) answer Enter themselves.
        if (!button || !enter || !plain || button->autoDefault() || button->isDefault())
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

// Top-level windows of plain widget classes are frames to screen readers, as
// dialogs are dialogs; Qt would otherwise call them "client" areas (AT-SPI
// "filler"). The name is the window's accessible name or its caption.
QAccessibleInterface* WindowAsFrame(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow() || widget->windowType() != Qt::Window || qobject_cast<QDialog*>(widget)
        || qobject_cast<QMainWindow*>(widget))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void InstallDesktopHabits()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    QApplication::setFont(KalvoUiFont());
    qApp->installEventFilter(new EnterPressesButton(qApp));
    QAccessible::installFactory(WindowAsFrame);
}
