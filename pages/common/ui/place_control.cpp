#include "pages/common/ui/place_control.h"

#include <QVariant>
#include <QWidget>

namespace {

// Set on a control while it is hidden because it is parked.
constexpr const char* kParkedHidden = "orvanParkedHidden";

}  // namespace

void PlaceControl(QWidget& control, const RECT& r) { control.setGeometry(r.left, r.top, RectWidth(r), RectHeight(r)); }

bool IsParked(const QWidget& control)
{
    // Beyond the left or the top edge: a control not yet given a size at the origin is not.
    const QRect g = control.geometry();
    return (g.x() < 0 && g.x() + g.width() <= 0) || (g.y() < 0 && g.y() + g.height() <= 0);
}

void FollowParking(QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const bool hiddenByUs = child->property(kParkedHidden).toBool();
        if (IsParked(*child)) {
            if (!child->isHidden()) {
                child->setProperty(kParkedHidden, true);
                child->hide();
            }
        } else if (hiddenByUs) {
            child->setProperty(kParkedHidden, QVariant());
            child->show();
        }
    }
}
