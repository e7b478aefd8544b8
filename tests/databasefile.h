// The database file as the tests build it outside the program: the tables a first start makes,
// and statements run on a file through a connection of the test's own.
#pragma once

#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest>

#include <chrono>
#include <thread>

namespace DatabaseFile {

// The message of a start-up that cannot connect to the file; the program then ends.
inline const QString ConnectionFailed = QStringLiteral(
    "Attenzione! Errore di connessione al database! Se il problema persiste contattare "
    "l'assistenza tecnica!");

// The tables a first start makes, in their order, as SQLite keeps them (SQLite adds its own
// sqlite_sequence, where it keeps the highest id each has given).
inline const QStringList NewFileTables = {
    "CREATE TABLE prodotti (id integer PRIMARY KEY AUTOINCREMENT, codice text, descrizione text, prezzo double)",
    "CREATE TABLE clienti (id integer PRIMARY KEY AUTOINCREMENT, nome text, indirizzo text, cap varchar, comune varchar, prov varchar, tel varchar, note text, zona varchar, costoservizio double)",
    "CREATE TABLE giornisettimana (id integer PRIMARY KEY AUTOINCREMENT, idcliente integer, idprodotto integer, giornosett integer, codice text, descrizione text, prezzo double, quantita double, totale double)",
    "CREATE TABLE acquisti (id integer PRIMARY KEY AUTOINCREMENT, idcli integer, idprodotto integer, data date, giorno integer, mese integer, anno integer, codice text, descrizione text, prezzo double, quantita double, totale double, consegnato boolean, pagato boolean)",
};

// The tables a start of this version adds after those: which customer's month the fill wrote,
// the purchases the file held when it began that record, the months that held purchases when
// this version first opened the file, the record's account of its rows and customers, the months
// that held purchases before the record began and who had a default week then.
inline const QString FilledMonthsTable = QStringLiteral(
    "CREATE TABLE mesiriempiti (anno integer, mese integer, idcli integer, "
    "PRIMARY KEY (anno, mese, idcli))");
inline const QString RecordBeginningTable =
    QStringLiteral("CREATE TABLE iniziomesiriempiti (ultimoacquisto integer)");
inline const QString MonthsWrittenBeforeTable = QStringLiteral(
    "CREATE TABLE mesiscrittiprima (anno integer, mese integer, idcli integer, "
    "PRIMARY KEY (anno, mese, idcli))");
inline const QString RecordAccountTable = QStringLiteral(
    "CREATE TABLE contomesiriempiti (ultimoacquisto integer, ultimocliente integer, "
    "riempiti integer, scrittiprima integer)");
inline const QString MonthsBeforeRecordTable = QStringLiteral(
    "CREATE TABLE mesiprimadelregistro (anno integer, mese integer, clientirifatto integer, "
    "PRIMARY KEY (anno, mese))");
inline const QString CustomersWithWeekTable =
    QStringLiteral("CREATE TABLE clienticonsettimana (idcli integer UNIQUE)");
inline const QStringList FillRecordTables = {FilledMonthsTable,       RecordBeginningTable,
                                             MonthsWrittenBeforeTable, RecordAccountTable,
                                             MonthsBeforeRecordTable, CustomersWithWeekTable};

// And, after those, the program's own record of the highest id it has given of each table.
inline const QString IdsGivenTable =
    QStringLiteral("CREATE TABLE idassegnati (tabella text PRIMARY KEY, ultimo integer)");

// The tables as earlier versions made them, whose ids SQLite could give again.
inline const QStringList OldFileTables = {
    "CREATE TABLE prodotti (id integer, codice text, descrizione text, prezzo double, PRIMARY KEY(id))",
    "CREATE TABLE clienti (id integer, nome text, indirizzo text, cap varchar, comune varchar, prov varchar, tel varchar, note text, zona varchar, costoservizio double, PRIMARY KEY(id))",
    "CREATE TABLE giornisettimana (id integer, idcliente integer, idprodotto integer, giornosett integer, codice text, descrizione text, prezzo double, quantita double, totale double, PRIMARY KEY(id))",
    "CREATE TABLE acquisti (id integer, idcli integer, idprodotto integer, data date, giorno integer, mese integer, anno integer, codice text, descrizione text, prezzo double, quantita double, totale double, consegnato boolean, pagato boolean, PRIMARY KEY(id))",
};

// Runs statements on the file at path through a connection of its own.
inline void runOnFile(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                       QStringLiteral("other"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        for (const QString &sql : statements)
            QVERIFY2(QSqlQuery(other).exec(sql), qPrintable(sql));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

// Another program's hold on the file, played by a connection of the test's own.
class FileLock
{
public:
    FileLock() = default;
    ~FileLock() { release(); }
    Q_DISABLE_COPY_MOVE(FileLock)

    // begin: "BEGIN IMMEDIATE" keeps others from writing, "BEGIN EXCLUSIVE" from reading too.
    bool take(const QString &path, const QString &begin)
    {
        QSqlDatabase locker =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(Connection));
        locker.setDatabaseName(path);
        return locker.open() && QSqlQuery(locker).exec(begin);
    }
    // Runs a statement inside the hold (a read, a write, the commit).
    bool run(const QString &sql)
    {
        return QSqlDatabase::contains(QLatin1String(Connection))
            && QSqlQuery(QSqlDatabase::database(QLatin1String(Connection))).exec(sql);
    }
    void release()
    {
        if (!QSqlDatabase::contains(QLatin1String(Connection)))
            return;
        {
            QSqlDatabase locker = QSqlDatabase::database(QLatin1String(Connection));
            QSqlQuery(locker).exec(QStringLiteral("ROLLBACK"));
            locker.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(Connection));
    }

private:
    static constexpr char Connection[] = "locker";
};

// Another program's hold on the file for a moment, taken and let go by a thread of its own:
// while the program waits for the file its events stop, so no timer of its could end the hold.
class BriefHold
{
public:
    // begin: the statements that take the hold ("BEGIN IMMEDIATE" keeps others from writing);
    // end: the one that ends it ("COMMIT" saves what the statements wrote).
    BriefHold(const QString &path, const QStringList &begin, std::chrono::milliseconds length,
              const QString &end = QStringLiteral("ROLLBACK"))
        : m_thread([this, path, begin, length, end] { hold(path, begin, length, end); })
    {
    }
    ~BriefHold() { finish(); }
    Q_DISABLE_COPY_MOVE(BriefHold)

    // Waits until the hold is taken; false when it could not be.
    bool taken()
    {
        m_ready.acquire();
        return m_taken;
    }
    // Waits until the hold has ended; whether its end statement went through.
    bool finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_ended;
    }

private:
    void hold(const QString &path, const QStringList &begin, std::chrono::milliseconds length,
              const QString &end)
    {
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                           QLatin1String(Connection));
            other.setDatabaseName(path);
            bool held = other.open();
            for (const QString &sql : begin)
                held = held && QSqlQuery(other).exec(sql);
            m_taken = held;
            m_ready.release();
            std::this_thread::sleep_for(length);
            m_ended = QSqlQuery(other).exec(end);
            other.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(Connection));
    }

    static constexpr char Connection[] = "brief hold";
    QSemaphore m_ready;
    bool m_taken = false;
    bool m_ended = false;
    std::thread m_thread;
};

} // namespace DatabaseFile
