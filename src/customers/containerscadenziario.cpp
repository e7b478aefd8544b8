#include "containerscadenziario.h"

ContainerScadenziario::ContainerScadenziario(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerScadenziario"));
    resize(618, 600);
}

void ContainerScadenziario::RecuperadatidadbElencoMese()
{
    emit elencoMeseRecuperato();
}
