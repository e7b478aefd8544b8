#include "containercalendario.h"

#include "controls/pageheading.h"
#include "core/anchorlayout.h"
#include "core/lingua.h"

ContainerCalendario::ContainerCalendario(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerCalendario"));
    resize(618, 600);
    auto *layout = new AnchorLayout(QSize(618, 600), this);
    m_staticText1 = addPageHeading(this, layout, QStringLiteral("StaticText1"),
                                   Lingua::kCalendarioHead());
}
