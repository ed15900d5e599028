// What the template dialogs share: the dialog font their dialog units are measured in, and
// their place in the middle of the window that owns them.
#pragma once

class QWidget;

// The 8-point dialog font, for the dialog and every control created in it afterwards.
void ApplyDialogFont(QWidget* dialog);
// Centres the dialog on its owner's window (on the screen when it has none).
void CenterOnOwner(QWidget* dialog);
