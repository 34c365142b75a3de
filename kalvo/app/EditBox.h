#pragma once
// A one-line edit box that reports the end of an entry: when Enter (or the
// keypad's Enter) that was pressed in it is released in it, and when the keyboard focus moves from it
// to another control of its window, also when the text has not changed. A
// focus loss because the whole window lost activation (another window or
// program, a modal box, a popup menu) ends no entry. Auto-repeated key events
// end no entry either. Setting the text from code reports nothing.

#include <QLineEdit>

class EditBox final : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

Q_SIGNALS:
    void EditingDone();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_enterPressed = false; // a real Enter press reached the box, not yet released
};
