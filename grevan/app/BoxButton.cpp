/*
 * Places a dialog's answer buttons in its grid, alone or after an extra button that runs a
 * callback.
 */
#include "BoxButton.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

void AddButtonRow(QGridLayout& grid, QDialogButtonBox& buttons, const TBoxButton& button, QDialog& box)
{
    if (button.Text.empty()) {
        grid.addWidget(&buttons, 1, 0, 1, 2);
        return;
    }
    auto* extra = new QPushButton(QString::fromStdString(button.Text), &box);
    extra->setObjectName(QStringLiteral("extraButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter could press this
    // one.
    extra->setAutoDefault(false);
    // Pressed is copied because the click comes after this call, when button may be gone.
    QObject::connect(extra, &QPushButton::clicked, &box, [&box, pressed = button.Pressed] { pressed(box); });
    auto* row = new QHBoxLayout();
    row->addWidget(extra);
    row->addWidget(&buttons, 1);
    grid.addLayout(row, 1, 0, 1, 2);
}
