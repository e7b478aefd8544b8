// The wait windows a test sees: whether one is open now, and every one shown while it watches.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>

#include "mainwindow/finestrawait.h"
#include "mainwindow/window1.h"

inline bool waitWindowOpen()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget *window) {
        return qobject_cast<FinestraWait *>(window) && window->isVisible();
    });
}

// Every wait window shown, with its text and whether the main window was there already.
class WaitWindowsShown : public QObject
{
public:
    WaitWindowsShown() { qApp->installEventFilter(this); }
    ~WaitWindowsShown() override { qApp->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(WaitWindowsShown)

    QStringList texts;
    bool beforeTheMainWindow = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *wait = qobject_cast<FinestraWait *>(watched)) {
                texts.append(wait->StaticText1()->text());
                beforeTheMainWindow = beforeTheMainWindow && !Window1::instance();
            }
        }
        return false;
    }
};
