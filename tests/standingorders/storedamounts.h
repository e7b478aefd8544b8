// Price, quantity and total of a default-week row as files hold them: numbers, and the texts an
// older form stored as typed. SQLite keeps a text as text only where it is no plain number, so
// each text row carries something (a comma, a non-breaking space) that keeps it so.
#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QtTest>

#include "core/database.h"

namespace StoredAmounts {

// The columns of a _data table: the three values as bound, SQLite's type of each as stored,
// and the three amounts they read as.
inline void addRows()
{
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QList<double>>("read");

    const QString nbsp(QChar(0xa0));
    QTest::newRow("numbers") << QVariantList{0.8, 3.0, 2.4} << "real" << QList<double>{0.8, 3, 2.4};
    QTest::newRow("comma texts") << QVariantList{"0,80", "3,00", "2,40"} << "text"
                                 << QList<double>{0.8, 3, 2.4};
    QTest::newRow("comma texts in blanks") << QVariantList{" 1,25 ", " 2,0", "2,50 "} << "text"
                                           << QList<double>{1.25, 2, 2.5};
    QTest::newRow("point texts by a non-breaking space")
        << QVariantList{nbsp + "0.80", nbsp + "3", "2.40" + nbsp} << "text"
        << QList<double>{0.8, 3, 2.4};
    QTest::newRow("missing") << QVariantList{QVariant(), QVariant(), QVariant()} << "null"
                             << QList<double>{0, 0, 0};
    QTest::newRow("texts that are no amount") << QVariantList{"abc", "", "1.234,50"} << "text"
                                              << QList<double>{0, 0, 0};
}

// Stores the row's values into the default-week row id; false unless each is stored with the
// type the row names.
inline bool store(qint64 id, const QVariantList &stored, const QString &storedType)
{
    if (!appoggioSQLite::execute(
            QStringLiteral("update giornisettimana set prezzo=?, quantita=?, totale=? where id=?"),
            {stored.at(0), stored.at(1), stored.at(2), id}, appoggioSQLite::Report::Quiet))
        return false;
    QSqlQuery types(appoggioSQLite::db());
    types.prepare(QStringLiteral(
        "select typeof(prezzo), typeof(quantita), typeof(totale) from giornisettimana where id=?"));
    types.addBindValue(id);
    if (!types.exec() || !types.next())
        return false;
    for (int i = 0; i < 3; ++i) {
        if (types.value(i).toString() != storedType)
            return false;
    }
    return true;
}

// How many rows of table that match where hold the amounts read, each stored as a number.
inline int countCopies(const QString &table, const QString &where, const QList<double> &read)
{
    QSqlQuery query(appoggioSQLite::db());
    query.prepare(QStringLiteral("select count(*) from %1 where %2 and typeof(prezzo)='real' "
                                 "and typeof(quantita)='real' and typeof(totale)='real' "
                                 "and prezzo=? and quantita=? and totale=?")
                      .arg(table, where));
    for (const double value : read)
        query.addBindValue(value);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace StoredAmounts
