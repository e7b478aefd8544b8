#include "containerscadenziario.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>

#include "controls/listbase.h"
#include "controls/pagewidgets.h"
#include "core/anchorlayout.h"
#include "core/database.h"
#include "core/formatting.h"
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
    QFont listFont = m_listaMese->font();
    listFont.setPointSize(10);
    m_listaMese->setFont(listFont);
    m_listaMese->setColumnCount(MonthGrid::ColumnCount);
    m_listaMese->setColumnWidths(MonthGrid::columnWidths());
    m_listaMese->setHeadings(Lingua::kProdottiTableHead());
    m_listaMese->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listaMese->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_listaMese, QRect(28, 14, 562, 534), A::AllEdges);

    m_bevelButton3 = makePushButton(this, QStringLiteral("BevelButton3"), Lingua::kStampa());
    layout->addWidget(m_bevelButton3, QRect(530, 560, 60, 20), A::Right | A::Bottom);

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

void ContainerScadenziario::RecuperadatidadbElencoMese()
{
    std::optional<QSqlQuery> customers =
        appoggioSQLite::select(QStringLiteral("select nome,id from clienti order by nome, id"));
    if (!customers) {
        m_listaMese->DeleteAllRows();
        emit elencoMeseRecuperato();
        return;
    }

    // One select for every unpaid purchase, put under its customer here; within a customer the
    // rows keep the order of the select (by date, then as stored).
    QHash<qint64, QList<MonthGrid::Purchase>> unpaid;
    qsizetype purchaseCount = 0;
    std::optional<QSqlQuery> records = appoggioSQLite::select(unpaidSelect());
    if (records) {
        ShortDates dates;
        while (records->next()) {
            MonthGrid::Purchase p;
            p.firstCell = dates.text(records->value(0));
            p.description = EstensioniUtili::definisciCodificaCampo(records->value(1));
            p.price = records->value(2).toDouble();
            p.quantity = records->value(3).toDouble();
            p.total = records->value(4).toDouble();
            p.delivered = records->value(5).toBool();
            p.paid = records->value(6).toBool();
            p.id = EstensioniUtili::definisciCodificaCampo(records->value(7));
            unpaid[records->value(8).toLongLong()].append(std::move(p));
            ++purchaseCount;
        }
    }

    MonthGrid::Rows rows;
    // Purchases, a heading and a blank row a customer who has any, the closing rows.
    rows.reserve(purchaseCount + 2 * unpaid.size() + 3);
    double grandTotal = 0;
    while (customers->next()) {
        const auto found = unpaid.constFind(customers->value(1).toLongLong());
        if (found != unpaid.constEnd() && !customers->value(1).isNull()) {
            rows.addHeading(EstensioniUtili::definisciCodificaCampo(customers->value(0)));
            for (const MonthGrid::Purchase &p : found.value()) {
                rows.addPurchase(p);
                grandTotal += p.total;
            }
        }
        rows.addBlank();
    }
    if (grandTotal > 0) {
        rows.addSeparatorAndTotal(grandTotal, QString());
        rows.addHeading(Lingua::kTotaleNonComprendeServizioMese());
    }
    rows.applyTo(m_listaMese);
    emit elencoMeseRecuperato();
}

void ContainerScadenziario::ListaMese_CellAction(int row, int column)
{
    MonthGrid::writeMark(m_listaMese, row, column);
}

bool ContainerScadenziario::ListaMese_HeaderPressed(int column)
{
    Q_UNUSED(column);
    return true;
}

void ContainerScadenziario::BevelButton3_Action()
{
    ListboxPrinter printer;
    printer.printColonne(*m_listaMese, true, 4, 10);
}
