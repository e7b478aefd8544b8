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

constexpr int NamesShown = 10;

// The first names of a long list, and how many more: the message box must fit the screen.
QString shortList(const QStringList &names)
{
    const QString first = names.mid(0, NamesShown).join(QStringLiteral(", "));
    if (names.size() <= NamesShown)
        return first;
    return QCoreApplication::translate("Marnu", "%1 and %2 more")
        .arg(first, QLocale().toString(names.size() - NamesShown));
}

// Lines that name customers or products: the first names of each in the text, every name in the
// details when a list is longer than the box holds.
class NamedLines
{
public:
    void add(const QString &line) { m_text.append(line); }
    void add(const QString &pattern, const QStringList &names)
    {
        m_text.append(pattern.arg(shortList(names)));
        m_details.append(pattern.arg(names.join(QStringLiteral(", "))));
        m_cut = m_cut || names.size() > NamesShown;
    }
    QString text() const { return m_text.join(QStringLiteral("\n\n")); }
    QString details() const { return m_cut ? m_details.join(QStringLiteral("\n\n")) : QString(); }

private:
    QStringList m_text;
    QStringList m_details;
    bool m_cut = false;
};

// The products the fill wrote that the catalogue no longer holds, with their customers.
void addGoneProducts(NamedLines &lines, const QList<MonthFill::GoneProduct> &gone)
{
    QStringList products;
    for (const MonthFill::GoneProduct &product : gone) {
        products.append(product.customers == 1
                            ? QCoreApplication::translate("Marnu", "%1 (1 customer)")
                                  .arg(product.name)
                            : QCoreApplication::translate("Marnu", "%1 (%2 customers)")
                                  .arg(product.name, QLocale().toString(product.customers)));
    }
    lines.add(QCoreApplication::translate("Marnu", "Filled, though no longer in the products: %1."),
              products);
}

QString monthName(int month, int year)
{
    return QLocale().toString(QDate(year, month, 1), QStringLiteral("MMMM yyyy"));
}

// What the fill did, each on a line of its own, an empty line between them: the month with how
// many customers and rows it filled, and whom; the customers it left as they were and the
// products no longer in the catalogue. Only a month a fill wrote is "already filled"; one with
// purchases from before the fill's record is said apart, one the file could not speak for and
// left empty as the baker answered too, and any other month with rows needs the baker's care.
NamedLines fillMessage(const MonthFill::Result &result, int month, int year)
{
    const QString monthName = ::monthName(month, year);
    NamedLines lines;
    if (result.customersFilled > 0) {
        lines.add(QCoreApplication::translate(
                      "Marnu", "Month filled: %1. Customers filled: %2, rows added: %3.")
                      .arg(monthName, QLocale().toString(result.customersFilled),
                           QLocale().toString(result.rowsInserted)));
        lines.add(QCoreApplication::translate("Marnu", "Filled for: %1."), result.filledNames);
    } else if (!result.customersNotFilled.isEmpty() || !result.customersWrittenBefore.isEmpty()
               || !result.customersLeftEmpty.isEmpty()) {
        lines.add(QCoreApplication::translate("Marnu", "Nothing was added to %1.").arg(monthName));
    } else if (!result.customersAlreadyFilled.isEmpty()) {
        lines.add(QCoreApplication::translate("Marnu",
                                              "The month of %1 was already filled for every "
                                              "customer with a default week: nothing was added.")
                      .arg(monthName));
    } else {
        lines.add(QCoreApplication::translate(
                      "Marnu", "No customer has a default week: nothing was added to %1.")
                      .arg(monthName));
    }
    if (!result.customersNotFilled.isEmpty()) {
        lines.add(result.customersNotFilled.size() == 1
                      ? QCoreApplication::translate(
                          "Marnu", "Not filled, because his month already had rows: %1.")
                      : QCoreApplication::translate(
                          "Marnu", "Not filled, because their month already had rows: %1."),
                  result.customersNotFilled);
    }
    if (!result.customersAlreadyFilled.isEmpty()) {
        lines.add(result.customersAlreadyFilled.size() == 1
                      ? QCoreApplication::translate("Marnu",
                                                    "Already filled; his rows deleted or changed "
                                                    "since stay as you left them: %1.")
                      : QCoreApplication::translate("Marnu",
                                                    "Already filled; rows deleted or changed "
                                                    "since stay as you left them: %1."),
                  result.customersAlreadyFilled);
    }
    if (!result.customersWrittenBefore.isEmpty()) {
        lines.add(QCoreApplication::translate(
                      "Marnu", "Month written before this version of Marnu, left as it was: %1."),
                  result.customersWrittenBefore);
    }
    if (!result.customersLeftEmpty.isEmpty()) {
        lines.add(result.customersLeftEmpty.size() == 1
                      ? QCoreApplication::translate("Marnu",
                                                    "Not ticked, so his month stays empty: %1.")
                      : QCoreApplication::translate("Marnu",
                                                    "Not ticked, so their month stays empty: %1."),
                  result.customersLeftEmpty);
    }
    if (!result.productsGone.isEmpty())
        addGoneProducts(lines, result.productsGone);
    return lines;
}

