// Marnu: deliveries and monthly bills of a bakery.
#include "core/app.h"
#include "core/startupwait.h"
#include "mainwindow/finestrawait.h"
#include "mainwindow/window1.h"

int main(int argc, char *argv[])
{
    // The video window's web engine shares OpenGL contexts: this must be set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    App app(argc, argv);
    app.setMainWindowProvider([]() -> MainWindowLink * { return Window1::instance(); });
    StartupWait::setWindowMaker(
        [](StartupWait::Work work) -> QWidget * { return FinestraWait::forWork(work); });
    return app.run();
}
