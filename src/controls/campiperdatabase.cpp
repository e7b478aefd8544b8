/*
 * Binds entry fields to table columns through their objectName and moves data between a page's
 * fields and one database row. boundFields finds every such field beneath the page. Loading
 * selects the row by id and sets each field from the column of its name. Saving builds a record
 * from the field texts, turning the listed number columns into numbers and stopping at the first
 * one that cannot be read.
 */
#include "campiperdatabase.h"

#include "core/formatting.h"

#include <QSqlRecord>

CampiPerDataBase::CampiPerDataBase(const QString &column, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(column);
}

namespace CampiPerDataBaseForm {

QList<CampiPerDataBase *> boundFields(const QWidget *page)
{
    return page->findChildren<CampiPerDataBase *>();
}

void clearBoundFields(const QWidget *page)
{
    for (CampiPerDataBase *field : boundFields(page))
        field->clear();
}

std::optional<QSqlRecord> loadBoundFields(const QWidget *page, const QString &table, qint64 id,
                                          bool *gone)
{
    if (gone)
        *gone = false;
    std::optional<QSqlQuery> records = appoggioSQLite::select(
        QLatin1String("select * from ") + table + QLatin1String(" where id=?"), {id});
    if (!records)
        return std::nullopt;
    // A select that worked but found no row is told apart from a failed select only through gone;
    // in both cases the fields keep their old text.
    if (!records->next()) {
        if (gone)
            *gone = true;
        return std::nullopt;
    }
    const QSqlRecord record = records->record();
    for (CampiPerDataBase *field : boundFields(page))
        field->setText(EstensioniUtili::definisciCodificaCampo(record.value(field->objectName())));
    return record;
}

std::optional<appoggioSQLite::DatabaseRecord>
recordFromBoundFields(const QWidget *page, const QStringList &numberColumns,
                      CampiPerDataBase **unreadable)
{
    appoggioSQLite::DatabaseRecord result;
    for (CampiPerDataBase *field : boundFields(page)) {
        const QString column = field->objectName();
        if (!numberColumns.contains(column)) {
            result.setColumn(column, field->text());
            continue;
        }
        const std::optional<double> number = Marnu::parseMoney(field->text());
        // One unreadable number ends the whole record, so a partial record is never returned; the
        // field reported is the first such one in control order.
        if (!number) {
            if (unreadable)
                *unreadable = field;
            return std::nullopt;
        }
        result.setColumn(column, *number);
    }
    return result;
}

} // namespace CampiPerDataBaseForm
