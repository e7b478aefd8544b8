/*
 * Gives each customer a label that tells apart customers with the same name. read() takes id,
 * name, address and town from the customers table and passes them to make(). make() counts
 * customers per case-folded, space-simplified name-and-address key, then adds the address beside
 * the name, and also the town where that key is shared. A failed select gives nullopt.
 */
#include "customerlabels.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "core/database.h"
#include "core/formatting.h"

namespace CustomerLabels {
namespace {

const char *const CustomersSql = "select id,nome,indirizzo,comune from clienti";

// Spaces around a word or a capital letter do not make another name or another street.
QString compared(const QString &text)
{
    return text.simplified().toCaseFolded();
}

QString key(const Customer &customer)
{
    // simplified() turns any line feed into a space, so the separator never matches text: name "A
    // B" at address "C" never shares a key with name "A" at "B C".
    return compared(customer.name) + QLatin1Char('\n') + compared(customer.address);
}

} // namespace

QHash<qint64, QString> make(const QList<Customer> &customers)
{
    QHash<QString, int> living; // customers of one name at one address
    for (const Customer &customer : customers)
        ++living[key(customer)];
    QHash<qint64, QString> labels;
    for (const Customer &customer : customers) {
        QStringList beside;
        if (!customer.address.trimmed().isEmpty())
            beside.append(customer.address.simplified());
        // Rossi Mario at "Via Roma 1" and at "via roma  1" share one key, count 2, so each label
        // gets its town: "Rossi Mario (Via Roma 1, Milano)".
        if (living.value(key(customer)) > 1 && !customer.town.trimmed().isEmpty())
            beside.append(customer.town.simplified());
        labels.insert(customer.id, beside.isEmpty()
                                       ? customer.name
                                       : QStringLiteral("%1 (%2)").arg(
                                           customer.name, beside.join(QStringLiteral(", "))));
    }
    return labels;
}

std::optional<QHash<qint64, QString>> read()
{
    std::optional<QSqlQuery> found = appoggioSQLite::select(QString::fromLatin1(CustomersSql), {},
                                                            appoggioSQLite::Report::Quiet);
    if (!found)
        return std::nullopt;
    QList<Customer> customers;
    while (found->next()) {
        const auto text = [&found](int column) {
            return EstensioniUtili::definisciCodificaCampo(found->value(column));
        };
        // The fields follow the select's columns in order: id, name, address, town.
        customers.append({found->value(0).toLongLong(), text(1), text(2), text(3)});
    }
    return make(customers);
}

} // namespace CustomerLabels
