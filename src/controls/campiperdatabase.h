// Entry fields bound to a database column by their objectName, and the loops that clear, load
// and save every such field of a page without naming any of them.
#pragma once

#include "core/database.h"

#include <QLineEdit>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

// A single-line entry field whose objectName is the column it edits in its page's table.
class CampiPerDataBase : public QLineEdit
{
    Q_OBJECT

public:
    explicit CampiPerDataBase(const QString &column, QWidget *parent = nullptr);
};

namespace CampiPerDataBaseForm {

// The page's bound fields, in the order of its controls.
QList<CampiPerDataBase *> boundFields(const QWidget *page);

// Empties every bound field of the page.
void clearBoundFields(const QWidget *page);

// Selects the row of table with this id and sets each bound field to the field text of its
// column, all from the one record read, which is returned for the page's other controls. Empty
// when the select failed (the database's text is shown) or no row has that id (then *gone is
// set, and nothing shown); the fields are then left as they were.
std::optional<QSqlRecord> loadBoundFields(const QWidget *page, const QString &table, qint64 id,
                                          bool *gone = nullptr);

// A record with each bound field's text under its column; the columns in numberColumns are read
// as money or quantity text in the user's locale and stored as numbers. Empty when one of them
// cannot be read: its field is put in *unreadable, and nothing may be stored.
std::optional<appoggioSQLite::DatabaseRecord>
recordFromBoundFields(const QWidget *page, const QStringList &numberColumns = {},
                      CampiPerDataBase **unreadable = nullptr);

} // namespace CampiPerDataBaseForm
