#pragma once
// A one-line edit box that reports the end of an entry (EditingDone), changed text or not: an Enter
// pressed and released in it, or the focus moving to another control of its window.

#include <QLineEdit>

class EditBox final : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

Q_SIGNALS:
    // An entry ended; never for text set from code, auto-repeated keys or the window losing activation.
    void EditingDone();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_enterPressed = false; // a real Enter press reached the box, not yet released
};
