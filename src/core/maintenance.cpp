#include "maintenance.h"

#include "database.h"
#include "formatting.h"
#include "messages.h"

#include <QList>

#include <utility>

bool consolidateZones()
{
    using namespace appoggioSQLite;
    // It reads before it writes: as a writer it waits for another program as any write does.
    Transaction transaction(Begin::Writer);
    if (!transaction.isActive()) {
        showLastFailure();
        return false;
    }
    auto rows = select(QStringLiteral("select id, zona from clienti"));
    if (!rows)
        return false;
    // Read everything first: rewriting rows while the select still steps through them is not safe.
    QList<std::pair<qint64, QString>> zones;
    while (rows->next())
        zones.append({rows->value(0).toLongLong(),
                      EstensioniUtili::definisciCodificaCampo(rows->value(1))});
    rows->finish();

    for (const auto &[id, zone] : zones) {
        // In C++ rather than SQL: SQLite's upper() changes only ASCII letters.
        QString cleaned = zone.trimmed().toUpper();
        // A NULL zone is stored back as empty text, not as NULL.
        if (cleaned.isNull())
            cleaned = QStringLiteral("");
        DatabaseRecord record;
        record.setColumn(QStringLiteral("zona"), cleaned);
        if (!updateRecord(QStringLiteral("clienti"), id, record))
            return false;
    }
    if (!transaction.commit())
        return false;
    Messages::show(QStringLiteral("Zone consolidate"));
    return true;
}
