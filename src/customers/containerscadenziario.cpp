#include "containerscadenziario.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>

#include "controls/listbase.h"
#include "controls/pagewidgets.h"
#include "core/anchorlayout.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/gesturefailure.h"
#include "core/lingua.h"
#include "customers/monthgrid.h"
#include "printing/listboxprinter.h"

#include <utility>

namespace {

// Short date text of a stored date, worked out once per distinct date: the list repeats a few
// dozen dates over many thousand rows. A text that is no date is shown as stored.
class ShortDates
{
public:
    QString text(const QVariant &stored)
    {
        const QString raw = EstensioniUtili::definisciCodificaCampo(stored);
        // Rows come by date: most are of the date just before.
        if (raw == m_lastRaw && !m_lastShown.isNull())
            return m_lastShown;
        auto found = m_texts.constFind(raw);
        if (found == m_texts.constEnd()) {
            const QDate date = QDate::fromString(raw.left(10), Qt::ISODate);
            found = m_texts.insert(raw, date.isValid() ? m_locale.toString(date, QLocale::ShortFormat)
                                                       : raw);
        }
        m_lastRaw = raw;
        m_lastShown = found.value();
        return m_lastShown;
    }

private:
    QLocale m_locale;
    QHash<QString, QString> m_texts;
    QString m_lastRaw;
    QString m_lastShown;
};

// One copy of each description, whichever row reads it: a list of many thousand rows names a
// few dozen products, and rows that share their texts are quicker to make and to let go.
class SharedTexts
{
public:
    QString text(const QVariant &stored)
    {
        const QString raw = EstensioniUtili::definisciCodificaCampo(stored);
        auto found = m_texts.constFind(raw);
        if (found == m_texts.constEnd())
            found = m_texts.insert(raw);
        return *found;
    }

private:
    QSet<QString> m_texts;
};

// A customer's purchase rows in the order read, and what they add up to, each line to the cent
// as it reads.
struct CustomerRows
{
    QList<ListModel::Row> rows;
    double total = 0;
};

// Separator, grand total and the note that it leaves the service out, when there is a total.
void addClosingRows(MonthGrid::Rows &rows, double grandTotal)
{
    // Whole cents added up: what is left beyond them is the binary error of the sum.
    grandTotal = Marnu::roundedToCents(grandTotal);
    if (grandTotal > 0) {
        rows.addSeparatorAndTotal(grandTotal, QString());
        rows.addHeading(Lingua::kTotaleNonComprendeServizioMese());
    }
}

} // namespace

ContainerScadenziario::ContainerScadenziario(QWidget *parent)
    : QWidget(parent)
{
    Layout();
    CreateControls();
    Event_Open();
}

void ContainerScadenziario::Layout()
{
    setObjectName(QStringLiteral("ContainerScadenziario"));
    resize(618, 600);
    setFocusPolicy(Qt::NoFocus);
}

void ContainerScadenziario::CreateControls()
{
    using A = AnchorLayout;
    auto *layout = new AnchorLayout(QSize(618, 600), this);

    m_listaMese = new ListBase(this);
    m_listaMese->setObjectName(QStringLiteral("ListaMese"));
    m_listaMese->setFont(systemFontOfSize(10));
    m_listaMese->setColumnCount(MonthGrid::ColumnCount);
    m_listaMese->setColumnWidths(MonthGrid::columnWidths());
    m_listaMese->setHeadings(Lingua::kProdottiTableHead());
    m_listaMese->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listaMese->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_listaMese, QRect(28, 14, 562, 534), A::AllEdges);

    m_bevelButton3 = makePushButton(this, QStringLiteral("BevelButton3"), Lingua::kStampa());
    m_bevelButton3->setFont(systemFontOfSize(10));
    layout->addWidget(m_bevelButton3, QRect(530, 560, 60, 20), A::Right | A::Bottom);
    fitCaption(m_bevelButton3);

    connect(m_listaMese, &ListBase::CellAction, this, &ContainerScadenziario::ListaMese_CellAction);
    connect(m_listaMese, &ListBase::HeaderPressed, this,
            &ContainerScadenziario::ListaMese_HeaderPressed);
    connect(m_bevelButton3, &QPushButton::clicked, this,
            &ContainerScadenziario::BevelButton3_Action);
}

void ContainerScadenziario::Event_Open()
{
    m_listaMese->setColumnType(MonthGrid::ColDelivered, ListModel::TypeCheckbox);
    m_listaMese->setColumnType(MonthGrid::ColPaid, ListModel::TypeCheckbox);
}

QString ContainerScadenziario::unpaidSelect()
{
    return QLatin1String("select data,descrizione,prezzo,quantita,totale,consegnato,pagato,id,idcli "
                         "from acquisti where ")
           + QLatin1String(appoggioSQLite::UnpaidCondition) + QLatin1String(" order by data, id");
}

