#include "app.h"

#include "database.h"
#include "gesturefailure.h"
#include "maintenance.h"
#include "menubar.h"
#include "messages.h"
#include "translations.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QLocale>
#include <QPalette>
#include <QScopedValueRollback>
#include <QWidget>

QString App::ShortVersion()
{
    return QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion);
}

QString App::LongVersion()
{
    return QStringLiteral("Marnu ") + ShortVersion();
}

QString App::PackageInfo()
{
    return QString();
}

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Marnu"));
    setApplicationVersion(ShortVersion());
    // Before anything fetches a text: the menu bar takes its captions when it is built.
    Translations::install(QLocale::system());
    Messages::ignoreTheRestOfClosingClicks();
    m_menuBar = MenuBar1::instance();
    ApplicationAddMenuHandlers();
}

App::~App()
{
    // A window that showed the bar has handed it back; one still parented goes with its window.
    if (m_menuBar && !m_menuBar->parent())
        delete m_menuBar;
}

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}

void App::setMainWindowProvider(MainWindowProvider provider)
{
    m_mainWindow = std::move(provider);
    m_mainWindowMade = false;
}

bool App::start()
{
    if (!Event_Open())
        return false;
    LateStartup();
    return true;
}

int App::run()
{
    // The main window is not made on a dead connection: the program ends here instead.
    if (!start())
        return 1;
    const int code = exec();
    // Lets the closed main window go before the database it may still hold closes.
    sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Event_Close();
    return code;
}

bool App::isDarkAppearance(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

bool App::Event_Open()
{
    setQuitOnLastWindowClosed(true);
    if (!appoggioSQLite::openAtStartup())
        return false;
    MainWindowLink *window = m_mainWindow ? m_mainWindow() : nullptr;
    m_mainWindowMade = true;
    if (!window)
        return true;
    window->widget()->show();
    window->widget()->raise();
    window->widget()->activateWindow();
    // A dark desktop must not start with the light list colours.
    Event_AppearanceChanged();
    return true;
}

void App::Event_Close()
{
    appoggioSQLite::closeAtShutdown();
}

void App::Event_AppearanceChanged()
{
    MainWindowLink *window = existingMainWindow();
    if (!window)
        return;
    window->setDark(isDarkAppearance(palette()));
    window->refreshNavigationList();
}

bool App::ManutenzioneConsolidazone_Action()
{
    consolidateZones();
    return true;
}

namespace {

// Whether the event is the user's own input, where an act of his begins.
bool isUsersInput(const QObject *receiver, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Close:
        // Its window passes it on to the widget it is meant for, where the act opens.
        return event->spontaneous() && receiver->isWidgetType();
    // A key reaches the widget with the focus first as a shortcut override, which an open combo
    // box's list takes to choose its row, then a menu item or shortcut it is the key of: from the
    // keyboard alone, whoever delivers it.
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace

bool App::notify(QObject *receiver, QEvent *event)
{
    // Every action is watched from before anything else connects to it.
    if (event->type() == QEvent::ActionAdded) {
        if (QAction *action = static_cast<QActionEvent *>(event)->action())
            connect(action, &QAction::triggered, this, &App::commandTriggered, Qt::UniqueConnection);
    }
    // One opened while another is under way (a press in a box the other opened) is an act of
    // its own until it is done.
    std::optional<GestureFailure::Scope> act;
    std::optional<QScopedValueRollback<const QEvent *>> input;
    if (isUsersInput(receiver, event) && event != m_actInput) {
        act.emplace(&Messages::show);
        input.emplace(m_actInput, event);
    }
    std::optional<GestureFailure::Scope> command;
    const QScopedValueRollback<std::optional<GestureFailure::Scope> *> commandAct(m_commandAct,
                                                                                 &command);
    const QScopedValueRollback<const QEvent *> handling(m_handling, event);
    return QApplication::notify(receiver, event);
}

void App::commandTriggered()
{
    if (!m_commandAct || m_commandAct->has_value())
        return;
    // A desktop's own menu bar sends its command as a queued call, an accessibility tool presses
    // the item from its own message: neither is input that opened an act. Such a call reaches an
    // act under way only through the loop of a box it waits on, and is no more its own than a
    // press in the box is.
    const bool queued = m_handling && m_handling->type() == QEvent::MetaCall;
    if (GestureFailure::inAnAct() && !queued)
        return;
    m_commandAct->emplace(&Messages::show);
}

bool App::event(QEvent *event)
{
    const bool handled = QApplication::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange)
        Event_AppearanceChanged();
    return handled;
}

void App::LateStartup()
{
    // Only makes sure the main window exists; the open event has already shown it.
    if (m_mainWindow)
        m_mainWindow();
}

void App::ApplicationAddMenuHandlers()
{
    connect(m_menuBar->item(QStringLiteral("ManutenzioneConsolidazone")), &QAction::triggered,
            this, [this] { ManutenzioneConsolidazone_Action(); });
    // Quitting closes the main window, whose confirmation may keep it open; the program ends
    // with its last window.
    connect(m_menuBar->item(QStringLiteral("FileQuit")), &QAction::triggered, this,
            [this] { quitFromMenu(); });
}

MainWindowLink *App::existingMainWindow() const
{
    return m_mainWindowMade && m_mainWindow ? m_mainWindow() : nullptr;
}

void App::quitFromMenu()
{
    MainWindowLink *window = existingMainWindow();
    if (window && !window->widget()->close())
        return;
    // Quit ends the program: an About or video window left open would keep it running.
    closeAllWindows();
}
