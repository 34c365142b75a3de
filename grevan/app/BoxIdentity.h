#pragma once

// The object name every box of GrevanBoxes.h has.
inline constexpr const char* BoxObjectName = "GrevanBox";

// Installs, once, the factory that gives a dialog of BoxObjectName the role AlertMessage.
void InstallBoxAccessibility();

class QWidget;

// Tells assistive technology that box has come up as an alert, as a message box does when shown.
void AnnounceBox(QWidget& box);
