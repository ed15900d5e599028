// Writes the program's icon, drawn in code, as a PNG: make_icon FILE SIZE.
#include "app/ui/program_icon.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024)
        return 2;
    return PaintProgramIcon(size).save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
