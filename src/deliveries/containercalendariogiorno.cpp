#include "containercalendariogiorno.h"

#include <QLabel>

#include "core/lingua.h"

ContainerCalendarioGiorno::ContainerCalendarioGiorno(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerCalendarioGiorno"));
    resize(618, 600);
    m_titolo = new QLabel(Lingua::kCalendarioGiornoHead(), this);
    m_titolo->setObjectName(QStringLiteral("Titolo"));
    m_titolo->setGeometry(20, 14, 578, 20);
    m_titolo->setAlignment(Qt::AlignCenter);
}

void ContainerCalendarioGiorno::RigeneraMenuZona()
{
    emit menuZonaRigenerato();
}
