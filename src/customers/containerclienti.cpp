#include "containerclienti.h"

#include <QLabel>

#include "core/anchorlayout.h"
#include "core/lingua.h"

ContainerClienti::ContainerClienti(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerClienti"));
    resize(618, 600);
    auto *layout = new AnchorLayout(QSize(618, 600), this);
    m_staticText1 = new QLabel(Lingua::kClientiHead(), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_staticText1, QRect(20, 14, 578, 20),
                      AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right);
}
