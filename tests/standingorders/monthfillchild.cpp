// Runs one month fill on the database of XDG_DATA_HOME, as the program would, so that a test can
// kill it at any moment. Exit code 0 when the fill committed.
#include <QCoreApplication>

#include <cstdio>

#include "core/database.h"
#include "core/messages.h"
#include "standingorders/monthfill.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Messages::setShowHandler([](const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    if (!appoggioSQLite::openAtStartup())
        return 3;
    const MonthFill::Result result = MonthFill::fillMonth(atoi(argv[1]), atoi(argv[2]));
    appoggioSQLite::closeAtShutdown();
    if (!result.ok) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(result.errorText));
        return 4;
    }
    return 0;
}
