#include "window1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QPointer>

#include "core/lingua.h"
#include "core/menubar.h"
#include "core/messages.h"
#include "mainwindow/finestrainfo.h"
#include "printing/formatostampa.h"

Window1::Window1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Window1"));
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
    refreshNavigationList();
}

Window1::~Window1()
{
    // The menu bar belongs to the whole run: hand it back instead of taking it along.
    if (auto *bar = findChild<MenuBar1 *>(QString(), Qt::FindDirectChildrenOnly))
        bar->setParent(nullptr);
}

Window1 *Window1::instance()
{
    static QPointer<Window1> window;
    static bool made = false;
    if (!made) {
        made = true;
        window = new Window1;
    }
    return window;
}

void Window1::setDark(bool dark)
{
    m_isDark = dark;
}

void Window1::refreshNavigationList()
{
    QPalette colours = QApplication::palette(m_menuPrincipale);
    colours.setColor(QPalette::Base, m_isDark ? QColor(0x00, 0x00, 0x00) : QColor(0xCC, 0xCC, 0xCC));
    if (m_isDark)
        colours.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0xFF));
    m_menuPrincipale->setPalette(colours);
    m_menuPrincipale->viewport()->update();
}

bool Window1::Event_CancelClose()
{
    const QStringList buttons{QStringLiteral("Cancel"), QStringLiteral("Quit!")};
    const int pressed = Messages::ask(Lingua::kConfermaQuit1(), Lingua::kConfermaQuit2(), buttons,
                                      0, 0, Messages::Icon::Caution);
    return pressed != 1;
}

bool Window1::ArchivioFormatodistampa_Action()
{
    FormatoStampa::GeneraFormatoDiStampa();
    return true;
}

bool Window1::ArchivioInfosuMarnu_Action()
{
    FinestraInfo *about = FinestraInfo::instance();
    about->raise();
    about->activateWindow();
    return true;
}

void Window1::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose())
        event->ignore();
    else
        event->accept();
}

void Window1::Layout()
{
    setMenuBar(MenuBar1::instance());
    setWindowTitle(QStringLiteral("Marnu"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
}

void Window1::CreateControls()
{
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("Window1Content"));
    content->setMinimumSize(800, 600);
    content->setMaximumSize(32000, 32000);
    setCentralWidget(content);

    m_menuPrincipale = new QListWidget(content);
    m_menuPrincipale->setObjectName(QStringLiteral("MenuPrincipale"));
    m_menuPrincipale->setGeometry(0, 0, 174, 431);
    m_menuPrincipale->setSelectionMode(QAbstractItemView::SingleSelection);
    m_menuPrincipale->setFocusPolicy(Qt::ClickFocus);
    resize(minimumSizeHint());
}

void Window1::AddMenuHandlers()
{
    MenuBar1 *bar = MenuBar1::instance();
    connect(bar->item(QStringLiteral("ArchivioFormatodistampa")), &QAction::triggered, this,
            [this] { ArchivioFormatodistampa_Action(); });
    connect(bar->item(QStringLiteral("ArchivioInfosuMarnu")), &QAction::triggered, this,
            [this] { ArchivioInfosuMarnu_Action(); });
}
