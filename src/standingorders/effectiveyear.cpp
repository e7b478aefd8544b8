#include "effectiveyear.h"

#include "customers/monthgrid.h"

int effectiveYear(const QString &yearText, const QDate &today)
{
    if (yearText.trimmed().isEmpty())
        return today.year();
    return MonthGrid::yearFromText(yearText).value_or(today.year());
}
