// What users of a desktop expect of every window, installed once for the whole
// program, so that each window, present or added later, has it without code
// of its own:
//   - the controls that keep the default font get KalvoUiFont;
//   - Enter and the keypad's Enter press the focused button, as Space does;
//   - an Alt+letter that no accelerator of the window takes does nothing;
//   - screen readers meet the top-level windows as frames named by their
//     captions, and a combo box with an accessible name by that name (its
//     choice as its value), on Unix too.
#include "DesktopHabits.h"

#include "KalvoFonts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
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

// Takes every Alt+letter (Alt+digit, Alt+any printable key) that no
// accelerator of the active window took: those are tried first, and what
// they leave would otherwise reach the focused control as plain text (a
// letter typed into a box, a search in a grid or a list). Ctrl+Alt stays,
// being AltGr on Windows, which types the characters of many layouts.
class AltLetterTypesNothing final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        const QString text = key->text();
        return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !text.isEmpty()
               && text.at(0).isPrint();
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

// A combo box as screen readers meet it on other platforms: named by its
// accessible name (its label's text) where it has one, its choice as its
// value. On Unix Qt's own names every combo box by its choice, so that "N:"
// would be read as "10"; a box without a name is still named so. Made for
// every combo box, since a screen reader may meet one before it is named.
class NamedComboBox final : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const QString choice =
            Box()->isEditable() && Box()->lineEdit() ? Box()->lineEdit()->text() : Box()->currentText();
        if (t == QAccessible::Value || (t == QAccessible::Name && Box()->accessibleName().isEmpty()))
            return choice;
        return QAccessibleWidget::text(t);
    }

    // The list it opens, and the box to type in of an editable one, as Qt's
    // own has them.
    int childCount() const override { return static_cast<int>(Parts().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> parts = Parts();
        return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? static_cast<int>(Parts().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            Box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
    QList<QWidget*> Parts() const
    {
        QList<QWidget*> parts;
        if (Box()->isEditable() && Box()->lineEdit())
            parts.append(Box()->lineEdit());
        if (Box()->view())
            parts.append(Box()->view());
        return parts;
    }
};

QAccessibleInterface* NamedComboBoxes(const QString&, QObject* object)
{
    auto* box = qobject_cast<QComboBox*>(object);
    return box ? new NamedComboBox(box) : nullptr;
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
    qApp->installEventFilter(new AltLetterTypesNothing(qApp));
    QAccessible::installFactory(WindowAsFrame);
    QAccessible::installFactory(NamedComboBoxes);
}
