// Orvan: tuning program for the TALO XR480 sound processor.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Orvan"));
    return 0;
}
