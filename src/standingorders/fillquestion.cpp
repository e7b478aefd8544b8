#include "fillquestion.h"

#include <QCollator>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

#include "controls/useract.h"
#include "core/database.h"
#include "core/gesturefailure.h"
#include "core/messages.h"
#include "customers/customerlabels.h"

#include <algorithm>

namespace FillQuestion {
namespace {

constexpr int NamesShown = 10;

AnswerHandler &answerHandler()
{
    static AnswerHandler handler;
    return handler;
}

QString monthName(int month, int year)
{
    return QLocale().toString(QDate(year, month, 1), QStringLiteral("MMMM yyyy"));
}

// The first names of a long list, and how many more: the message box must fit the screen.
QString shortList(const QStringList &names)
{
    const QString first = names.mid(0, NamesShown).join(QStringLiteral(", "));
    if (names.size() <= NamesShown)
        return first;
    return QCoreApplication::translate("Marnu", "%1 and %2 more")
        .arg(first, QLocale().toString(names.size() - NamesShown));
}

// Lines that name customers or products: the first names of each in the text, every name in the
// details when a list is longer than the box holds.
class NamedLines
{
public:
    void add(const QString &line) { m_text.append(line); }
    void add(const QString &pattern, const QStringList &names)
    {
        m_text.append(pattern.arg(shortList(names)));
        m_details.append(pattern.arg(names.join(QStringLiteral(", "))));
        m_cut = m_cut || names.size() > NamesShown;
    }
    Said said() const
    {
        return {m_text.join(QStringLiteral("\n\n")),
                m_cut ? m_details.join(QStringLiteral("\n\n")) : QString()};
    }

private:
    QStringList m_text;
    QStringList m_details;
    bool m_cut = false;
};

// The products the fill wrote that the catalogue no longer holds, with their customers.
void addGoneProducts(NamedLines &lines, const QList<MonthFill::GoneProduct> &gone)
{
    QStringList products;
    for (const MonthFill::GoneProduct &product : gone) {
        products.append(product.customers == 1
                            ? QCoreApplication::translate("Marnu", "%1 (1 customer)")
                                  .arg(product.name)
                            : QCoreApplication::translate("Marnu", "%1 (%2 customers)")
                                  .arg(product.name, QLocale().toString(product.customers)));
    }
    lines.add(QCoreApplication::translate("Marnu", "Filled, though no longer in the products: %1."),
              products);
}

// How many rows a month the file cannot speak for holds, and whose: the baker tells by it a
// month he never filled from one whose fill he took back.
QString rowsNote(const MonthRows &rows, int month, int year)
{
    const QString monthName = FillQuestion::monthName(month, year);
    if (rows.rows == 0)
        return QCoreApplication::translate("Marnu", "In %1: no row now.").arg(monthName);
    const QString customers = shortList(rows.customers);
    return rows.rows == 1
        ? QCoreApplication::translate("Marnu", "In %1: 1 row, for %2.").arg(monthName, customers)
        : QCoreApplication::translate("Marnu", "In %1: %2 rows, for %3.")
              .arg(monthName, QLocale().toString(rows.rows), customers);
}

// What month/year holds now, each customer named as CustomerLabels names him; empty, with the
// database's text in lastErrorText(), when it could not be read.
std::optional<MonthRows> readMonthRows(int month, int year)
{
    std::optional<QSqlQuery> found = appoggioSQLite::select(
        QString::fromLatin1(MonthRowsSql), {year, month}, appoggioSQLite::Report::Quiet);
    if (!found)
        return std::nullopt;
    QList<qint64> customers;
    MonthRows rows;
    while (found->next()) {
        customers.append(found->value(0).toLongLong());
        rows.rows += found->value(1).toInt();
    }
    found->finish();
    const std::optional<QHash<qint64, QString>> labels = CustomerLabels::read();
    if (!labels)
        return std::nullopt;
    for (const qint64 customer : std::as_const(customers)) {
        // A row of a customer deleted since by another program names no one.
        if (labels->contains(customer))
            rows.customers.append(labels->value(customer));
    }
    const QCollator collator{QLocale()};
    std::sort(rows.customers.begin(), rows.customers.end(),
              [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return rows;
}

// What each answer means where the file cannot tell a month never filled from a fill taken back.
QString answersMeaning(MonthFill::Why why, qsizetype customers)
{
    if (why == MonthFill::Why::RecordRemade) {
        return customers == 1
            ? QCoreApplication::translate(
                  "Marnu", "Record removed by another program: if you never filled the month, "
                           "tick him; if you took his fill back, leave him unticked.")
            : QCoreApplication::translate(
                  "Marnu", "Record removed by another program: if you never filled the month, "
                           "tick all; if you took their fill back, leave them unticked.");
    }
    return customers == 1
        ? QCoreApplication::translate(
              "Marnu", "Written before this version: if you never filled the month, tick him; "
                       "if you took his fill back, leave him unticked.")
        : QCoreApplication::translate(
              "Marnu", "Written before this version: if you never filled the month, tick all; "
                       "if you took their fill back, leave them unticked.");
}

// The question in its window: the ids ticked, or nothing when the baker cancelled.
std::optional<QSet<qint64>> askInTheWindow(const Question &question)
{
    Messages::TickQuestion ticks;
    ticks.message = question.message;
    ticks.explanation = question.explanation;
    ticks.acceptButton = QCoreApplication::translate("Marnu", "Fill");
    ticks.icon = Messages::Icon::Caution;
    // Group by group: the ticks come back in this order.
    QList<qint64> asked;
    for (const Group &group : question.groups) {
        Messages::TickQuestion::Group names{group.heading, group.note, {}};
        for (const MonthFill::Customer &customer : group.customers) {
            names.names.append(customer.name);
            asked.append(customer.id);
        }
        ticks.groups.append(names);
    }
    const std::optional<QList<bool>> answer = Messages::askEach(ticks);
    if (!answer)
        return std::nullopt;
    QSet<qint64> ticked;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        if (answer->value(i))
            ticked.insert(asked.at(i));
    }
    return ticked;
}

} // namespace

QString heading(MonthFill::Why why, qsizetype customers, int month, int year)
{
    const Reason &reason = Reasons[std::size_t(why)];
    const QString text = QCoreApplication::translate(
        "Marnu", customers == 1 ? reason.headingOne : reason.headingMany);
    return monthShown(why) ? text.arg(monthName(month, year)) : text;
}

Question question(const QList<MonthFill::Customer> &asked, int month, int year,
                  const MonthRows &rows)
{
    const QString monthName = FillQuestion::monthName(month, year);
    Question question;
    question.message =
        asked.size() == 1
        ? QCoreApplication::translate(
              "Marnu", "The month of %1 of this customer holds no row, and the data file cannot "
                       "tell why (away, a fill taken back, back in the middle of the month). Tick "
                       "him to fill his month from his default week; unticked, it stays empty.")
              .arg(monthName)
        : QCoreApplication::translate(
              "Marnu", "The month of %1 of these customers holds no row, and the data file "
                       "cannot tell why (away, a fill taken back, back in the middle of the "
                       "month). Tick each customer to fill from his default week; the others "
                       "stay empty.")
              .arg(monthName);
    QStringList explanation{QCoreApplication::translate(
        "Marnu", "Fill also fills every other customer with nothing in the month yet. Cancel adds "
                 "nothing, for anyone.")};
    bool noteShown = false;
    for (const Reason &reason : Reasons) {
        Group group;
        group.why = reason.why;
        for (const MonthFill::Customer &customer : asked) {
            if (customer.why == reason.why)
                group.customers.append(customer);
        }
        if (group.customers.isEmpty())
            continue;
        group.heading = heading(reason.why, group.customers.size(), month, year);
        if (monthShown(reason.why)) {
            // One month: what it holds is said once, above the first group that needs it.
            if (!noteShown)
                group.note = rowsNote(rows, month, year);
            noteShown = true;
            explanation.append(answersMeaning(reason.why, group.customers.size()));
        }
        question.groups.append(group);
    }
    question.explanation = explanation.join(QLatin1Char('\n'));
    return question;
}

std::optional<QSet<qint64>> ask(int month, int year)
{
    std::optional<MonthRows> rows = MonthRows();
    const MonthFill::EmptiedMonths emptied = [month, year, &rows] {
        // Read for the fill: a file another program holds keeps the change from being saved.
        const GestureFailure::Change change;
        MonthFill::EmptiedMonths read = MonthFill::emptiedMonths(month, year);
        const bool monthToShow =
            std::any_of(read.customers.cbegin(), read.customers.cend(),
                        [](const MonthFill::Customer &customer) {
                            return monthShown(customer.why);
                        });
        if (read.ok && monthToShow) {
            rows = readMonthRows(month, year);
            if (!rows)
                return MonthFill::EmptiedMonths{false, appoggioSQLite::lastErrorText(), {}};
        }
        return read;
    }();
    if (!emptied.ok) {
        UserAct::tellFailure(emptied.errorText);
        return std::nullopt;
    }
    if (emptied.customers.isEmpty())
        return QSet<qint64>();
    const Question asked = question(emptied.customers, month, year, *rows);
    const std::optional<QSet<qint64>> ticked =
        answerHandler() ? answerHandler()(asked) : askInTheWindow(asked);
    if (!ticked) {
        Messages::show(QCoreApplication::translate(
                           "Marnu", "The fill was cancelled: nothing was added to %1.")
                           .arg(monthName(month, year)));
    }
    return ticked;
}

// What the fill did, each on a line of its own, an empty line between them: the month with how
// many customers and rows it filled, and whom; the customers it left as they were and the
// products no longer in the catalogue. Only a month a fill wrote is "already filled"; one with
// purchases from before the fill's record is said apart, one the file could not speak for and
// left empty as the baker answered too, and any other month with rows needs the baker's care.
Said result(const MonthFill::Result &result, int month, int year)
{
    const QString monthName = FillQuestion::monthName(month, year);
    NamedLines lines;
    if (result.customersFilled > 0) {
        lines.add(QCoreApplication::translate(
                      "Marnu", "Month filled: %1. Customers filled: %2, rows added: %3.")
                      .arg(monthName, QLocale().toString(result.customersFilled),
                           QLocale().toString(result.rowsInserted)));
        lines.add(QCoreApplication::translate("Marnu", "Filled for: %1."), result.filledNames);
    } else if (!result.customersNotFilled.isEmpty() || !result.customersWrittenBefore.isEmpty()
               || !result.customersLeftEmpty.isEmpty()) {
        lines.add(QCoreApplication::translate("Marnu", "Nothing was added to %1.").arg(monthName));
    } else if (!result.customersAlreadyFilled.isEmpty()) {
        lines.add(QCoreApplication::translate("Marnu",
                                              "The month of %1 was already filled for every "
                                              "customer with a default week: nothing was added.")
                      .arg(monthName));
    } else {
        lines.add(QCoreApplication::translate(
                      "Marnu", "No customer has a default week: nothing was added to %1.")
                      .arg(monthName));
    }
    if (!result.customersNotFilled.isEmpty()) {
        lines.add(result.customersNotFilled.size() == 1
                      ? QCoreApplication::translate(
                          "Marnu", "Not filled, because his month already had rows: %1.")
                      : QCoreApplication::translate(
                          "Marnu", "Not filled, because their month already had rows: %1."),
                  result.customersNotFilled);
    }
    if (!result.customersAlreadyFilled.isEmpty()) {
        lines.add(result.customersAlreadyFilled.size() == 1
                      ? QCoreApplication::translate("Marnu",
                                                    "Already filled; his rows deleted or changed "
                                                    "since stay as you left them: %1.")
                      : QCoreApplication::translate("Marnu",
                                                    "Already filled; rows deleted or changed "
                                                    "since stay as you left them: %1."),
                  result.customersAlreadyFilled);
    }
    if (!result.customersWrittenBefore.isEmpty()) {
        lines.add(QCoreApplication::translate(
                      "Marnu", "Month written before this version of Marnu, left as it was: %1."),
                  result.customersWrittenBefore);
    }
    if (!result.customersLeftEmpty.isEmpty()) {
        lines.add(result.customersLeftEmpty.size() == 1
                      ? QCoreApplication::translate("Marnu",
                                                    "Not ticked, so his month stays empty: %1.")
                      : QCoreApplication::translate("Marnu",
                                                    "Not ticked, so their month stays empty: %1."),
                  result.customersLeftEmpty);
    }
    if (!result.productsGone.isEmpty())
        addGoneProducts(lines, result.productsGone);
    return lines.said();
}

void setAnswerHandler(AnswerHandler handler)
{
    answerHandler() = std::move(handler);
}

} // namespace FillQuestion
