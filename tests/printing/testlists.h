// A list of the list base filled with "r<row>c<column>" cells, for the printing tests.
#pragma once

#include <QFont>
#include <QStringList>

#include <memory>

#include "controls/listbase.h"

// widths as the list takes them ("100,200"), headings TAB-separated; each row also gets a
// hidden id cell "id<row>".
inline std::unique_ptr<ListBase> makeList(const QString &widths, const QString &headings, int rows)
{
    auto lb = std::make_unique<ListBase>();
    lb->setFont(QFont(QStringLiteral("Arial")));
    const int columns = int(widths.split(QLatin1Char(',')).size());
    lb->setColumnCount(columns);
    lb->setColumnWidths(widths);
    lb->setHeadings(headings);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells.append(QStringLiteral("r%1c%2").arg(r).arg(c));
        cells.append(QStringLiteral("id%1").arg(r));
        lb->AddRow(cells);
    }
    return lb;
}
