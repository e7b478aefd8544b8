// The small modal window shown while the manual downloads.
#pragma once

#include <QDialog>

class QLabel;

class FinestraWait : public QDialog
{
    Q_OBJECT

public:
    // The wait window that is open, or a new one (visible) when none is.
    static FinestraWait *instance();

    QLabel *StaticText1() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit FinestraWait(QWidget *parent = nullptr);

    void Layout();
    void CreateControls();
    void _CreateControls0();

    bool m_closed = false;
};
