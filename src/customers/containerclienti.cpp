#include "containerclienti.h"

#include <QLabel>

#include "core/lingua.h"

ContainerClienti::ContainerClienti(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerClienti"));
    resize(618, 600);
    m_staticText1 = new QLabel(Lingua::kClientiHead(), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(20, 14, 578, 20);
    m_staticText1->setAlignment(Qt::AlignCenter);
}
