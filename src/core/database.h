// The program's one SQLite connection: its file, the small layer every page runs its SQL
// through (bound values only), and the texts of its failures. The opening at start-up is in
// startupsteps.h.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

// The opening at start-up, for the callers that have always found it here.
#include "startupsteps.h"

struct sqlite3;

namespace appoggioSQLite {

// The test of an unpaid purchase. The index of unpaid purchases is made with this very text:
// SQLite uses a partial index only for a select whose condition reads the same.
inline constexpr char UnpaidCondition[] = "(pagato IS NULL or pagato='0')";

// Name of the database file; empty until the opening sets it.
QString nomedb();
// Full path of the database file in the user's data folder; empty until the opening sets it.
QString dbfile();
// The connection (invalid before the opening).
QSqlDatabase db();
// Points the connection at dbfile without opening it.
void connettidb();
// Options the connection opens with from the next opening on, as QSqlDatabase takes them
// (tests open the file read-only, or wait less for another program's lock).
void setConnectOptions(const QString &options);

// Commits and closes the connection (the application's close).
void closeAtShutdown();

// Whether a failure is shown to the user in a message box.
enum class Report { Show, Quiet };

// Runs a SELECT with bound values; empty on failure (the error text is in lastErrorText()).
// While another program holds the file, the user is told so and to try again, beside it.
// Once a gesture of the user has met a file another program holds or that can no longer be
// changed, the rest of it reads and writes nothing and is told nothing more (gesturefailure.h).
std::optional<QSqlQuery> select(const QString &sql, const QVariantList &values = {},
                                Report report = Report::Show);
// Runs a statement that changes data; false on failure.
bool execute(const QString &sql, const QVariantList &values = {}, Report report = Report::Show);

// Columns of a new row, set by name, in order.
class DatabaseRecord
{
public:
    void setColumn(const QString &name, const QVariant &value);
    const QList<std::pair<QString, QVariant>> &columns() const { return m_columns; }

private:
    QList<std::pair<QString, QVariant>> m_columns;
};

// A record that a new row belongs to (a customer's order row names its customer).
struct Owner
{
    QString table;
    qint64 id = 0;
};

// The select of the id a new row of the table takes when none is given: one above every id the
// table has given and every id that rows of other tables still name, so that the rows a deleted
// record left in the file never pass to a new one. Empty where SQLite's own next id will do.
QString newIdSelect(const QString &table);

// Inserts a row; the new row's id, or empty on failure.
std::optional<qint64> insertRecord(const QString &table, const DatabaseRecord &record,
                                   Report report = Report::Show);
// Inserts a row only while the file holds its owner: one the file no longer holds is a failure
// reported as a record gone (recordWasGone()), and nothing is stored.
std::optional<qint64> insertRecord(const QString &table, const DatabaseRecord &record,
                                   const Owner &owner, Report report = Report::Show);
// Writes many new rows of one table with one prepared insert, inside the caller's writing
// transaction (a month fill). Each row gets an id no row of the table has had, however the file's
// table gives them: by SQLite, or by the program for a table of an earlier file that SQLite cannot
// make give each id once.
class RowWriter
{
public:
    RowWriter(const QString &table, const QStringList &columns);
    Q_DISABLE_COPY_MOVE(RowWriter)

    // False, with the text of the failure in lastErrorText(), when the insert could not be
    // prepared or the next id could not be read.
    bool isReady() const { return m_ready; }
    // Inserts a row, its values in the columns' order; false, with the text the user is told in
    // lastErrorText(), when it failed.
    bool insert(const QVariantList &values);
    // Keeps in the file the highest id given, so that it is not given again once its row is
    // deleted; to be called before the commit. False, with the database's text, when it could not.
    bool finish();

private:
    QString m_table;
    QSqlQuery m_insert;
    std::optional<qint64> m_nextId; // where the program gives the ids
    std::optional<qint64> m_lastGiven;
    bool m_ready = false;
};

// Sets the given columns of the row with this id; false on failure. An update that reaches no
// record (it was deleted meanwhile) is a failure: the user is told it no longer exists. So is one
// of a customer's purchase or standing row while the file no longer holds the customer: he is
// named, and nothing is stored.
bool updateRecord(const QString &table, qint64 id, const DatabaseRecord &record,
                  Report report = Report::Show);
// Sets the given columns of every row of the table that meets condition (its values bound after
// the columns'). A customer's rows (ownerId) change only while the file holds him: otherwise
// nothing is stored and he is reported as a record gone.
bool updateRows(const QString &table, const DatabaseRecord &record, const QString &condition,
                const QVariantList &values, qint64 ownerId, Report report = Report::Show);
// The statement updateRows runs for these columns.
QString updateRowsStatement(const QString &table, const QStringList &columns,
                            const QString &condition);
// True when the file holds the record; otherwise it is reported as a record gone, or the select's
// failure is, and false.
bool requireRecord(const QString &table, qint64 id, Report report = Report::Show);

// Whether the table still holds the row with this id; empty when the select failed.
std::optional<bool> isStored(const QString &table, qint64 id, Report report = Report::Show);

// The database's own text of the last failure.
QString lastErrorText();
// Tells the user the last failure of a caller that reported it quietly: once for the act of the
// user under way where it met a file it cannot use, else in a message box of its own.
void showLastFailure();
// Whether the last failure was a record the file no longer holds: the page then reads its list
// again, since what it shows is gone.
bool recordWasGone();
// Whether it was a record of this table (a customer, where his row was written).
bool recordWasGone(const QString &table);
// What the user is told about a record of the table that the file no longer holds: a product or a
// customer is named as such, anything else is a row.
QString recordGoneText(const QString &table = QString());
// What the user is told when the table has no id left to give a new row: what was not added.
QString idsUsedUpText(const QString &table);
// The database's own text of a failure (Qt's text when the driver gives none).
QString errorText(const QSqlError &error);
// The same of a failed write; while another program holds the file, the user is told so and that
// the change was not saved, beside it. A file that cannot be changed is said in the user's words
// alone.
QString writeErrorText(const QSqlError &error);
// What the user is told at every write refused on a data file opened only to be read, because it
// cannot be changed (or because a later version made it); a file that could be changed until a
// write was refused is said with the change not saved and what to do.
QString readOnlyText();
// Whether SQLite opened the data file for reading only (a file its user may only read).
bool isReadOnly();
// SQLite's own handle of a connection, for what Qt does not offer; null when there is none.
sqlite3 *handleOf(const QSqlDatabase &connection);

// How a transaction begins: a writer takes the file for writing at once, waiting for another
// program as a single write does; a reader that writes later may be refused at once instead.
enum class Begin { Reader, Writer };

// Writes that belong together: everything since the constructor is rolled back unless
// commit() succeeds.
class Transaction
{
public:
    explicit Transaction(Begin begin = Begin::Reader);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    bool isActive() const { return m_active; }
    bool commit(Report report = Report::Show);
    void rollback();

private:
    bool m_active = false;
};

// Values a statement can bind: dates become ISO text so that they sort and read back as dates.
QVariant bindable(const QVariant &value);

} // namespace appoggioSQLite
