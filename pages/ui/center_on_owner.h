// Places a dialog in the middle of the window that owns it (the screen's when it has none).
#pragma once

class QWidget;

void CenterOnOwner(QWidget* dialog);
