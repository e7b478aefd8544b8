// A fresh database in a temporary folder holding a small product catalogue.
#pragma once

#include <QDir>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include "../databasefile.h"
#include "controls/listbase.h"
#include "core/database.h"

#include <memory>

struct SeededProduct
{
    const char *codice;
    const char *descrizione;
    double prezzo;
};

// Ids 1 .. 12 in this order.
inline const SeededProduct SeededCatalogue[] = {
    {"XAB1", "Pane comune", 2.5},
    {"F02", "Torta abbondante", 3.0},
    {"AB3", "Ciambella ab", 4.0},
    {"T04", "Torta O'Neill", 12.0},
    {"S05", "Sconto 50%", 1.0},
    {"S06", "Sconto 500", 1.0},
    {"M07", "Miele a&b", 5.0},
    {"M08", "Miele a b", 5.0},
    {"C09", "Dolce abc", 6.0},
    {"C10", "Dolce adc", 6.0},
    {"K11", "Biscotti 1234", 1234.5},
    {"W12", "Pan\\dolce", 7.0},
};

class CatalogueHome
{
public:
    // Opens the program's database in a new folder; seeded adds the catalogue above.
    bool open(bool seeded = true)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return false;
        qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toLocal8Bit());
        if (!appoggioSQLite::openAtStartup())
            return false;
        if (!seeded)
            return true;
        for (const SeededProduct &p : SeededCatalogue) {
            if (!appoggioSQLite::execute(
                    QStringLiteral("insert into prodotti (codice,descrizione,prezzo) values (?,?,?)"),
                    {QString::fromUtf8(p.codice), QString::fromUtf8(p.descrizione), p.prezzo}))
                return false;
        }
        return true;
    }

    // Opens a file as the version before this one left it: the catalogue above and the rows the
    // statements write, met by this version's first start.
    bool openEarlierFile(const QStringList &statements)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        const QString folder = m_dir->filePath(QStringLiteral("data"));
        if (!m_dir->isValid() || !QDir().mkpath(folder))
            return false;
        qputenv("XDG_DATA_HOME", folder.toLocal8Bit());
        const auto quoted = [](const char *text) {
            return QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''"));
        };
        QStringList file = DatabaseFile::NewFileTables;
        for (const SeededProduct &p : SeededCatalogue) {
            file.append(QStringLiteral("insert into prodotti (codice,descrizione,prezzo) values "
                                       "('%1','%2',%3)")
                            .arg(quoted(p.codice), quoted(p.descrizione))
                            .arg(p.prezzo));
        }
        DatabaseFile::runOnFile(QDir(folder).filePath(QStringLiteral("marnu_db.sdb")),
                                file + statements);
        return appoggioSQLite::openAtStartup();
    }

    // Ends the run and starts the program again on the same file.
    bool restart()
    {
        appoggioSQLite::closeAtShutdown();
        return appoggioSQLite::openAtStartup();
    }

    void close()
    {
        appoggioSQLite::closeAtShutdown();
        m_dir.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs a statement of the test's own (breaking the table on purpose and the like).
inline bool runSql(const QString &sql)
{
    QSqlQuery query(appoggioSQLite::db());
    return query.exec(sql);
}

// The texts of one column of the list, top to bottom.
inline QStringList listColumn(const ListBase *list, int column)
{
    QStringList cells;
    for (int row = 0; row < list->ListCount(); ++row)
        cells.append(list->Cell(row, column));
    return cells;
}
