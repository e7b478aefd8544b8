/*
 * Builds the main window: a navigation list on the left, a stacked panel of pages on the right and
 * a picture at the bottom left, each placed by an anchor layout against an 800 by 600 base. When
 * the list emits Open, the three navigation sections are appended to it. Choosing an item either
 * runs an action or, for a tag that is a page index, stores any open cell and switches the panel.
 * Some pages read their data again each time they come into view. Closing asks the user first,
 * then stores any open cell.
 */
#include "window1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

#include "controls/listbase.h"
#include "controls/navsourcelist.h"
#include "core/anchorlayout.h"
#include "core/app.h"
#include "core/lingua.h"
#include "core/menubar.h"
#include "core/messages.h"
#include "core/resources.h"
#include "customers/containerclienti.h"
#include "customers/containerscadenziario.h"
#include "deliveries/containercalendariogiorno.h"
#include "mainwindow/containermanuale.h"
#include "mainwindow/finestrainfo.h"
#include "mainwindow/makerheading.h"
#include "mainwindow/makerlinks.h"
#include "mainwindow/manuale.h"
#include "mainwindow/navigation.h"
#include "mainwindow/visorefilmato.h"
#include "printing/formatostampa.h"
#include "products/containerprodotti.h"
#include "standingorders/containercalendario.h"

Window1::Window1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Window1"));
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
    // The order matters: the menu handlers and Event_Open both use the panel and list that
    // CreateControls makes.
    Event_Open();
}

Window1::~Window1()
{
    // The menu bar belongs to the whole run: hand it back instead of taking it along.
    if (auto *bar = findChild<MenuBar1 *>(QString(), Qt::FindDirectChildrenOnly))
        bar->setParent(nullptr);
}

Window1 *Window1::instance()
{
    // The QPointer clears when the window deletes itself on close, and made stays true, so after
    // the first close this returns null instead of building a second window.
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
    // The flag is only stored; refreshNavigationList must follow for the cells to be painted with
    // the new fill.
    m_isDark = dark;
}

void Window1::refreshNavigationList()
{
    // This asks the list to repaint, and its paint handlers then read m_isDark again.
    m_menuPrincipale->update();
}

void Window1::Layout()
{
    // The run's single menu bar is taken here and handed back in the destructor.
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
    // Each rectangle below is given in this 800 by 600 base size, together with the edges it is
    // anchored to.
    auto *layout = new AnchorLayout(QSize(800, 600), content);
    using A = AnchorLayout;

    m_canvas1 = new BackdropCanvas(content);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setBackdrop(Pictures::tosselo());
    layout->addWidget(m_canvas1, QRect(7, 452, 163, 148), A::Left | A::Bottom);

    m_pannelloPrincipale = new QStackedWidget(content);
    m_pannelloPrincipale->setObjectName(QStringLiteral("PannelloPrincipale"));
    // The panel sits right of the 174-pixel list and is anchored on all four edges; the start page
    // added next becomes its page 0.
    layout->addWidget(m_pannelloPrincipale, QRect(182, 0, 618, 600), A::AllEdges);
    auto *startPage = new QWidget;
    startPage->setObjectName(QStringLiteral("PaginaIniziale"));
    m_pannelloPrincipale->addWidget(startPage);

    m_start = buildStartPage(startPage);
    // buildStartPage leaves the logo empty, so its picture is set here.
    m_start.Canvas2->setBackdrop(Pictures::logo_velcaro());

    m_menuPrincipale = new NavSourceList(content);
    m_menuPrincipale->setObjectName(QStringLiteral("MenuPrincipale"));
    m_menuPrincipale->setStyle(1);
    m_menuPrincipale->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_menuPrincipale, QRect(0, 0, 174, 431), A::Left | A::Top | A::Bottom);

    // The socket is owned by the window; its three events go to the Manuale handlers bound below.
    m_mySocket = Manuale::createMySocket(this);

    // Any change of page, whether from the list or elsewhere, runs the reload for the page now in
    // view.
    connect(m_pannelloPrincipale, &QStackedWidget::currentChanged, this,
            [this] { PannelloPrincipale_Change(); });
    connect(m_start.BevelButton2, &QPushButton::clicked, this, [this] { BevelButton2_Action(); });
    connect(m_start.BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
    connect(m_menuPrincipale, &NavSourceList::DoubleClickedItem, this,
            &Window1::MenuPrincipale_DoubleClickedItem);
    connect(m_menuPrincipale, &NavSourceList::SelectedItem, this,
            &Window1::MenuPrincipale_SelectedItem);
    connect(m_menuPrincipale, &NavSourceList::Open, this, &Window1::MenuPrincipale_Open);
    connect(m_menuPrincipale, &NavSourceList::CellTextPaint, this,
            &Window1::MenuPrincipale_CellTextPaint);
    connect(m_menuPrincipale, &NavSourceList::CellBackgroundPaint, this,
            &Window1::MenuPrincipale_CellBackgroundPaint);
    // The handlers are free functions that take the socket, so the window serves only as the
    // context that ends the connections with it.
    connect(m_mySocket, &HttpSocket::Connected, this, &Manuale::MySocket_Connected);
    connect(m_mySocket, &HttpSocket::Error, this, &Manuale::MySocket_Error);
    connect(m_mySocket, &HttpSocket::DownloadComplete, this, &Manuale::MySocket_DownloadComplete);

    // The menu bar's height is added so that the central content keeps its full 600-pixel base
    // height.
    resize(800, 600 + menuBar()->sizeHint().height());
}

