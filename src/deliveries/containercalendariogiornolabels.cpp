// The daily page's label preview and label printing. The label subsystem fills these in; until
// then the preview stays empty and Print prints nothing.
#include "containercalendariogiorno.h"

#include <QRadioButton>

void ContainerCalendarioGiorno::AzzeraAnteprima()
{
}

void ContainerCalendarioGiorno::RidisegnaAnteprima()
{
}

void ContainerCalendarioGiorno::StampaEtichetteDymo()
{
}

QString ContainerCalendarioGiorno::TroncaRigaPerStampa(const QString &text)
{
    return text;
}

void ContainerCalendarioGiorno::StampaEtichetteA4()
{
}

void ContainerCalendarioGiorno::ImpostaPosizioneEtichettaA4(int position)
{
    Q_UNUSED(position);
}

void ContainerCalendarioGiorno::StampaEtichetteA4NEW()
{
}

void ContainerCalendarioGiorno::ImpostaPosizioneEtichettaA4NEW(int position)
{
    Q_UNUSED(position);
}

void ContainerCalendarioGiorno::BevelButton2_Action()
{
    if (m_radioDymo->isChecked())
        StampaEtichetteDymo();
    else if (m_radioA5->isChecked())
        StampaEtichetteA4NEW();
    else
        StampaEtichetteA4();
}

void ContainerCalendarioGiorno::ImpostazioneEtichetta_Change()
{
    RidisegnaAnteprima();
}

void ContainerCalendarioGiorno::StileEtichetta_Change()
{
    RidisegnaAnteprima();
}
