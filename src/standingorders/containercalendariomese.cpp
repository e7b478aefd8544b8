// The standing-orders page's month commands: editing the month list, filling the month from the
// default weeks, adding a row on a picked day, marking the whole month, printing it.
#include "containercalendario.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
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
#include "finestraselezionagiorno.h"
#include "monthfill.h"
#include "monthlisteditor.h"

#include <optional>

void ContainerCalendario::connectMonthList()
{
    m_monthEditor = new MonthListEditor(m_listaMese, m_menuMese, m_menuAnno, this);
    connect(m_monthEditor, &CustomerStatement::purchaseGone, this, &ContainerCalendario::loadMonth);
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
    IdRigaMese = m_monthEditor->selectedPurchaseId();
}

void ContainerCalendario::ListaMese_CellLostFocus(int row, int column)
{
    Q_UNUSED(column);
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
    if (CancellazioneRigaInCorso)
        return;
    m_monthEditor->saveRow(row);
}

int ContainerCalendario::shownMonth() const
{
    return MonthGrid::monthFromText(m_menuMese->currentText()).value_or(1);
}

int ContainerCalendario::shownYear() const
{
    return m_shownYear;
}

bool ContainerCalendario::ControlloSeGiaInseritoMese(const QString &idCliente)
{
    const std::optional<qint64> customer = Marnu::idFromText(idCliente);
    return customer
        && MonthFill::hasPurchaseInMonth(*customer, shownMonth(), shownYear()).value_or(false);
}

namespace {

// The first names of a long list, and how many more: the message box must fit the screen.
QString shortList(const QStringList &names)
{
    constexpr int Shown = 10;
    const QString first = names.mid(0, Shown).join(QStringLiteral(", "));
    if (names.size() <= Shown)
        return first;
    return QCoreApplication::translate("Marnu", "%1 and %2 more")
        .arg(first, QLocale().toString(names.size() - Shown));
}

// The products the fill wrote that the catalogue no longer holds, with their customers.
QString goneProducts(const QList<MonthFill::GoneProduct> &gone)
{
    QStringList products;
    for (const MonthFill::GoneProduct &product : gone) {
        products.append(product.customers == 1
                            ? QCoreApplication::translate("Marnu", "%1 (1 customer)")
                                  .arg(product.name)
                            : QCoreApplication::translate("Marnu", "%1 (%2 customers)")
                                  .arg(product.name, QLocale().toString(product.customers)));
    }
    return QCoreApplication::translate("Marnu", "Filled, though no longer in the products: %1.")
        .arg(shortList(products));
}

QString monthName(int month, int year)
{
    return QLocale().toString(QDate(year, month, 1), QStringLiteral("MMMM yyyy"));
}

// What the fill did, each on a line of its own, an empty line between them: the month with how
// many customers and rows it filled, the customers it left as they were and the products no
// longer in the catalogue. Only a month a fill wrote is "already filled"; one with purchases from
// before the fill's record is said apart, one the file could not speak for and left empty as the
// baker answered too, and any other month with rows needs the baker's care.
QString fillMessage(const MonthFill::Result &result, int month, int year)
{
    const QString monthName = ::monthName(month, year);
    QStringList lines;
    if (result.customersFilled > 0) {
        lines.append(QCoreApplication::translate(
                         "Marnu", "Month filled: %1. Customers filled: %2, rows added: %3.")
                         .arg(monthName, QLocale().toString(result.customersFilled),
                              QLocale().toString(result.rowsInserted)));
    } else if (!result.customersNotFilled.isEmpty() || !result.customersWrittenBefore.isEmpty()
               || !result.customersLeftEmpty.isEmpty()) {
        lines.append(
            QCoreApplication::translate("Marnu", "Nothing was added to %1.").arg(monthName));
    } else if (!result.customersAlreadyFilled.isEmpty()) {
        lines.append(QCoreApplication::translate("Marnu",
                                                 "The month of %1 was already filled for every "
                                                 "customer with a default week: nothing was added.")
                         .arg(monthName));
    } else {
        lines.append(QCoreApplication::translate(
                         "Marnu", "No customer has a default week: nothing was added to %1.")
                         .arg(monthName));
    }
    if (!result.customersNotFilled.isEmpty()) {
        lines.append(QCoreApplication::translate(
                         "Marnu",
                         "Not filled, because their month already had rows: %1.")
                         .arg(shortList(result.customersNotFilled)));
    }
    if (!result.customersAlreadyFilled.isEmpty()) {
        lines.append(QCoreApplication::translate(
                         "Marnu",
                         "Already filled; rows deleted or changed since stay as you left them: %1.")
                         .arg(shortList(result.customersAlreadyFilled)));
    }
    if (!result.customersWrittenBefore.isEmpty()) {
        lines.append(QCoreApplication::translate(
                         "Marnu",
                         "Month written before this version of Marnu, left as it was: %1.")
                         .arg(shortList(result.customersWrittenBefore)));
    }
    if (!result.customersLeftEmpty.isEmpty()) {
        lines.append(QCoreApplication::translate("Marnu", "Left empty, as you answered: %1.")
                         .arg(shortList(result.customersLeftEmpty)));
    }
    if (!result.productsGone.isEmpty())
        lines.append(goneProducts(result.productsGone));
    return lines.join(QStringLiteral("\n\n"));
}

// The customers of the question in one group, as a line of it.
QString askedGroup(const QList<MonthFill::Customer> &customers, MonthFill::Why why, int month,
                   int year)
{
    QStringList names;
    for (const MonthFill::Customer &customer : customers) {
        if (customer.why == why)
            names.append(customer.name);
    }
    if (names.isEmpty())
        return {};
    switch (why) {
    case MonthFill::Why::Filled:
        return QCoreApplication::translate("Marnu", "Filled by Marnu, empty now: %1.")
            .arg(shortList(names));
    case MonthFill::Why::HeldRows:
        return QCoreApplication::translate("Marnu", "Held rows, empty now: %1.")
            .arg(shortList(names));
    case MonthFill::Why::NoRowsWrittenBefore:
        return QCoreApplication::translate("Marnu", "No rows in %1, written before this version: %2.")
            .arg(monthName(month, year), shortList(names));
    }
    return {};
}

// The customers the file cannot speak for whom the baker wants filled; none when he answers No,
// the default, or closes the box. Empty, once the failure is told, when they could not be read.
std::optional<QSet<qint64>> fillAgain(int month, int year)
{
    const MonthFill::EmptiedMonths emptied = [month, year] {
        // Read for the fill: a file another program holds keeps the change from being saved.
        const GestureFailure::Change change;
        return MonthFill::emptiedMonths(month, year);
    }();
    if (!emptied.ok) {
        UserAct::tellFailure(emptied.errorText);
        return std::nullopt;
    }
    QSet<qint64> ids;
    if (emptied.customers.isEmpty())
        return ids;
    for (const MonthFill::Customer &customer : emptied.customers)
        ids.insert(customer.id);
    QStringList lines{QCoreApplication::translate(
                          "Marnu", "The data file cannot tell whether the month of %1 of these "
                                   "customers should stay empty. Fill it for them?")
                          .arg(monthName(month, year))};
    for (const MonthFill::Why why : {MonthFill::Why::Filled, MonthFill::Why::HeldRows,
                                     MonthFill::Why::NoRowsWrittenBefore}) {
        const QString group = askedGroup(emptied.customers, why, month, year);
        if (!group.isEmpty())
            lines.append(group);
    }
    const QStringList buttons{QCoreApplication::translate("Marnu", "No"),
                              QCoreApplication::translate("Marnu", "Yes")};
    const int pressed = Messages::ask(
        lines.join(QStringLiteral("\n\n")),
        QCoreApplication::translate("Marnu",
                                    "Yes fills their month from their default week; No leaves "
                                    "it empty."),
        buttons, 0, 0);
    return pressed == 1 ? ids : QSet<qint64>();
}

} // namespace

