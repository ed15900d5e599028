// A second program for the single-instance tests: `hold NAME` claims the instance, listens
// and prints "first", then one "raised" line per raise request until its input closes;
// `ask NAME` claims and prints "first" or "running", and when running asks the holder to
// come to the front ("asked" when the request arrived).
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    QCoreApplication app(argc, argv);
    SingleInstance instance;
    const std::string name = argv[2];
    const SingleInstance::Claim claim = instance.TryClaim(name);
    if (std::strcmp(argv[1], "ask") == 0) {
        if (claim != SingleInstance::Claim::Running) {
            std::puts("first");
            return 0;
        }
        std::puts(SingleInstance::AskFirstToRaise(name) ? "running asked" : "running");
        return 0;
    }
    if (claim != SingleInstance::Claim::First) {
        std::puts("running");
        return 1;
    }
    instance.Listen([] {
        std::puts("raised");
        std::fflush(stdout);
    });
    std::puts("first");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[64];
        if (::read(STDIN_FILENO, buf, sizeof(buf)) <= 0)
            app.quit();
    });
    return app.exec();
}
