// A prepared delivery day: customers, their purchases, and the day list's rows as the labels
// read them (a heading row, the purchase rows, and a total row at the end).
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/database.h"
#include "core/formatting.h"
#include "labels/labelcontent.h"

namespace LabelDay {

inline bool addCustomer(qint64 id, const QString &nome, const QString &indirizzo = QString(),
                        const QString &cap = QString(), const QString &comune = QString(),
                        const QString &prov = QString())
{
    return appoggioSQLite::execute(
        QStringLiteral("insert into clienti (id,nome,indirizzo,cap,comune,prov,zona) "
                       "values (?,?,?,?,?,?,'')"),
        {id, nome, indirizzo, cap, comune, prov});
}

inline bool addPurchase(qint64 customer, const QDate &day, const QString &code,
                        const QString &description, double price = 1.5, double quantity = 2,
                        bool delivered = false, bool paid = false)
{
    return appoggioSQLite::execute(
        QStringLiteral("insert into acquisti (idcli,idprodotto,data,giorno,mese,anno,codice,"
                       "descrizione,prezzo,quantita,totale,consegnato,pagato) "
                       "values (?,0,?,?,?,?,?,?,?,?,?,?,?)"),
        {customer, day.toString(Qt::ISODate), day.day(), day.month(), day.year(), code,
         description, price, quantity, price * quantity, delivered, paid});
}

// The rows of the day as the day list shows them: customers by name, each under a heading
// row, a total row at the end.
inline QList<Labels::ListRow> listRows(const QDate &day)
{
    QList<Labels::ListRow> rows;
    auto query = appoggioSQLite::select(
        QStringLiteral("select a.idcli,a.codice,a.descrizione,a.prezzo,a.quantita,c.nome "
                       "from acquisti a join clienti c on c.id=a.idcli "
                       "where a.giorno=? and a.mese=? and a.anno=? order by c.nome,a.id"),
        {day.day(), day.month(), day.year()});
    if (!query)
        return rows;
    QString last;
    while (query->next()) {
        const QString id = query->value(0).toString();
        if (id != last)
            rows.append({QString(), query->value(5).toString(), QString(), QString(), QString()});
        last = id;
        rows.append({id, query->value(1).toString(), query->value(2).toString(),
                     FormattaNumeri::FormattaEuro(query->value(3).toDouble()),
                     FormattaNumeri::FormattaEuro(query->value(4).toDouble())});
    }
    if (!rows.isEmpty())
        rows.append({QString(), QString(), QStringLiteral("Total"), QString(), QString()});
    return rows;
}

} // namespace LabelDay
