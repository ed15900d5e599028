/*
 * Provides the shared dialog set-up: an 8-point font to apply before sizing in dialog units, and
 * centring on the owner window or on the screen.
 */
#include "pages/ui/dialog_frame.h"

#include <QFont>
#include <QScreen>
#include <QWidget>

void CenterOnOwner(QWidget* dialog)
{
    QRect area;
    if (QWidget* owner = dialog->parentWidget())
        area = owner->window()->geometry();
    else if (QScreen* screen = dialog->screen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    const QSize size = dialog->frameSize().isEmpty() ? dialog->size() : dialog->frameSize();
    dialog->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

void ApplyDialogFont(QWidget* dialog)
{
    QFont f = dialog->font();
    // Only the point size changes; the family and the other attributes are kept from the dialog's
    // current font.
    f.setPointSizeF(8.0);
    dialog->setFont(f);
}
