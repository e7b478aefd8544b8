// The manual page: a heading and a line saying the page is still to come.
#pragma once

#include <QWidget>

class QLabel;

class ContainerManuale : public QWidget
{
    Q_OBJECT

public:
    explicit ContainerManuale(QWidget *parent = nullptr);

    QLabel *StaticText1() const { return m_staticText1; }
    QLabel *StaticText2() const { return m_staticText2; }

private:
    QLabel *m_staticText1 = nullptr;
    QLabel *m_staticText2 = nullptr;
};
