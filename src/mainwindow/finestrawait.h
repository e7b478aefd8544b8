// The small modal window shown while the manual downloads, while the start gets the data file
// ready, or while a long printout is prepared.
#pragma once

#include <QDialog>

#include "core/startupwait.h"

class QLabel;

class FinestraWait : public QDialog
{
    Q_OBJECT

public:
    // The wait window that is open, or a new one (visible) when none is.
    static FinestraWait *instance();
    // The same, saying that the data file is being got ready.
    static FinestraWait *forStart();
    // The same, saying that a printout is being prepared.
    static FinestraWait *forPrintout();
    // The one for work.
    static FinestraWait *forWork(StartupWait::Work work);

    QLabel *StaticText1() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit FinestraWait(QWidget *parent = nullptr);
    // The open window, or a new one showing text (its usual one when empty).
    static FinestraWait *opened(const QString &text);

    void Layout();
    void CreateControls();
    void _CreateControls0();

    bool m_closed = false;
};
