#include "pages/common/ui/place_control.h"

#include <QWidget>

void PlaceControl(QWidget& control, const RECT& r) { control.setGeometry(r.left, r.top, RectWidth(r), RectHeight(r)); }
