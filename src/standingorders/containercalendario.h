// The standing-orders and month page (its heading so far).
#pragma once

#include <QWidget>

class QLabel;

class ContainerCalendario : public QWidget
{
    Q_OBJECT

public:
    explicit ContainerCalendario(QWidget *parent = nullptr);

    QLabel *StaticText1() const { return m_staticText1; }

private:
    QLabel *m_staticText1 = nullptr;
};
