// Every read and write of purchases that a page runs goes through an index: a whole-table read
// grows with the archive (years of purchases) instead of with what the page shows.
#include "controls/listfill.h"
#include "core/database.h"
#include "core/databaseinternal.h"
#include "core/messages.h"
#include "customers/containerclienti.h"
#include "customers/containerscadenziario.h"
#include "customers/monthgrid.h"
#include "deliveries/containercalendariogiorno.h"
#include "labels/labelcontent.h"
#include "standingorders/containercalendario.h"
#include "standingorders/fillquestion.h"
#include "standingorders/monthfill.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace appoggioSQLite;

namespace {

// The names a statement gives the purchases table: its own and any alias after it.
QStringList purchaseNames(const QString &sql)
{
    QStringList names{QStringLiteral("acquisti")};
    static const QRegularExpression alias(
        QStringLiteral("\\bacquisti\\s+(?:as\\s+)?(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    static const QStringList keywords{"where", "join", "on", "order", "group", "limit", "set",
                                      "indexed", "not", "left", "inner", "cross", "natural"};
    auto found = alias.globalMatch(sql);
    while (found.hasNext()) {
        const QString word = found.next().captured(1);
        if (!keywords.contains(word.toLower()))
            names.append(word);
    }
    return names;
}

// Indexes of the purchases table that hold only some rows.
QStringList partialIndexes()
{
    QStringList names;
    QSqlQuery query(db());
    query.exec(QStringLiteral("select name from sqlite_master where type='index' and "
                              "tbl_name='acquisti' and sql like '% where %'"));
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// A line of a plan: its id, the id of the line it stands under, and what it does.
struct PlanLine
{
    int id = 0;
    int parent = 0;
    QString detail;
};

// The plan, every value left unbound (the plan does not depend on them).
std::optional<QList<PlanLine>> planLines(const QString &sql)
{
    QSqlQuery query(db());
    if (!query.prepare(QStringLiteral("explain query plan ") + sql))
        return std::nullopt;
    for (int i = 0; i < sql.count(QLatin1Char('?')); ++i)
        query.bindValue(i, QVariant());
    if (!query.exec())
        return std::nullopt;
    QList<PlanLine> lines;
    while (query.next())
        lines.append({query.value(0).toInt(), query.value(1).toInt(), query.value(3).toString()});
    return lines;
}

// What the plan's lines do.
std::optional<QStringList> plan(const QString &sql)
{
    const std::optional<QList<PlanLine>> lines = planLines(sql);
    if (!lines)
        return std::nullopt;
    QStringList details;
    for (const PlanLine &line : *lines)
        details.append(line.detail);
    return details;
}

// The plan's lines that read every purchase. Walking a partial index reads only the rows it
// holds, which are the rows asked for.
QStringList fullScans(const QString &sql, const QStringList &lines)
{
    const QStringList names = purchaseNames(sql);
    const QStringList partial = partialIndexes();
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)(?: USING (?:COVERING )?INDEX (\\w+))?"));
    QStringList scans;
    for (const QString &detail : lines) {
        const QRegularExpressionMatch match = scan.match(detail);
        if (match.hasMatch() && names.contains(match.captured(1))
            && !partial.contains(match.captured(2)))
            scans.append(detail);
    }
    return scans;
}

// The plan's lines that scan a table once for every row of the statement: a scan under a
// correlated subquery.
std::optional<QStringList> scansPerRow(const QString &sql)
{
    const std::optional<QList<PlanLine>> lines = planLines(sql);
    if (!lines)
        return std::nullopt;
    QHash<int, PlanLine> byId;
    for (const PlanLine &line : *lines)
        byId.insert(line.id, line);
    QStringList scans;
    for (const PlanLine &line : *lines) {
        if (!line.detail.startsWith(QLatin1String("SCAN ")))
            continue;
        for (int up = line.parent; up != 0; up = byId.value(up).parent) {
            if (byId.value(up).detail.startsWith(QLatin1String("CORRELATED "))) {
                scans.append(line.detail);
                break;
            }
        }
    }
    return scans;
}

} // namespace

class TestQueryPlans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pageStatementGoesThroughAnIndex_data();
    void pageStatementGoesThroughAnIndex();
    void unpaidPurchasesAreReadThroughTheUnpaidIndex_data();
    void unpaidPurchasesAreReadThroughTheUnpaidIndex();
    void customerMonthReadsTheCustomersIndex_data();
    void customerMonthReadsTheCustomersIndex();
    void fillQuestionScansNothingPerCustomer();
    void idCheckAtEveryStartReadsByIndex_data();
    void idCheckAtEveryStartReadsByIndex();

private:
    QTemporaryDir m_home;
    QStringList m_shown;
};

void TestQueryPlans::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    Messages::setShowHandler([this](const QString &text) { m_shown.append(text); });
    QVERIFY(openAtStartup());
}

void TestQueryPlans::cleanupTestCase()
{
    closeAtShutdown();
    Messages::setShowHandler({});
    QVERIFY(m_shown.isEmpty());
}

