// Marnu: deliveries and monthly bills of a bakery.
#include "core/app.h"
#include "mainwindow/window1.h"

int main(int argc, char *argv[])
{
    App app(argc, argv);
    app.setMainWindowProvider([]() -> MainWindowLink * { return Window1::instance(); });
    return app.run();
}
