// A small customer register for a fresh test database.
#pragma once

#include <QString>
#include <QtTest>

#include "../controls/testdatabase.h"
#include "controls/listbase.h"
#include "core/database.h"

struct SeededCustomer
{
    const char *nome;
    const char *indirizzo;
    const char *cap;
    const char *comune;
    const char *prov;
    const char *tel;
    const char *note;
    const char *zona;
    double costoservizio;
};

// Ids 1 .. 8 in this order; id 9 is a customer of an older file with NULL in every text column
// but its name.
inline const SeededCustomer SeededRegister[] = {
    {"Rossi Mario", "Via Roma 1", "20100", "Milano", "MI", "02 999777", "Suonare due volte", "NORD", 12.5},
    {"Bianchi Anna", "Corso Italia 5", "10100", "Torino", "TO", "011555", "", "NORD-EST", 0},
    {"D'Angelo Luca", "Via dell'Orto 3", "00100", "Roma", "RM", "06", "", "SUD", 20},
    {"Sconto 50% Srl", "Piazza Duomo", "20121", "Milano", "MI", "", "", "CENTRO", 0},
    {"Verdi & Figli", "Via Po 7", "80100", "Napoli", "NA", "081", "", "SUD", 0},
    {"Casa abc", "Via Nuova", "70100", "Bari", "BA", "", "", "SUD", 0},
    {"Casa adc", "Via Vecchia", "70100", "Bari", "BA", "", "", "NORD", 0},
    {"Pan\\dolce", "Via Forni", "16100", "Genova", "GE", "", "", "NORD", 0},
};
inline const char *const NullCustomer = "Gialli Null";

inline bool addCustomer(const SeededCustomer &c)
{
    return appoggioSQLite::execute(
        QStringLiteral("insert into clienti (nome,indirizzo,cap,comune,prov,tel,note,zona,"
                       "costoservizio) values (?,?,?,?,?,?,?,?,?)"),
        {QString::fromUtf8(c.nome), QString::fromUtf8(c.indirizzo), QString::fromUtf8(c.cap),
         QString::fromUtf8(c.comune), QString::fromUtf8(c.prov), QString::fromUtf8(c.tel),
         QString::fromUtf8(c.note), QString::fromUtf8(c.zona), c.costoservizio});
}

// Adds the register above to an open database.
inline bool seedRegister()
{
    for (const SeededCustomer &c : SeededRegister) {
        if (!addCustomer(c))
            return false;
    }
    return TestDatabase::run({QStringLiteral("insert into clienti (nome) values ('%1')")
                                  .arg(QLatin1String(NullCustomer))});
}

// The texts of one column of the list, top to bottom.
inline QStringList listColumn(const ListBase *list, int column)
{
    QStringList cells;
    for (int row = 0; row < list->ListCount(); ++row)
        cells.append(list->Cell(row, column));
    return cells;
}
