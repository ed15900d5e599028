// Orvan: tuning program for the TALO XR480 sound processor.
#include "app/ui/orvan_app.h"
#include "platform/program_heap.h"
#include "text/ui/qt_message_box_host.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PrepareProgramHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvan"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallQtMessageBoxHost();
    return theApp.InitInstance();
}
