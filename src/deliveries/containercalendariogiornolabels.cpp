// The daily page's label preview and label printing, on the label subsystem.
#include "containercalendariogiorno.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

#include "labels/labelpreview.h"
#include "labels/labelprinting.h"

namespace {

using Page = ContainerCalendarioGiorno;

Labels::ListRow labelRow(const ListBoxModificabili &list, int row)
{
    return {list.Cell(row, Page::ColIdCliente), list.Cell(row, Page::ColCodice),
            list.Cell(row, Page::ColDescrizione), list.Cell(row, Page::ColPrezzo),
            list.Cell(row, Page::ColQuantita)};
}

// The day list, the two popups and the day the list was read for, as they stand now.
Labels::PrintRequest printRequest(const Page &page, Labels::Layout layout)
{
    Labels::PrintRequest request;
    request.layout = layout;
    const ListBoxModificabili &list = *page.ListaGiorno();
    for (int row = 0; row < list.ListCount(); ++row)
        request.rows.append(labelRow(list, row));
    request.option = page.ImpostazioneEtichetta()->currentIndex();
    request.style = page.StileEtichetta()->currentIndex();
    request.day = page.listDate();
    return request;
}

} // namespace

void ContainerCalendarioGiorno::AzzeraAnteprima()
{
    m_canvasAnteprima->setPixmap(QPixmap::fromImage(Labels::emptyCard(m_canvasAnteprima->size())));
}

void ContainerCalendarioGiorno::RidisegnaAnteprima()
{
    const int row = m_listaGiorno->ListIndex();
    if (IdRigaGiorno.isEmpty() || row < 0)
        return;
    const auto card = Labels::labelCard(m_canvasAnteprima->size(), labelRow(*m_listaGiorno, row),
                                        m_impostazioneEtichetta->currentIndex(),
                                        m_stileEtichetta->currentIndex(), m_listDate);
    if (card)
        m_canvasAnteprima->setPixmap(QPixmap::fromImage(*card));
}

void ContainerCalendarioGiorno::StampaEtichetteDymo()
{
    Labels::printLabels(printRequest(*this, Labels::Layout::LabelPrinter));
}

QString ContainerCalendarioGiorno::TroncaRigaPerStampa(const QString &text)
{
    return Labels::TroncaRigaPerStampa(text);
}

void ContainerCalendarioGiorno::StampaEtichetteA4()
{
    const auto outcome = Labels::printLabels(printRequest(*this, Labels::Layout::TwoColumnsA4));
    if (outcome.lastPosition > 0)
        ImpostaPosizioneEtichettaA4(outcome.lastPosition);
}

void ContainerCalendarioGiorno::ImpostaPosizioneEtichettaA4(int position)
{
    if (const auto point = Labels::positionTwoColumns(position)) {
        xEtichettaA4 = point->x();
        yEtichettaA4 = point->y();
    }
}

void ContainerCalendarioGiorno::StampaEtichetteA4NEW()
{
    const auto outcome = Labels::printLabels(printRequest(*this, Labels::Layout::ThreeColumnsA4));
    if (outcome.lastPosition > 0)
        ImpostaPosizioneEtichettaA4NEW(outcome.lastPosition);
}

void ContainerCalendarioGiorno::ImpostaPosizioneEtichettaA4NEW(int position)
{
    if (const auto point = Labels::positionThreeColumns(position)) {
        xEtichettaA4 = point->x();
        yEtichettaA4 = point->y();
    }
}

void ContainerCalendarioGiorno::BevelButton2_Action()
{
    // The button takes no focus, so an open cell would otherwise print its old value.
    m_listaGiorno->finishEditing();
    // A customer deleted meanwhile would get labels without his name: he is named, his rows
    // leave the list, and nothing is printed.
    if (!Labels::customersStored(printRequest(*this, Labels::Layout::LabelPrinter))) {
        rebuildWhenGone();
        return;
    }
    if (m_radioDymo->isChecked())
        StampaEtichetteDymo();
    else if (m_radioA5->isChecked())
        StampaEtichetteA4NEW();
    else
        StampaEtichetteA4();
}

// The card shows what is stored and listed, not an edit still open. Only here: a selection
// change must keep the editor that a click on a cell has just opened.
void ContainerCalendarioGiorno::ImpostazioneEtichetta_Change()
{
    m_listaGiorno->finishEditing();
    RidisegnaAnteprima();
}

void ContainerCalendarioGiorno::StileEtichetta_Change()
{
    m_listaGiorno->finishEditing();
    RidisegnaAnteprima();
}
