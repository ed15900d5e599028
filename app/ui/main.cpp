// Orvan: tuning program for the TALO XR480 sound processor.
#include "app/ui/orvan_app.h"
#include "platform/program_heap.h"
#include "platform/ui/font_warm_up.h"
#include "text/ui/qt_message_box_host.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PrepareProgramHeap();
    StartFontWarmUp();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvan"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallQtMessageBoxHost();
    const int code = theApp.InitInstance();
    FinishFontWarmUp();
    return code;
}
