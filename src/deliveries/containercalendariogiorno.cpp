#include "containercalendariogiorno.h"

#include <QLabel>

#include "core/anchorlayout.h"
#include "core/lingua.h"

ContainerCalendarioGiorno::ContainerCalendarioGiorno(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerCalendarioGiorno"));
    resize(618, 600);
    auto *layout = new AnchorLayout(QSize(618, 600), this);
    m_titolo = new QLabel(Lingua::kCalendarioGiornoHead(), this);
    m_titolo->setObjectName(QStringLiteral("Titolo"));
    m_titolo->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_titolo, QRect(20, 14, 578, 20),
                      AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right);
}

void ContainerCalendarioGiorno::RigeneraMenuZona()
{
    emit menuZonaRigenerato();
}
