// The one year the standing-orders page works in, read from its year box's text.
#pragma once

#include <QDate>
#include <QString>

// The number at the start of yearText when it is a year from 1900 to 9999, otherwise the year
// of today: the box is empty on a database without purchases, and a month must never be read
// or written for year 0.
int effectiveYear(const QString &yearText, const QDate &today = QDate::currentDate());
