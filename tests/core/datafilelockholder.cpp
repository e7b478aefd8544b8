// A copy of the program holding the lock of the data file named on its command line, until its
// input closes. Says "held" once it holds it; ends with 1 when another copy holds it.
#include "core/datafilelock.h"
#include "core/messages.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    Messages::setShowHandler([](const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    if (DataFileLock::take(QString::fromLocal8Bit(argv[1])) != DataFileLock::Taken::Here)
        return 1;
    std::puts("held");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
    }
    DataFileLock::release();
    return 0;
}
