#pragma once
// A button of a walk's box beside its row of buttons (the chart's).

#include <functional>
#include <string>

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QWidget;

// The button's text and what a press does, given the box (the parent of a
// window it opens); none when the text is empty.
struct TBoxButton {
    std::string Text;
    std::function<void(QWidget& box)> Pressed;
};

// Puts the box's row of buttons into row 1 of grid, across both columns,
// with `button` before it where it has a text: beside the row, not in it,
// since the row holds the buttons that answer the box and its details
// button; it is never the box's default.
void AddButtonRow(QGridLayout& grid, QDialogButtonBox& buttons, const TBoxButton& button, QDialog& box);
