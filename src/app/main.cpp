// Marnu: deliveries and monthly bills of a bakery.
#include <QApplication>
#include <QMainWindow>

#include "core/database.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Marnu"));
    app.setApplicationVersion(QStringLiteral("2022.11.1"));

    if (!appoggioSQLite::openAtStartup())
        return 1;

    QMainWindow window;
    window.setObjectName(QStringLiteral("Window1"));
    window.setWindowTitle(QStringLiteral("Marnu"));
    window.resize(1024, 700);
    window.show();
    const int code = app.exec();
    appoggioSQLite::closeAtShutdown();
    return code;
}