void Window1::AddMenuHandlers()
{
    // Each action is looked up by name on the shared menu bar through menuBarItem.
    connect(ArchivioFormatodistampa(), &QAction::triggered, this,
            [this] { ArchivioFormatodistampa_Action(); });
    connect(ArchivioInfosuMarnu(), &QAction::triggered, this,
            [this] { ArchivioInfosuMarnu_Action(); });
    // The application, connected before any window, has consolidated the zones by now, in the
    // same act of the user: the page in view reads them again, as it would when shown.
    connect(ManutenzioneConsolidazone(), &QAction::triggered, this, [this] {
        PannelloPrincipale_Change();
        // PannelloPrincipale_Change has no case for the day calendar page, so its zone menu is
        // rebuilt here instead.
        if (m_pannelloPrincipale->currentIndex() == Navigation::kPaginaCalendarioGiorno)
            myccContainerCalendarioGiorno->RigeneraMenuZona();
    });
}

void Window1::Event_Open()
{
    // Each page follows the start page in page order and fills the panel from then on.
    const auto embed = [this](int page, QWidget *container) {
        // Inserting in rising order from 1 puts each container at its own index, so the panel
        // index of each page equals the tag the navigation list gives it.
        m_pannelloPrincipale->insertWidget(page, container);
    };
    embed(1, myccContainerManuale = new ContainerManuale);
    embed(2, myccContainerClienti = new ContainerClienti);
    embed(3, myccContainerCalendario = new ContainerCalendario);
    embed(4, myccContainerProdotti = new ContainerProdotti);
    embed(5, myccContainerCalendarioGiorno = new ContainerCalendarioGiorno);
    embed(6, myccContainerScadenziario = new ContainerScadenziario);
}

void Window1::PannelloPrincipale_Change()
{
    // A page shown again reads what other pages, the customer form or a menu command may have
    // changed in the file meanwhile.
    switch (m_pannelloPrincipale->currentIndex()) {
    case Navigation::kPaginaClienti:
        myccContainerClienti->reloadWhenShown();
        break;
    case Navigation::kPaginaCalendario:
        myccContainerCalendario->reloadWhenShown();
        break;
    case Navigation::kPaginaScadenziario:
        // This page runs its own month reader instead of reloadWhenShown.
        myccContainerScadenziario->RecuperadatidadbElencoMese();
        break;
    default:
        break;
    }
}

void Window1::BevelButton2_Action()
{
    MakerLinks::openWebSite();
}

void Window1::BevelButton1_Action()
{
    MakerLinks::openContactMail();
}

void Window1::MenuPrincipale_Open()
{
    // The sections are added in this fixed order, so principale is always listed first and video
    // last.
    SL_AggiungiPrincipale();
    SL_AggiungiFunzioni();
    SL_AggiungiVideo();
}

