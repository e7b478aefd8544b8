#include "containercalendario.h"

#include <QLabel>

#include "core/lingua.h"

ContainerCalendario::ContainerCalendario(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerCalendario"));
    resize(618, 600);
    m_staticText1 = new QLabel(Lingua::kCalendarioHead(), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(20, 14, 578, 20);
    m_staticText1->setAlignment(Qt::AlignCenter);
}
