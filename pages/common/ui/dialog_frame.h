// What the template dialogs share: the dialog font their dialog units are measured in, and
// their place in the middle of the window that owns them, whole on its screen.
#pragma once

#include "pages/common/dialog_units.h"

#include <initializer_list>
#include <utility>

#include <QStringList>

class QFont;
class QLabel;
class QWidget;

// The 8-point dialog font, for the dialog and every control created in it afterwards.
void ApplyDialogFont(QWidget* dialog);
// Centres the dialog on its owner's window (on the screen when it has none), kept whole
// inside the free area of the owner's screen.
void CenterOnOwner(QWidget* dialog);

// The base units of a font: its average width over the letters and its height.
DialogBaseUnits BaseUnitsOfFont(const QFont& font);
// The dialog units of a dialog: those of its font.
DialogBaseUnits DialogUnitsOf(const QWidget* dialog);
// Places a control at a rectangle in the dialog units of the dialog it sits on.
void PlaceInDialogUnits(QWidget* control, DluRect r);
// Creates a control of type Control on the dialog, placed at r in the dialog's units.
template <class Control>
Control* NewInDialogUnits(QWidget* dialog, DluRect r)
{
    auto* control = new Control(dialog);
    PlaceInDialogUnits(control, r);
    return control;
}
// Fixes the dialog's size, given in its own dialog units.
void SetDialogSizeInUnits(QWidget* dialog, int width, int height);

// The width in pixels the label needs for the widest of the texts, in its own font.
int WidestTextWidth(const QLabel* label, const QStringList& texts);
// Widens a column of labels (sharing their right edge) to the widest width asked for; the
// controls right of the column and the dialog grow by as much. Fonts whose letters are wide
// for their average still show every value whole.
void WidenLabelColumn(QWidget* dialog, std::initializer_list<std::pair<QLabel*, int>> labelsAndWidths);
