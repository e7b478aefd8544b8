// The one year the standing-orders page works in, read from its year box's text.
#pragma once

#include <QDate>
#include <QString>

// The number at the start of yearText when it is a year from 1900 to 9999, and the year of today
// for an empty box (a database without purchases). Any other text names no year: the page stays
// on yearShown, the year of the rows it shows, so that a half-typed text never moves a command
// to another year than the list's, nor to year 0.
int effectiveYear(const QString &yearText, int yearShown,
                  const QDate &today = QDate::currentDate());