void ContainerCalendario::BevelButton10_Action()
{
    commitOpenEditors();
    m_listaMese->finishEditing();
    if (const std::optional<QSet<qint64>> again = fillAgain(shownMonth(), shownYear())) {
        const MonthFill::Result result = MonthFill::fillMonth(shownMonth(), shownYear(), *again);
        if (result.ok)
            Messages::show(fillMessage(result, shownMonth(), shownYear()));
        else
            UserAct::tellFailure(result.errorText);
    }
    appoggioSQLite::refreshYearItems(m_menuAnno);
    Recuperadatidadb();
}

void ContainerCalendario::BevelButton11_Action()
{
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
    const std::optional<qint64> id = Marnu::idFromText(IdRigaMese);
    if (!id) {
        Messages::beep();
        CancellazioneRigaInCorso = false;
        return;
    }
    // What was typed into the month list is kept before the reload.
    m_listaMese->finishEditing();
    CancellazioneRigaInCorso = true;
    appoggioSQLite::execute(QStringLiteral("delete from acquisti where id=?"), {*id});
    Recuperadatidadb();
    CancellazioneRigaInCorso = false;
}

namespace {
const char *const WholeMonthCondition = "idcli=? and mese=? and anno=?";
} // namespace

void ContainerCalendario::markWholeMonth(const QString &column)
{
    m_listaMese->finishEditing();
    if (const std::optional<qint64> customer = Marnu::idFromText(IdClienteSelezionato)) {
        appoggioSQLite::DatabaseRecord record;
        record.setColumn(column, 1);
        // A customer deleted meanwhile gets no marks, and leaves the page.
        if (!appoggioSQLite::updateRows(QStringLiteral("acquisti"), record,
                                        QLatin1String(WholeMonthCondition),
                                        {*customer, shownMonth(), shownYear()}, *customer)
            && appoggioSQLite::recordWasGone()) {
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
