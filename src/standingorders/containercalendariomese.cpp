// The standing-orders page's month commands: editing the month list, filling the month from the
// default weeks, adding a row on a picked day, marking the whole month, printing it.
#include "containercalendario.h"

#include <QComboBox>
#include <QSet>
#include <QSignalBlocker>

#include "controls/listbase.h"
#include "controls/listfill.h"
#include "controls/useract.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/gesturefailure.h"
#include "core/lingua.h"
#include "core/messages.h"
#include "customers/monthgrid.h"
#include "fillquestion.h"
#include "finestraselezionagiorno.h"
#include "monthfill.h"
#include "monthlisteditor.h"

#include <optional>

void ContainerCalendario::connectMonthList()
{
    // The editor is created before the list's signals are connected, because every cell handler
    // below forwards into it.
    m_monthEditor = new MonthListEditor(m_listaMese, m_menuMese, m_menuAnno, this);
    // When the editor reports a purchase gone, the whole month is loaded again rather than the
    // single row being patched.
    connect(m_monthEditor, &CustomerStatement::purchaseGone, this, &ContainerCalendario::loadMonth);
    // The editor's request to read again is deferred through reloadWhenShown instead of reloading
    // on the spot.
    m_monthEditor->setReadAgain([this] { reloadWhenShown(); });
    MonthGrid::installBackgroundPainter(m_listaMese);
    m_listaMese->setCellKeyDown2Handler([this](int row, int column, const QString &key) {
        return ListaMese_CellKeyDown2(row, column, key);
    });
    connect(m_listaMese, &ListBase::Change, this, &ContainerCalendario::ListaMese_Change);
    connect(m_listaMese, &ListBase::CellLostFocus, this,
            &ContainerCalendario::ListaMese_CellLostFocus);
    connect(m_listaMese, &ListBase::CellTextChange, this,
            &ContainerCalendario::ListaMese_CellTextChange);
    connect(m_listaMese, &ListBase::CellAction, this, &ContainerCalendario::ListaMese_CellAction);
    connect(m_listaMese, &ListBase::HeaderPressed, this,
            &ContainerCalendario::ListaMese_HeaderPressed);
}

bool ContainerCalendario::ListaMese_CellKeyDown2(int row, int column, const QString &key)
{
    return m_monthEditor->keyDown(row, column, key);
}

void ContainerCalendario::ListaMese_Change()
{
    m_monthEditor->selectionChanged();
    // The selected purchase id is kept here for the delete button, which only beeps when this text
    // is not a valid id.
    IdRigaMese = m_monthEditor->selectedPurchaseId();
}

void ContainerCalendario::ListaMese_CellLostFocus(int row, int column)
{
    Q_UNUSED(column);
    // Leaving any cell saves its whole row, so the column does not matter.
    ModificaRigaMese(row);
}

void ContainerCalendario::ListaMese_CellTextChange(int row, int column)
{
    m_monthEditor->textChanged(row, column);
}

void ContainerCalendario::ListaMese_CellAction(int row, int column)
{
    m_monthEditor->cellAction(row, column);
}

bool ContainerCalendario::ListaMese_HeaderPressed(int column)
{
    Q_UNUSED(column);
    return true;
}

void ContainerCalendario::ModificaRigaMese(int row)
{
    // While a delete is reloading the list, cells that lose focus must not save their rows back.
    if (CancellazioneRigaInCorso)
        return;
    m_monthEditor->saveRow(row);
}

int ContainerCalendario::shownMonth() const
{
    // A month text that names no month falls back to January.
    return MonthGrid::monthFromText(m_menuMese->currentText()).value_or(1);
}

int ContainerCalendario::shownYear() const
{
    return m_shownYear;
}

bool ContainerCalendario::ControlloSeGiaInseritoMese(const QString &idCliente)
{
    // A customer text that is not an id counts as not yet inserted, and so does a failed read,
    // through value_or(false).
    const std::optional<qint64> customer = Marnu::idFromText(idCliente);
    return customer
        && MonthFill::hasPurchaseInMonth(*customer, shownMonth(), shownYear()).value_or(false);
}

