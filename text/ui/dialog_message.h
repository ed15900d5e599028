// A box owned by a dialog: the dialog's title as caption, an OK button in the UI language.
#pragma once

#include <string>

class QWidget;

// UI thread only. Returns the button pressed.
int ShowDialogMessage(QWidget* dialog, const std::string& text);
