// Opens the database of XDG_DATA_HOME as the program's start does, so that a test can kill it at
// any moment. Exit code 0 when the start ended with the file open.
#include <QCoreApplication>

#include <cstdio>

#include "core/database.h"
#include "core/messages.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Messages::setShowHandler([](const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    const bool opened = appoggioSQLite::openAtStartup();
    appoggioSQLite::closeAtShutdown();
    return opened ? 0 : 3;
}
