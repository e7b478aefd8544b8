// Shared text, number and date conversions: money text, field text, safe search text.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace FormattaNumeri {

// Money text of a double (two decimals, grouping, user's locale); any other value as plain text.
QString FormattaEuro(const QVariant &value);

} // namespace FormattaNumeri

namespace EstensioniUtili {

// Text of a database field; NULL and empty give empty text.
QString definisciCodificaCampo(const QVariant &field);

// Doubles single quotes, then puts a backslash before "&" and "%".
QString AggiungiBackSlashes(const QString &text);
QString AggiungiBackSlashes(const QLineEdit *field);
QString AggiungiBackSlashes(const QTextEdit *field);
QString AggiungiBackSlashes(const QPlainTextEdit *field);

// Selects the first row of the menu showing text; leaves the selection alone when none does.
void SelezionaTestoInPopup(const QString &text, QComboBox *menu);

} // namespace EstensioniUtili

namespace Marnu {

// Money text of a number in the user's locale: two decimals, grouping. Totals and sums.
QString moneyText(double value);

// The amount the money text of value shows, to the cent: a half cent goes away from zero, and a
// value held in binary just below a half cent (2.675) keeps the side its text shows ("2.67").
// What a sum of lines adds, so that a total is the sum of the lines as they read.
double roundedToCents(double value);

// Price times quantity to the cent, half a cent away from zero, as the decimals typed multiply
// out (2.01 x 0.5 is 1.01, though the binary product lies just below 1.005): each to the third
// decimal it shows, multiplied exactly, so that large lines round as small ones do.
double lineTotal(double price, double quantity);

// A price or quantity as lists, printouts and labels show it: money text, with a third decimal
// where the value has one (a weighed 0.375 kg). Further decimals round to the third.
QString amountText(double value);

// Reads money or quantity text typed by the user, by the user's locale (where its decimal
// separator is ".", then by the C locale). Where it is not ".", a text without it reads "." as
// the decimal point ("0.250" is 0.25 in Italian). A first group of 0 is no grouping ("0,250"
// in English is no number), whichever separator, grouping and sign the locale's reading takes
// ("0 250" in French, typed with any space; "0,25,000" where lakhs group). Where the locale
// groups with a space, the plain space, the no-break space (U+00A0) and the narrow one (U+202F)
// all group. Empty when the text is no finite number.
std::optional<double> parseMoney(const QString &text);

// A stored amount: a number as it is, or a text in which one separator, "," or ".", is the
// decimal point ("5,50", " 5 "), whatever the user's locale. Empty for NULL, empty text and
// any other text.
std::optional<double> storedAmount(const QVariant &value);

// A stored amount as lists, copies and sums take it: NULL and a text that is no amount count as 0.
double storedAmountOrZero(const QVariant &value);

// The database's text of a stored number for a form field in the user's locale, with every
// digit and no grouping, so that parseMoney reads it back as the same number; a text that is no
// number stays as it is.
QString editableNumberText(const QString &databaseText);

// The number at the start of text, 0 when there is none ("4x" gives 4) or it is too large.
double leadingNumber(const QString &text);

// An id as kept in a hidden cell or a page's text property; empty when the text is no id.
std::optional<qint64> idFromText(const QString &text);

// A date whose parts may lie out of range and normalise: day 0 is the last day of the month
// before, month 13 is January of the next year.
QDate normalisedDate(int year, int month, int day);

// Day of the week with 1 = Sunday .. 7 = Saturday.
int weekdayNumber(const QDate &date);

// Puts a backslash before the characters LIKE ... ESCAPE '\' treats specially ("\", "%");
// "_" stays a wildcard.
QString escapeLike(const QString &text);

// "%" + escaped text + "%", to bind against LIKE ? ESCAPE '\'.
QString containsPattern(const QString &text);

// Text for a text column: a null text binds as NULL, which no LIKE search finds again, so it
// becomes empty text.
QString storedText(const QString &text);

} // namespace Marnu
