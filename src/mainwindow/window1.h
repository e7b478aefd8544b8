// The main window: the navigation list beside the pages, the File menu's page setup and About,
// and the confirmation before it closes.
#pragma once

#include <QMainWindow>

#include "core/mainwindowlink.h"

class QListWidget;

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

    // True while the desktop looks dark; set only by the application object.
    bool isDark() const { return m_isDark; }
    void setDark(bool dark) override;

    // The navigation list.
    QListWidget *MenuPrincipale() const { return m_menuPrincipale; }

    QWidget *widget() override { return this; }
    void refreshNavigationList() override;

    // Asks before the window closes; true keeps it open.
    bool Event_CancelClose();
    bool ArchivioFormatodistampa_Action();
    bool ArchivioInfosuMarnu_Action();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();

    bool m_isDark = false;
    QListWidget *m_menuPrincipale = nullptr;
};
