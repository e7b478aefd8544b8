// The fill's question about the customers whose month the data file cannot speak for, and the
// words that tell the baker what the fill did.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <iterator>
#include <optional>

#include "monthfill.h"

namespace FillQuestion {

// Each reason a customer is asked about, with the heading of his group above one customer and
// above more, in the order the groups are shown. A reason has the row of its number.
struct Reason
{
    MonthFill::Why why;
    const char *headingOne;
    const char *headingMany;
};
inline constexpr Reason Reasons[] = {
    {MonthFill::Why::Filled,
     QT_TRANSLATE_NOOP("Marnu", "His month, filled by Marnu, is empty now"),
     QT_TRANSLATE_NOOP("Marnu", "Their months, filled by Marnu, are empty now")},
    {MonthFill::Why::HeldRows,
     QT_TRANSLATE_NOOP("Marnu", "His month held rows before, and is empty now"),
     QT_TRANSLATE_NOOP("Marnu", "Their months held rows before, and are empty now")},
    {MonthFill::Why::NoRowsWrittenBefore,
     QT_TRANSLATE_NOOP("Marnu", "No row of his in %1, a month written before this version"),
     QT_TRANSLATE_NOOP("Marnu", "No row of theirs in %1, a month written before this version")},
    {MonthFill::Why::RecordRemade,
     QT_TRANSLATE_NOOP("Marnu", "No row of his in %1, whose record another program removed"),
     QT_TRANSLATE_NOOP("Marnu", "No row of theirs in %1, whose record another program removed")},
};

constexpr bool everyReasonInItsRow()
{
    for (std::size_t i = 0; i < std::size(Reasons); ++i) {
        if (Reasons[i].why != MonthFill::Why(i))
            return false;
    }
    return std::size(Reasons) == std::size_t(MonthFill::Why::RecordRemade) + 1;
}
static_assert(everyReasonInItsRow(), "a customer asked about for a reason is shown under it");

// The heading of the group of customers asked about for one reason.
QString heading(MonthFill::Why why, qsizetype customers, int month, int year);

// Whether the file cannot tell, for a customer asked about for this reason, a month never filled
// from a fill taken back: the baker is shown what the month holds.
constexpr bool monthShown(MonthFill::Why why)
{
    return why == MonthFill::Why::NoRowsWrittenBefore || why == MonthFill::Why::RecordRemade;
}

// What a month written before this version, or whose record another program removed, holds now,
// for the group asked about it: how many rows, and whose, in name order.
struct MonthRows
{
    int rows = 0;
    QStringList customers;
};

// How many rows each customer holds in a month (year, month bound).
inline constexpr char MonthRowsSql[] =
    "select idcli,count(*) from acquisti where anno=? and mese=? group by idcli";

struct Group
{
    MonthFill::Why why = MonthFill::Why::Filled;
    QString heading;
    QString note; // a line under the heading, or none
    QList<MonthFill::Customer> customers;
};

struct Question
{
    QString message;
    QString explanation;
    QList<Group> groups; // in the order of Reasons, only those with customers
};

// The question about the customers asked (as emptiedMonths() gives them), rows being what
// month/year holds now.
Question question(const QList<MonthFill::Customer> &asked, int month, int year,
                  const MonthRows &rows);

// Asks the baker about the customers of month/year the file cannot speak for and returns the
// ones he ticked: none when nobody is to be asked. Empty, once the failure or the cancel is told,
// when they could not be read or the baker cancelled: nothing is filled then.
std::optional<QSet<qint64>> ask(int month, int year);

// What the fill did, as the box says it: every name of a long list is in the details.
struct Said
{
    QString text;
    QString details; // none when the text names everyone
};
Said result(const MonthFill::Result &result, int month, int year);

// Answers the question in the window's place (tests): the customers ticked, or nothing for
// Cancel. An empty handler brings the window back.
using AnswerHandler = std::function<std::optional<QSet<qint64>>(const Question &question)>;
void setAnswerHandler(AnswerHandler handler);

} // namespace FillQuestion
