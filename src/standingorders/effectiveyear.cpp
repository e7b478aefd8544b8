#include "effectiveyear.h"

#include "core/formatting.h"

int effectiveYear(const QString &yearText, const QDate &today)
{
    const double number = Marnu::leadingNumber(yearText);
    if (number >= 1900 && number < 10000)
        return static_cast<int>(number);
    return today.year();
}