void TestQueryPlans::pageStatementGoesThroughAnIndex_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("readsEveryPurchase");
    auto page = [](const char *name, const QString &sql) {
        QTest::newRow(name) << sql << false;
    };
    page("statement", MonthGrid::monthSelect(MonthGrid::Purchases::UnpaidOnly));
    page("month list", MonthGrid::monthSelect(MonthGrid::Purchases::All));
    page("day list, all zones", ContainerCalendarioGiorno::dayListSelect(true));
    page("day list, one zone", ContainerCalendarioGiorno::dayListSelect(false));
    page("labels", QLatin1String(Labels::DayLinesSql));
    page("month-fill skip test", QLatin1String(MonthFill::SkipTestSql));
    page("month-fill question", QLatin1String(MonthFill::EmptiedMonthsSql));
    page("month-fill question, what a month written before holds",
         QLatin1String(FillQuestion::MonthRowsSql));
    page("Ok all", ContainerCalendario::markWholeMonthStatement(QStringLiteral("consegnato")));
    page("Paid all", ContainerCalendario::markWholeMonthStatement(QStringLiteral("pagato")));
    page("amounts due", ContainerScadenziario::unpaidSelect());
    page("question before deleting a customer", ContainerClienti::unpaidOfCustomerSelect());
    page("new customer's id", newIdSelect(QStringLiteral("clienti")));
    page("year box, newest year", QLatin1String(NewestYearSql));
    page("year box, next year down", QLatin1String(NewestYearBelowSql));
    page("year box, purchase without year", QLatin1String(PurchaseWithoutYearSql));
    // The check itself must see a read of every purchase, through an index or not.
    QTest::newRow("check: years by group by")
        << "select anno from acquisti where id>0 group by anno order by anno desc" << true;
    QTest::newRow("check: unindexed column under an alias")
        << "select p.id from acquisti p where p.codice = ?" << true;
}

void TestQueryPlans::pageStatementGoesThroughAnIndex()
{
    QFETCH(QString, sql);
    QFETCH(bool, readsEveryPurchase);
    const std::optional<QStringList> lines = plan(sql);
    QVERIFY2(lines, qPrintable(sql));
    const QStringList scans = fullScans(sql, *lines);
    if (readsEveryPurchase)
        QVERIFY2(!scans.isEmpty(), qPrintable(sql));
    else
        QVERIFY2(scans.isEmpty(), qPrintable(scans.join(QLatin1String("; "))));
}

void TestQueryPlans::unpaidPurchasesAreReadThroughTheUnpaidIndex_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("read");
    // Rows come in the index's order: no sort of them all after the read.
    QTest::newRow("amounts due") << ContainerScadenziario::unpaidSelect()
                                 << "SCAN acquisti USING INDEX acquisti_non_pagati";
    // What a customer owes: neither every purchase of his years nor every customer's debts.
    QTest::newRow("question before deleting a customer")
        << ContainerClienti::unpaidOfCustomerSelect()
        << "SEARCH acquisti USING INDEX acquisti_cliente_non_pagati (idcli=?)";
}

void TestQueryPlans::unpaidPurchasesAreReadThroughTheUnpaidIndex()
{
    QFETCH(QString, sql);
    QFETCH(QString, read);
    QCOMPARE(plan(sql), QStringList({read}));
}

void TestQueryPlans::customerMonthReadsTheCustomersIndex_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("statement") << MonthGrid::monthSelect(MonthGrid::Purchases::UnpaidOnly);
    QTest::newRow("month list") << MonthGrid::monthSelect(MonthGrid::Purchases::All);
    QTest::newRow("month-fill skip test") << QString::fromLatin1(MonthFill::SkipTestSql);
}

void TestQueryPlans::customerMonthReadsTheCustomersIndex()
{
    // The day index holds the month of every customer: searched by month alone, one customer's
    // thirty rows cost a read of thousands.
    QFETCH(QString, sql);
    const std::optional<QStringList> lines = plan(sql);
    QVERIFY2(lines, qPrintable(sql));
    QVERIFY2(!lines->isEmpty() && lines->first().contains(QLatin1String("(idcli=? AND anno=? AND mese=?)")),
             qPrintable(lines->join(QLatin1String("; "))));
}

// The question before a fill looks at every customer: what it reads for each of them (his default
// week, his month's record and purchases) is found through an index, never by a scan.
void TestQueryPlans::fillQuestionScansNothingPerCustomer()
{
    const QString sql = QString::fromLatin1(MonthFill::EmptiedMonthsSql);
    const std::optional<QStringList> scans = scansPerRow(sql);
    QVERIFY2(scans, qPrintable(sql));
    QVERIFY2(scans->isEmpty(), qPrintable(scans->join(QLatin1String("; "))));
}

void TestQueryPlans::idCheckAtEveryStartReadsByIndex_data()
{
    QTest::addColumn<QString>("table");
    for (const char *table : {"prodotti", "clienti", "giornisettimana", "acquisti"})
        QTest::newRow(table) << QString::fromLatin1(table);
}

// What every start reads to know that no id is given twice: the highest and lowest id each
// column that names a record holds, found in an index, never by reading every row the years
// have left in the file. SQLite names a read of the highest value without an index a search
// too: every table but the one whose highest id is its row number is read through an index.
// SQLite's record of the ids and the program's hold a row a table, the fill record's beginning
// and account one row, its months made again one row a month.
void TestQueryPlans::idCheckAtEveryStartReadsByIndex()
{
    QFETCH(QString, table);
    const QString sql =
        QStringLiteral("SELECT max(m) FROM (%1)").arg(detail::usedIdsUnion(table, true));
    const std::optional<QStringList> lines = plan(sql);
    QVERIFY2(lines, qPrintable(sql));
    static const QRegularExpression read(QStringLiteral("^(?:SCAN|SEARCH) (\\w+)"));
    const QStringList small{"sqlite_sequence", "idassegnati", "iniziomesiriempiti",
                            "contomesiriempiti", "mesiprimadelregistro"};
    QStringList whole;
    for (const QString &line : *lines) {
        const QRegularExpressionMatch match = read.match(line);
        const QString name = match.captured(1);
        if (match.hasMatch() && name != table && !small.contains(name)
            && !line.contains(QLatin1String(" INDEX ")))
            whole.append(line);
    }
    QVERIFY2(whole.isEmpty(), qPrintable(whole.join(QLatin1String("; "))));
}

QTEST_MAIN(TestQueryPlans)
#include "tst_queryplans.moc"
