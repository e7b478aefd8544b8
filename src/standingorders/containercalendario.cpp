#include "containercalendario.h"

#include <QLabel>

#include "core/anchorlayout.h"
#include "core/lingua.h"

ContainerCalendario::ContainerCalendario(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerCalendario"));
    resize(618, 600);
    auto *layout = new AnchorLayout(QSize(618, 600), this);
    m_staticText1 = new QLabel(Lingua::kCalendarioHead(), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_staticText1, QRect(20, 14, 578, 20),
                      AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right);
}
