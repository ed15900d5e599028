// The program's icon, drawn in code: a dark rounded square with an equaliser curve over
// three faders in the accent colour.
#pragma once

#include <QIcon>
#include <QImage>

QImage PaintProgramIcon(int size);
// The window icon at the usual sizes.
QIcon ProgramIcon();
