// The customer register page (its heading so far).
#pragma once

#include <QWidget>

class QLabel;

class ContainerClienti : public QWidget
{
    Q_OBJECT

public:
    explicit ContainerClienti(QWidget *parent = nullptr);

    QLabel *StaticText1() const { return m_staticText1; }

private:
    QLabel *m_staticText1 = nullptr;
};
