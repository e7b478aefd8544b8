#include "containercalendariogiorno.h"

#include "controls/pageheading.h"
#include "core/anchorlayout.h"
#include "core/lingua.h"

ContainerCalendarioGiorno::ContainerCalendarioGiorno(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerCalendarioGiorno"));
    resize(618, 600);
    auto *layout = new AnchorLayout(QSize(618, 600), this);
    m_titolo = addPageHeading(this, layout, QStringLiteral("Titolo"),
                               Lingua::kCalendarioGiornoHead());
}

void ContainerCalendarioGiorno::RigeneraMenuZona()
{
    emit menuZonaRigenerato();
}
