// The program's one menu bar: File, Edit and Maintenance.
#pragma once

#include <QMenuBar>

class QAction;

class MenuBar1 : public QMenuBar
{
    Q_OBJECT

public:
    // The one menu bar, made on the first call. Whoever shows it (the main window) may take it as
    // its child; it must hand it back before it goes.
    static MenuBar1 *instance();

    // The menu item with this name, or nullptr.
    QAction *item(const QString &name) const;

private:
    MenuBar1();

    void Untitled0();
    void Untitled1();
    void Untitled2();

    QMenu *addNamedMenu(const QString &name, const QString &caption);
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut = {});
    void addSeparator(QMenu *menu, const QString &name);
};
