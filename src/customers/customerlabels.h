// A customer named so that he cannot be taken for another: his name, with his address beside it,
// and his town too where another customer of that name lives at the same address.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace CustomerLabels {

struct Customer
{
    qint64 id = 0;
    QString name;
    QString address;
    QString town;
};

// How each of customers is named, by id: "Rossi Mario (Via Roma 1)", "Rossi Mario (Via Roma 1,
// Milano)"; a customer without address and town keeps his name alone.
QHash<qint64, QString> make(const QList<Customer> &customers);

// The same for every customer of the file; empty, with the database's text in lastErrorText(),
// when they could not be read.
std::optional<QHash<qint64, QString>> read();

} // namespace CustomerLabels