// The heading of the customers asked about for one reason.
QString whyHeading(MonthFill::Why why, const QString &monthName)
{
    switch (why) {
    case MonthFill::Why::Filled:
        return QCoreApplication::translate("Marnu", "Filled before and empty now");
    case MonthFill::Why::HeldRows:
        return QCoreApplication::translate("Marnu", "Held rows before and empty now");
    case MonthFill::Why::NoRowsWrittenBefore:
        return QCoreApplication::translate("Marnu", "No rows in %1, written before this version")
            .arg(monthName);
    }
    return QString();
}

// The customers of an emptied month the baker wants filled again: each is named, under why he is
// asked about, and ticked or not. None when nobody is to be asked. Empty, once the failure or the
// cancel is told, when they could not be read or the baker cancelled: nothing is filled then.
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
    const QString monthName = ::monthName(month, year);
    const bool one = emptied.customers.size() == 1;
    Messages::TickQuestion question;
    question.message =
        one ? QCoreApplication::translate(
                  "Marnu", "The month of %1 of this customer holds no row, and the data file "
                           "cannot tell why (away, a fill taken back, back in the middle of the "
                           "month). Tick him to fill his month from his default week; unticked, "
                           "it stays empty.")
                  .arg(monthName)
            : QCoreApplication::translate(
                  "Marnu", "The month of %1 of these customers holds no row, and the data file "
                           "cannot tell why (away, a fill taken back, back in the middle of the "
                           "month). Tick each customer to fill from his default week; the others "
                           "stay empty.")
                  .arg(monthName);
    question.explanation = QCoreApplication::translate(
        "Marnu", "Fill also fills every other customer with nothing in the month yet. Cancel adds "
                 "nothing, for anyone.");
    question.acceptButton = QCoreApplication::translate("Marnu", "Fill");
    question.icon = Messages::Icon::Caution;
    // Group by group, in name order within each: the ticks come back in this order.
    QList<qint64> asked;
    for (const MonthFill::Why why : {MonthFill::Why::Filled, MonthFill::Why::HeldRows,
                                     MonthFill::Why::NoRowsWrittenBefore}) {
        Messages::TickQuestion::Group group{whyHeading(why, monthName), {}};
        for (const MonthFill::Customer &customer : emptied.customers) {
            if (customer.why != why)
                continue;
            group.names.append(customer.name);
            asked.append(customer.id);
        }
        if (!group.names.isEmpty())
            question.groups.append(group);
    }
    const std::optional<QList<bool>> ticks = Messages::askEach(question);
    if (!ticks) {
        Messages::show(
            QCoreApplication::translate("Marnu", "The fill was cancelled: nothing was added to %1.")
                .arg(monthName));
        return std::nullopt;
    }
    for (qsizetype i = 0; i < asked.size(); ++i) {
        if (ticks->value(i))
            ids.insert(asked.at(i));
    }
    return ids;
}

} // namespace

void ContainerCalendario::BevelButton10_Action()
{
    commitOpenEditors();
    m_listaMese->finishEditing();
    if (const std::optional<QSet<qint64>> again = fillAgain(shownMonth(), shownYear())) {
        const MonthFill::Result result = MonthFill::fillMonth(shownMonth(), shownYear(), *again);
        if (result.ok) {
            const NamedLines said = fillMessage(result, shownMonth(), shownYear());
            Messages::showWithDetails(said.text(), said.details());
        }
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