bool ContainerScadenziario::RecuperadatidadbElencoMese()
{
    // A list without the customers or without their purchases would show debts that are not
    // there, or none. While the file cannot be read, what the list showed is all that is known.
    std::optional<QSqlQuery> customers =
        appoggioSQLite::select(QStringLiteral("select nome,id from clienti order by nome, id"));
    std::optional<QSqlQuery> records;
    if (customers)
        records = appoggioSQLite::select(unpaidSelect());
    if (!records) {
        if (!GestureFailure::met()) {
            m_listaMese->DeleteAllRows();
            m_closingRow = 0;
        }
        emit elencoMeseRecuperato();
        return false;
    }

    // One select for every unpaid purchase, each made into its row at once and put under its
    // customer; within a customer the rows keep the order of the select (by date, then as
    // stored).
    MonthGrid::Rows rows;
    QHash<qint64, CustomerRows> unpaid;
    qsizetype purchaseCount = 0;
    {
        ShortDates dates;
        SharedTexts descriptions;
        while (records->next()) {
            MonthGrid::Purchase p;
            p.firstCell = dates.text(records->value(0));
            p.description = descriptions.text(records->value(1));
            p.price = Marnu::storedAmountOrZero(records->value(2));
            p.quantity = Marnu::storedAmountOrZero(records->value(3));
            p.total = Marnu::storedAmountOrZero(records->value(4));
            p.delivered = records->value(5).toBool();
            p.paid = records->value(6).toBool();
            p.id = EstensioniUtili::definisciCodificaCampo(records->value(7));
            CustomerRows &customer = unpaid[records->value(8).toLongLong()];
            customer.rows.append(rows.purchaseRow(p));
            customer.total += Marnu::roundedToCents(p.total);
            ++purchaseCount;
        }
    }

    // Purchases, a heading and a blank row a customer who has any, the closing rows.
    rows.reserve(purchaseCount + 2 * unpaid.size() + 3);
    double grandTotal = 0;
    while (customers->next()) {
        const auto found = unpaid.find(customers->value(1).toLongLong());
        if (found != unpaid.end() && !customers->value(1).isNull()) {
            rows.addHeading(EstensioniUtili::definisciCodificaCampo(customers->value(0)));
            grandTotal += found->total;
            rows.addRows(std::move(found->rows));
        }
        rows.addBlank();
    }
    m_closingRow = rows.count();
    addClosingRows(rows, grandTotal);
    rows.applyTo(m_listaMese);
    emit elencoMeseRecuperato();
    return true;
}

void ContainerScadenziario::showClosingRows()
{
    // Only what the sum needs, read as the list reads it: a tick must not read every unpaid row
    // whole.
    std::optional<QSqlQuery> records = appoggioSQLite::select(
        QLatin1String("select idcli,totale from acquisti where ")
        + QLatin1String(appoggioSQLite::UnpaidCondition) + QLatin1String(" order by data, id"));
    if (!records)
        return;
    QHash<qint64, double> totals;
    while (records->next())
        totals[records->value(0).toLongLong()] +=
            Marnu::roundedToCents(Marnu::storedAmountOrZero(records->value(1)));
    std::optional<QSqlQuery> customers =
        appoggioSQLite::select(QStringLiteral("select nome,id from clienti order by nome, id"));
    if (!customers)
        return;
    // Only the purchases of customers the file holds are listed, so only theirs are added.
    double grandTotal = 0;
    while (customers->next()) {
        if (!customers->value(1).isNull())
            grandTotal += totals.value(customers->value(1).toLongLong());
    }
    MonthGrid::Rows rows;
    addClosingRows(rows, grandTotal);
    rows.applyFrom(m_listaMese, m_closingRow);
}

void ContainerScadenziario::ListaMese_CellAction(int row, int column)
{
    if (!MonthGrid::writeMark(m_listaMese, row, column)) {
        // A purchase deleted meanwhile leaves the list and its total.
        if (appoggioSQLite::recordWasGone())
            RecuperadatidadbElencoMese();
    } else if (column == MonthGrid::ColPaid && MonthGrid::purchaseId(m_listaMese, row)) {
        showClosingRows();
    }
}

bool ContainerScadenziario::ListaMese_HeaderPressed(int column)
{
    Q_UNUSED(column);
    return true;
}

void ContainerScadenziario::BevelButton3_Action()
{
    // Nothing is printed from a file that cannot be read.
    if (!RecuperadatidadbElencoMese())
        return;
    ListboxPrinter printer;
    printer.jobName = QCoreApplication::translate("Marnu", "Amounts due");
    // The code column holds the dates here: a date split over two lines reads as two.
    printer.wholeLineColumns = {MonthGrid::ColCode};
    printer.printColonne(*m_listaMese, true, 4, 10);
}
