// What the application object needs of the main window, which lives in a library above core.
#pragma once

#include <functional>

class QWidget;

class MainWindowLink
{
public:
    virtual ~MainWindowLink() = default;

    // The window itself (to show, raise and close it).
    virtual QWidget *widget() = 0;
    // Tells the window whether the desktop looks dark; its navigation list paints accordingly.
    virtual void setDark(bool dark) = 0;
    // Repaints every row of the navigation list.
    virtual void refreshNavigationList() = 0;
};

// Returns the main window, creating it on the first call; nullptr once it has gone.
using MainWindowProvider = std::function<MainWindowLink *()>;
