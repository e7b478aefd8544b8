// Shows the navigation source list in its demo host, to try it by hand.
#include <QApplication>

#include "navsourcelistdemohost.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    NavSourceListDemoHost host;
    host.show();
    return app.exec();
}
