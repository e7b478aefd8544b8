// The main window: the navigation list beside the page panel with the start page and the six
// pages, the File menu's page setup and About, and the confirmation before it closes.
#pragma once

#include <QMainWindow>

#include "controls/navsourcelistitem.h"
#include "core/mainwindowlink.h"
#include "mainwindow/startpage.h"

class QAction;
class QLabel;
class QPainter;
class QPushButton;
class QStackedWidget;
class BackdropCanvas;
class ContainerCalendario;
class ContainerCalendarioGiorno;
class ContainerClienti;
class ContainerManuale;
class ContainerProdotti;
class ContainerScadenziario;
class HttpSocket;
class NavSourceList;

class Window1 : public QMainWindow, public MainWindowLink
{
    Q_OBJECT
    Q_PROPERTY(bool isDark READ isDark WRITE setDark)

public:
    explicit Window1(QWidget *parent = nullptr);
    ~Window1() override;
    Q_DISABLE_COPY_MOVE(Window1)

    // The one main window, made on the first call; nullptr once it has closed, never made again.
    static Window1 *instance();

    // The pages, set once by Event_Open and kept for the life of the window.
    ContainerManuale *myccContainerManuale = nullptr;
    ContainerClienti *myccContainerClienti = nullptr;
    ContainerCalendario *myccContainerCalendario = nullptr;
    ContainerProdotti *myccContainerProdotti = nullptr;
    ContainerCalendarioGiorno *myccContainerCalendarioGiorno = nullptr;
    ContainerScadenziario *myccContainerScadenziario = nullptr;

    // True while the desktop looks dark; set only by the application object.
    bool isDark() const { return m_isDark; }
    void setDark(bool dark) override;

    QWidget *widget() override { return this; }
    void refreshNavigationList() override;

    // Controls.
    BackdropCanvas *Canvas1() const { return m_canvas1; }
    QStackedWidget *PannelloPrincipale() const { return m_pannelloPrincipale; }
    QLabel *StaticText2() const { return m_start.StaticText2; }
    QLabel *StaticText1() const { return m_start.StaticText1; }
    BackdropCanvas *Canvas2() const { return m_start.Canvas2; }
    QLabel *TestoVersione() const { return m_start.TestoVersione; }
    QPushButton *BevelButton2() const { return m_start.BevelButton2; }
    QPushButton *BevelButton1() const { return m_start.BevelButton1; }
    NavSourceList *MenuPrincipale() const { return m_menuPrincipale; }
    HttpSocket *MySocket() const { return m_mySocket; }

    // Control handlers.
    void PannelloPrincipale_Change();
    void BevelButton2_Action();
    void BevelButton1_Action();
    void MenuPrincipale_DoubleClickedItem(const NavSourceListItemPtr &item);
    void MenuPrincipale_SelectedItem(const NavSourceListItemPtr &item);
    void MenuPrincipale_Open();
    void MenuPrincipale_CellTextPaint(QPainter *g, int row, int column, int x, int y);
    void MenuPrincipale_CellBackgroundPaint(QPainter *g, int row, int column);

    // Items of the application's menu bar.
    QAction *ManutenzioneMenu() const;
    QAction *ManutenzioneConsolidazone() const;
    QAction *EditMenu() const;
    QAction *EditSelectAll() const;
    QAction *UntitledMenu0() const;
    QAction *EditClear() const;
    QAction *EditPaste() const;
    QAction *EditCopy() const;
    QAction *EditCut() const;
    QAction *UntitledMenu1() const;
    QAction *EditUndo() const;
    QAction *FileMenu() const;
    QAction *ArchivioInfosuMarnu() const;
    QAction *ArchivioFormatodistampa() const;
    QAction *FileQuit() const;

    // Asks before the window closes; true keeps it open.
    bool Event_CancelClose();
    bool ArchivioFormatodistampa_Action();
    bool ArchivioInfosuMarnu_Action();

    // The navigation list's three sections.
    void SL_AggiungiFunzioni();
    void SL_AggiungiPrincipale();
    void SL_AggiungiVideo();

    // Opens the user's manual.
    void ApriManuale();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();

    bool m_isDark = false;
    BackdropCanvas *m_canvas1 = nullptr;
    QStackedWidget *m_pannelloPrincipale = nullptr;
    StartPage m_start;
    NavSourceList *m_menuPrincipale = nullptr;
    HttpSocket *m_mySocket = nullptr;
};
