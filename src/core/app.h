// The application object: start-up in its fixed order, the appearance events, the maintenance
// command and the closing of the database.
#pragma once

#include "gesturefailure.h"
#include "mainwindowlink.h"

#include <QApplication>
#include <QPointer>

#include <optional>

class MenuBar1;

class App : public QApplication
{
    Q_OBJECT

public:
    static constexpr int MajorVersion = 2022;
    static constexpr int MinorVersion = 11;
    static constexpr int BugVersion = 1;
    static constexpr int NonReleaseVersion = 2028;
    static constexpr int StageCode = 3;
    static QString ShortVersion();
    static QString LongVersion();
    static QString PackageInfo();

    App(int &argc, char **argv);
    ~App() override;
    Q_DISABLE_COPY_MOVE(App)

    // The running application object (nullptr when the running one is not an App).
    static App *instance();

    // How the main window is reached; set before start().
    void setMainWindowProvider(MainWindowProvider provider);

    // Opens the database, then creates and shows the main window. False when the database could
    // not be connected: the user has been told and the program must end.
    bool start();
    // The whole run: start-up, event loop, closing. The process's exit code.
    int run();

    // Whether a palette shows a dark desktop (Qt 6.4 has no colour-scheme query).
    static bool isDarkAppearance(const QPalette &palette);

    bool Event_Open();
    void Event_Close();
    void Event_AppearanceChanged();
    bool ManutenzioneConsolidazone_Action();

    // Every press, release, double click, wheel turn, key and window close of the user is one
    // act of his (core/gesturefailure.h), with all it sets off: the focus change a press causes
    // and the control's own work alike. So is a menu command or action that comes with no such
    // input (a desktop's own menu bar, an accessibility tool): from its trigger until the event
    // that brought it is handled, also while an act under way waits on a box it opened.
    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool event(QEvent *event) override;

private:
    void LateStartup();
    void ApplicationAddMenuHandlers();
    // The main window if start-up has made it and it is still there.
    MainWindowLink *existingMainWindow() const;
    // The Quit item: the main window first (it may refuse), then every other window.
    void quitFromMenu();
    // Opens the act of a command triggered with none under way, or while the act under way waits
    // on a box.
    void commandTriggered();

    MainWindowProvider m_mainWindow;
    bool m_mainWindowMade = false;
    QPointer<MenuBar1> m_menuBar;
    // The input the innermost act was opened for: passed on to another widget, it stays in it.
    const QEvent *m_actInput = nullptr;
    // Where the event being handled keeps the act of a command it brings; null outside events.
    std::optional<GestureFailure::Scope> *m_commandAct = nullptr;
    // The event being handled, the innermost where one is handled within another.
    const QEvent *m_handling = nullptr;
};
