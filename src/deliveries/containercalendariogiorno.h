// The daily-deliveries page (its heading and zone-menu entry point so far).
#pragma once

#include <QWidget>

class QLabel;

class ContainerCalendarioGiorno : public QWidget
{
    Q_OBJECT

public:
    explicit ContainerCalendarioGiorno(QWidget *parent = nullptr);

    QLabel *Titolo() const { return m_titolo; }

    // Refills the zone menu from the customers' zones; the navigation calls it on every choice
    // of the page.
    void RigeneraMenuZona();

signals:
    // The zone menu has been filled again.
    void menuZonaRigenerato();

private:
    QLabel *m_titolo = nullptr;
};
