// Filling list boxes and popup menus straight from a query, and the next free id of a table.
#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>

class ListBase;
class QComboBox;

namespace appoggioSQLite {

// "select " + fields + " from " + table, with " where " + condition when there is one.
QString selectStatement(const QString &fields, const QString &table, const QString &condition);

// Runs the select (values bind to the ?s of condition) and replaces the list's rows by one row a
// record. No record empties the list; a failed select shows the database's text and leaves the
// list as it was. No row is selected afterwards.
void RiempiElenchi(const QString &fields, const QString &table, const QString &condition,
                   ListBase *list, const QVariantList &values = {});

// The same select into a popup menu or combo box, filled with its signals blocked and no item
// selected. With two or more fields each row also carries the second field as its tag
// (Qt::UserRole, a 64-bit integer).
void RiempiElenchiPopup(const QString &fields, const QString &table, const QString &condition,
                        QComboBox *menu, const QVariantList &values = {});

// The probes of RiempiMenuAnni, each one search of the index on the year.
inline constexpr const char *NewestYearSql = "select max(anno) from acquisti where id>0";
inline constexpr const char *NewestYearBelowSql =
    "select max(anno) from acquisti where anno<? and id>0";
inline constexpr const char *PurchaseWithoutYearSql =
    "select 1 from acquisti where anno is null and id>0 limit 1";

// Fills a year box as RiempiElenchiPopup("anno", "acquisti",
// "id>0 group by anno order by anno desc", menu) would, with one probe a year instead of a read
// of every purchase.
void RiempiMenuAnni(QComboBox *menu);
// RiempiMenuAnni again, keeping the year the box shows, chosen or typed (or none), with no change
// signalled: the caller reads its rows anyway.
void refreshYearItems(QComboBox *menu);

// Replaces the list's rows by the records of an open query, starting at its current record (or
// at its first when it stands before it); field k goes to column k - 1, hidden columns included.
// A query with no record left leaves the list alone. Doubles become money text (a price or a
// quantity, `prezzo` or `quantita`, with its third decimal), dates (columns declared `date`) the
// short date text with the stored text kept as the cell's tag, anything else field text.
void popolalista(QSqlQuery &records, ListBase *list);

// A cell of a list's row and the stored field it shows.
struct StoredCell
{
    int column = 0;
    QString field;
    // As the list's fill shows it.
    enum class Shown { Text, Money, PriceOrQuantity };
    Shown shown = Shown::Text;
};

// Puts into one row of list the fields of the record id of table, as the file holds them: what a
// row shows after a typed value was refused or could not be written. The read reports nothing,
// as the refusal or the failed write has been; when it fails, or no record has the id, the row
// is left as it is and the result is false.
bool showStoredRow(ListBase *list, int row, const QString &table, qint64 id,
                   const QList<StoredCell> &cells);

// The row of a list whose hidden id cell (the column after the shown ones) holds id; -1 when no
// row does, or id is empty.
int rowOfId(const ListBase *list, const QString &id);

// After a refill of a list whose hidden id cell names records of table: chosenId is cleared when
// the file no longer holds its record (not when the select fails), and its row, if the list
// shows one, is selected again. True when the row is selected.
bool selectStoredRowAgain(ListBase *list, const QString &table, QString &chosenId);

// Replaces the menu's rows by the first field of each record.
void popolalistapopupNoID(QSqlQuery &records, QComboBox *menu);
// As popolalistapopupNoID, and each row's tag is the second field as a 64-bit integer.
void popolalistapopupConID(QSqlQuery &records, QComboBox *menu);

// The column's highest value plus one as decimal text ("1" on an empty table); empty when the
// select failed or the column holds the highest number there is (nothing is shown; the text is
// in lastErrorText()).
std::optional<QString> GetLastID(const QString &column, const QString &table);

} // namespace appoggioSQLite
