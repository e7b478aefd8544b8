/*
 * Works out the standing-orders page's working year from the year box's text, today and the shown
 * year.
 */
#include "effectiveyear.h"

#include "customers/monthgrid.h"

int effectiveYear(const QString &yearText, int yearShown, const QDate &today)
{
    if (yearText.trimmed().isEmpty())
        return today.year();
    return MonthGrid::yearFromText(yearText).value_or(yearShown);
}
