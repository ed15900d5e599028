/*
 * Centres a dialog on its owner window, or on the screen's available area when it has no parent.
 * An empty area leaves the dialog where it is.
 */
#include "pages/ui/center_on_owner.h"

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
    // Uses the frame size when it is known and falls back to the client size while the frame size
    // is still empty.
    const QSize size = dialog->frameSize().isEmpty() ? dialog->size() : dialog->frameSize();
    dialog->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}