namespace {

void appendSection(NavSourceList *list, const Navigation::Section &section)
{
    // The section goes in before its items, because each item is appended under the section's
    // title.
    list->AppendSection(section.title, false, false);
    for (const Navigation::Item &entry : section.items) {
        auto item = std::make_shared<NavSourceListItem>();
        item->Name = entry.caption;
        // Every item gets the same books icon, which the dark caption paint draws at x 14.
        item->Icon = Pictures::books();
        item->Tag = entry.tag;
        list->AppendItem(item, section.title, -1, -1);
    }
}

} // namespace

void Window1::SL_AggiungiPrincipale()
{
    appendSection(m_menuPrincipale, Navigation::principale(programVersionText()));
}

void Window1::SL_AggiungiFunzioni()
{
    appendSection(m_menuPrincipale, Navigation::funzioni());
}

void Window1::SL_AggiungiVideo()
{
    appendSection(m_menuPrincipale, Navigation::video());
}

void Window1::MenuPrincipale_SelectedItem(const NavSourceListItemPtr &item)
{
    if (!item)
        return;
    // The four action tags are handled first and return, so they never reach the page switch
    // below.
    const qint64 tag = item->Tag.toLongLong();
    switch (tag) {
    case Navigation::kTagSito:
        MakerLinks::openWebSite();
        return;
    case Navigation::kTagQuit:
        // Quits as the menu's Quit does: the main window asks first and may refuse; once it has
        // agreed, an open About or video window must not keep the program running.
        if (close())
            QApplication::closeAllWindows();
        return;
    case Navigation::kTagManuale:
        ApriManuale();
        return;
    case Navigation::kTagVideo:
        VisoreFilmato::openMakersVideo();
        return;
    default:
        break;
    }
    // Any other tag is a page index. With the start page and six containers, tags 0 to 6 switch
    // pages, while 7 or a negative tag changes nothing.
    if (tag < 0 || tag >= m_pannelloPrincipale->count())
        return;
    // A cell left open on the page that goes is stored now, in this act, and said when it is not:
    // hidden, it would keep its value unsaved.
    if (tag != m_pannelloPrincipale->currentIndex())
        ListBase::finishEditingIn(m_pannelloPrincipale->currentWidget());
    // A tag equal to the current page still passes through here, without storing a cell.
    m_pannelloPrincipale->setCurrentIndex(static_cast<int>(tag));
    // Switching to the day calendar rebuilds its zone menu every time, because
    // PannelloPrincipale_Change does not.
    if (tag == Navigation::kPaginaCalendarioGiorno)
        myccContainerCalendarioGiorno->RigeneraMenuZona();
}

void Window1::MenuPrincipale_DoubleClickedItem(const NavSourceListItemPtr &item)
{
    // The row is taken from the list's ListIndex, not from item; nothing happens when there is no
    // row or when the item cannot collapse.
    const int row = m_menuPrincipale->ListIndex();
    if (!item || row < 0 || !item->Collapsible)
        return;
    // This toggles the item: an expanded one collapses and a collapsed one expands.
    if (item->Expanded())
        m_menuPrincipale->CollapseItemAtRow(row);
    else
        m_menuPrincipale->ExpandItemAtRow(row);
}

void Window1::MenuPrincipale_CellBackgroundPaint(QPainter *g, int row, int column)
{
    // Row and column are ignored, so every cell gets the same fill: black when dark, grey 204 when
    // light, over one default row height of the list's width from the painter's origin.
    Q_UNUSED(row)
    Q_UNUSED(column)
    g->fillRect(QRect(0, 0, m_menuPrincipale->width(), m_menuPrincipale->DefaultRowHeight()),
                Navigation::cellFill(m_isDark));
}