void ContainerCalendario::BevelButton10_Action()
{
    // Pending edits are written first, so the fill and its question see the month as typed.
    commitOpenEditors();
    m_listaMese->finishEditing();
    // The set holds the customers ticked for a fresh fill; an empty optional means the baker
    // cancelled or the read failed, and then no fill runs.
    if (const std::optional<QSet<qint64>> again = FillQuestion::ask(shownMonth(), shownYear())) {
        const MonthFill::Result result = MonthFill::fillMonth(shownMonth(), shownYear(), *again);
        if (result.ok) {
            const FillQuestion::Said said = FillQuestion::result(result, shownMonth(), shownYear());
            Messages::showWithDetails(said.text, said.details);
        }
        else
            UserAct::tellFailure(result.errorText);
    }
    // The year menu and the list are refreshed whether the fill ran, failed or was cancelled.
    appoggioSQLite::refreshYearItems(m_menuAnno);
    Recuperadatidadb();
}

void ContainerCalendario::BevelButton11_Action()
{
    // Adding a row needs a selected customer, so with none there is a beep and a message, and no
    // sheet opens.
    if (IdClienteSelezionato.isEmpty()) {
        Messages::beep();
        Messages::show(Lingua::kAggiungiRigaCalendarioErrore());
        return;
    }
    m_listaMese->finishEditing();
    // A change that could not be saved ends the act: no sheet opens over it.
    if (GestureFailure::met())
        return;
    FinestraSelezionaGIorno sheet(window());
    sheet.ComposizioneMenuGIorno(shownMonth(), shownYear(), IdClienteSelezionato);
    // The sheet closes without a row when the customer was deleted meanwhile: he leaves the page.
    if (sheet.execSheet() != QDialog::Accepted
        && appoggioSQLite::isStored(QStringLiteral("clienti"),
                                    IdClienteSelezionato.toLongLong()) == false) {
        reloadWhenShown();
        return;
    }
    appoggioSQLite::refreshYearItems(m_menuAnno);
    Recuperadatidadb();
}

void ContainerCalendario::BevelButton12_Action()
{
    // An empty or non-numeric IdRigaMese means no row is selected; the flag is cleared so later
    // saves are not blocked.
    const std::optional<qint64> id = Marnu::idFromText(IdRigaMese);
    if (!id) {
        Messages::beep();
        CancellazioneRigaInCorso = false;
        return;
    }
    // What was typed into the month list is kept before the reload.
    m_listaMese->finishEditing();
    // The flag spans the delete and the reload, so that ModificaRigaMese skips every save the
    // rebuilt list triggers; it is cleared afterwards.
    CancellazioneRigaInCorso = true;
    appoggioSQLite::execute(QStringLiteral("delete from acquisti where id=?"), {*id});
    Recuperadatidadb();
    CancellazioneRigaInCorso = false;
}

namespace {
// markWholeMonth and markWholeMonthStatement share this condition, so the run update and the
// statement returned for it stay the same; it binds customer, month and year in that order.
const char *const WholeMonthCondition = "idcli=? and mese=? and anno=?";
} // namespace

void ContainerCalendario::markWholeMonth(const QString &column)
{
    m_listaMese->finishEditing();
    // Without a valid selected customer nothing is updated, but the list is still reloaded.
    if (const std::optional<qint64> customer = Marnu::idFromText(IdClienteSelezionato)) {
        appoggioSQLite::DatabaseRecord record;
        // Setting the column to 1 on every row matching the condition marks the customer's whole
        // shown month, for example as delivered through "consegnato".
        record.setColumn(column, 1);
        // A customer deleted meanwhile gets no marks, and leaves the page.
        if (!appoggioSQLite::updateRows(QStringLiteral("acquisti"), record,
                                        QLatin1String(WholeMonthCondition),
                                        {*customer, shownMonth(), shownYear()}, *customer)
            && appoggioSQLite::recordWasGone()) {
            // A failed update whose customer still exists falls through to the normal reload.
            reloadWhenShown();
            return;
        }
    }
    Recuperadatidadb();
}

QString ContainerCalendario::markWholeMonthStatement(const QString &column)
{
    return appoggioSQLite::updateRowsStatement(QStringLiteral("acquisti"), {column},
                                               QLatin1String(WholeMonthCondition));
}

void ContainerCalendario::BevelButton15_Action()
{
    markWholeMonth(QStringLiteral("consegnato"));
}

void ContainerCalendario::BevelButton16_Action()
{
    markWholeMonth(QStringLiteral("pagato"));
}

void ContainerCalendario::printMonth()
{
    m_monthEditor->print(8);
}

void ContainerCalendario::BevelButton13_Action()
{
    printMonth();
}

void ContainerCalendario::BevelButton17_Action()
{
    printMonth();
}
