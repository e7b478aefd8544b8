// Consolidating the customers' zones.
#include "core/database.h"
#include "core/maintenance.h"
#include "core/messages.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Each test function, and each row of a data-driven one, runs against a database opened in init
// and closed in cleanup, and every text passed to the Messages show handler is recorded in
// m_shown.
class TestMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void zonesAreTrimmedAndUpperCased_data();
    void zonesAreTrimmedAndUpperCased();
    void noCustomersStillConfirms();
    void failedSelectShowsDatabaseTextOnly();
    void failedUpdateChangesNothing();

private:
    void addCustomer(const QVariant &zone);
    QVariantList zones() const;

    QTemporaryDir m_home;
    QStringList m_shown;
};

void TestMaintenance::init()
{
    QVERIFY(m_home.isValid());
    // The subfolder name joins function and row, e.g. zonesAreTrimmedAndUpperCased-already clean;
    // for a function without data the tag part is empty, as in noCustomersStillConfirms-.
    const QString name = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('-')
                         + QString::fromLatin1(QTest::currentDataTag());
    qputenv("XDG_DATA_HOME", QDir(m_home.path()).filePath(name).toUtf8());
    m_shown.clear();
    // The lambda keeps this; cleanup installs an empty handler so the captured pointer is not kept
    // past the test.
    Messages::setShowHandler([this](const QString &text) { m_shown.append(text); });
    QVERIFY(appoggioSQLite::openAtStartup());
}

void TestMaintenance::cleanup()
{
    appoggioSQLite::closeAtShutdown();
    Messages::setShowHandler({});
}

// QVERIFY inside a helper returns only from the helper: a failed insert marks the test failed, but
// the caller goes on.
void TestMaintenance::addCustomer(const QVariant &zone)
{
    appoggioSQLite::DatabaseRecord record;
    record.setColumn(QStringLiteral("nome"), QStringLiteral("cliente"));
    record.setColumn(QStringLiteral("zona"), zone);
    QVERIFY(appoggioSQLite::insertRecord(QStringLiteral("clienti"), record));
}

QVariantList TestMaintenance::zones() const
{
    QVariantList result;
    QSqlQuery query(appoggioSQLite::db());
    // Ordered by id so the list lines up with the order of the addCustomer calls; a failed query
    // yields an empty list, which the size comparison then catches.
    if (!query.exec(QStringLiteral("select zona from clienti order by id")))
        return result;
    while (query.next())
        result.append(query.value(0));
    return result;
}

void TestMaintenance::zonesAreTrimmedAndUpperCased_data()
{
    QTest::addColumn<QVariantList>("before");
    QTest::addColumn<QStringList>("after");

    // A QVariant of type QString with no value stands for SQL NULL; its expected result is empty
    // text, checked as non-NULL in the test.
    QTest::newRow("spaces, case and NULL")
        << QVariantList{QStringLiteral(" nord "), QStringLiteral("Nord"),
                        QVariant(QMetaType(QMetaType::QString)), QStringLiteral("sud")}
        << QStringList{QStringLiteral("NORD"), QStringLiteral("NORD"), QString(),
                       QStringLiteral("SUD")};
    // Tab and newline are trimmed like spaces, and upper-casing must reach accented letters such
    // as à and ù.
    QTest::newRow("accented letters, not only ASCII")
        << QVariantList{QStringLiteral("\tcittà vecchia\n"), QStringLiteral("Perù")}
        << QStringList{QStringLiteral("CITTÀ VECCHIA"), QStringLiteral("PERÙ")};
    QTest::newRow("already clean") << QVariantList{QStringLiteral("EST")}
                                   << QStringList{QStringLiteral("EST")};
}

void TestMaintenance::zonesAreTrimmedAndUpperCased()
{
    QFETCH(QVariantList, before);
    QFETCH(QStringList, after);
    for (const QVariant &zone : before)
        addCustomer(zone);

    QVERIFY(consolidateZones());

    const QVariantList stored = zones();
    QCOMPARE(stored.size(), after.size());
    for (int i = 0; i < after.size(); ++i) {
        QVERIFY2(!stored.at(i).isNull(), "a NULL zone is rewritten as empty text");
        QCOMPARE(stored.at(i).toString(), after.at(i));
    }
    // Exactly one confirmation per successful run.
    QCOMPARE(m_shown, QStringList{QStringLiteral("Zone consolidate")});
}

void TestMaintenance::noCustomersStillConfirms()
{
    // Even with no rows, the run succeeds and confirms once.
    QVERIFY(consolidateZones());
    QCOMPARE(m_shown, QStringList{QStringLiteral("Zone consolidate")});
}

void TestMaintenance::failedSelectShowsDatabaseTextOnly()
{
    QSqlQuery drop(appoggioSQLite::db());
    // With the table gone, the run's select fails.
    QVERIFY(drop.exec(QStringLiteral("DROP TABLE clienti")));

    QVERIFY(!consolidateZones());

    QCOMPARE(m_shown.size(), 1);
    // The shown text must be the database's own, here SQLite's no such table error, and nothing
    // else.
    QVERIFY2(m_shown.first().contains(QLatin1String("no such table")), qPrintable(m_shown.first()));
    // transaction() succeeds here only if the failed run left none open; the rollback ends the one
    // just started.
    QVERIFY2(appoggioSQLite::db().transaction(), "the failed run left no transaction open");
    appoggioSQLite::db().rollback();
}

void TestMaintenance::failedUpdateChangesNothing()
{
    addCustomer(QStringLiteral(" nord "));
    addCustomer(QStringLiteral("sud"));
    // The second row refuses to be rewritten, after the first one has been.
    QSqlQuery trigger(appoggioSQLite::db());
    QVERIFY(trigger.exec(QStringLiteral(
        "CREATE TRIGGER blocca BEFORE UPDATE ON clienti WHEN old.zona = 'sud' "
        "BEGIN SELECT RAISE(ABORT, 'zona bloccata'); END")));

    // The run must fail as a whole: the first row's rewrite is undone, both zones keep their
    // original text, and the only message shown is the trigger's RAISE text.
    QVERIFY(!consolidateZones());

    QCOMPARE(m_shown, QStringList{QStringLiteral("zona bloccata")});
    QCOMPARE(zones(), (QVariantList{QStringLiteral(" nord "), QStringLiteral("sud")}));
}

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