void Window1::MenuPrincipale_CellTextPaint(QPainter *g, int row, int column, int x, int y)
{
    Q_UNUSED(column)
    Q_UNUSED(x)
    Q_UNUSED(y)
    if (!m_isDark)
        return;
    // The list has drawn its captions dark; on the dark fill they would vanish, so the cell is
    // drawn again with light captions in the list's own places and fonts.
    const NavSourceListItemPtr item = m_menuPrincipale->ItemAtRowNumber(row);
    if (!item)
        return;
    g->fillRect(QRect(0, 0, m_menuPrincipale->width(), m_menuPrincipale->DefaultRowHeight()),
                Navigation::cellFill(true));
    g->setPen(Navigation::darkCaptionColour());
    const QFontMetrics metrics(g->font());
    // A section row shows its caption alone at x 1, with no icon, its baseline one pixel below the
    // font's height.
    if (item->Section) {
        g->drawText(1, metrics.height() + 1, item->Name);
        return;
    }
    if (!item->Icon.isNull())
        g->drawPixmap(14, 2, item->Icon);
    // An item's caption starts at x 35, after the icon, with room never below zero. For a list 174
    // pixels wide, room is 139 and a longer caption is cut off with an ellipsis.
    const int room = qMax(m_menuPrincipale->width() - 35, 0);
    g->drawText(35, 14, metrics.elidedText(item->Name, Qt::ElideRight, room));
}

namespace {

// An item of the menu bar, or the item that opens one of its menus.
QAction *menuBarItem(const char *name)
{
    const QString itemName = QLatin1String(name);
    // A plain menu item is looked for first; otherwise a submenu of that name stands in through
    // its menuAction, and the result is null when neither exists.
    if (QAction *action = MenuBar1::instance()->item(itemName))
        return action;
    const auto *menu = MenuBar1::instance()->findChild<QMenu *>(itemName);
    return menu ? menu->menuAction() : nullptr;
}

} // namespace

// Each accessor looks its action up again on every call; none of them is kept.
QAction *Window1::ManutenzioneMenu() const { return menuBarItem("ManutenzioneMenu"); }
QAction *Window1::ManutenzioneConsolidazone() const { return menuBarItem("ManutenzioneConsolidazone"); }
QAction *Window1::EditMenu() const { return menuBarItem("EditMenu"); }
QAction *Window1::EditSelectAll() const { return menuBarItem("EditSelectAll"); }
QAction *Window1::UntitledMenu0() const { return menuBarItem("UntitledMenu0"); }
QAction *Window1::EditClear() const { return menuBarItem("EditClear"); }
QAction *Window1::EditPaste() const { return menuBarItem("EditPaste"); }
QAction *Window1::EditCopy() const { return menuBarItem("EditCopy"); }
QAction *Window1::EditCut() const { return menuBarItem("EditCut"); }
QAction *Window1::UntitledMenu1() const { return menuBarItem("UntitledMenu1"); }
QAction *Window1::EditUndo() const { return menuBarItem("EditUndo"); }
QAction *Window1::FileMenu() const { return menuBarItem("FileMenu"); }
QAction *Window1::ArchivioInfosuMarnu() const { return menuBarItem("ArchivioInfosuMarnu"); }
QAction *Window1::ArchivioFormatodistampa() const { return menuBarItem("ArchivioFormatodistampa"); }
QAction *Window1::FileQuit() const { return menuBarItem("FileQuit"); }

bool Window1::Event_CancelClose()
{
    const QStringList buttons{QStringLiteral("Cancel"), QStringLiteral("Quit!")};
    const int pressed = Messages::ask(Lingua::kConfermaQuit1(), Lingua::kConfermaQuit2(), buttons,
                                      0, 0, Messages::Icon::Caution);
    // Returns true to cancel the close. Only the second button, "Quit!", lets the close go on; any
    // other answer keeps the window open.
    return pressed != 1;
}

bool Window1::ArchivioFormatodistampa_Action()
{
    FormatoStampa::GeneraFormatoDiStampa();
    // Always reports the command as handled.
    return true;
}

bool Window1::ArchivioInfosuMarnu_Action()
{
    // One About window is reused: each call shows it, raises it and makes it active.
    FinestraInfo *info = FinestraInfo::instance();
    info->show();
    info->raise();
    info->activateWindow();
    return true;
}

void Window1::ApriManuale()
{
    Manuale::ApriManuale();
}

void Window1::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose()) {
        // Ignoring the event keeps the window open, and close() then returns false to its caller,
        // such as the Quit item.
        event->ignore();
        return;
    }
    // A cell still open is written while its page is whole; a cell is not closed by the
    // question's box taking the activation.
    ListBase::finishEditingIn(this);
    event->accept();
}
