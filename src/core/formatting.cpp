#include "formatting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cmath>

namespace FormattaNumeri {

QString FormattaEuro(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        return Marnu::moneyText(value.toDouble());
    return value.toString();
}

} // namespace FormattaNumeri

namespace EstensioniUtili {

QString definisciCodificaCampo(const QVariant &field)
{
    if (field.isNull() || !field.isValid())
        return QString();
    return field.toString();
}

QString AggiungiBackSlashes(const QString &text)
{
    if (text.isEmpty())
        return QString();
    QString result = text;
    result.replace(QLatin1Char('\''), QLatin1String("''"));
    result.replace(QLatin1Char('&'), QLatin1String("\\&"));
    result.replace(QLatin1Char('%'), QLatin1String("\\%"));
    return result;
}

QString AggiungiBackSlashes(const QLineEdit *field)
{
    return AggiungiBackSlashes(field->text());
}

QString AggiungiBackSlashes(const QTextEdit *field)
{
    return AggiungiBackSlashes(field->toPlainText());
}

QString AggiungiBackSlashes(const QPlainTextEdit *field)
{
    return AggiungiBackSlashes(field->toPlainText());
}

void SelezionaTestoInPopup(const QString &text, QComboBox *menu)
{
    const int row = menu->findText(text, Qt::MatchExactly);
    if (row >= 0)
        menu->setCurrentIndex(row);
}

} // namespace EstensioniUtili

namespace Marnu {

namespace {

// A value that rounds to zero keeps its minus, as the negative pattern shows it.
QString withMinus(QString text, double value, const QLocale &locale)
{
    if (value < 0 && !text.startsWith(locale.negativeSign()))
        text.prepend(locale.negativeSign());
    return text;
}

} // namespace

QString moneyText(double value)
{
    const QLocale locale;
    return withMinus(locale.toString(value, 'f', 2), value, locale);
}

QString amountText(double value)
{
    const QLocale locale;
    QString text = locale.toString(value, 'f', 3);
    // A third decimal of 0 is the value to the cent: the text with two decimals.
    const QString zero = locale.zeroDigit();
    if (text.endsWith(zero))
        text.chop(zero.size());
    return withMinus(std::move(text), value, locale);
}

double roundedToCents(double value)
{
    if (!std::isfinite(value))
        return value;
    const double cents = value * 100;
    const double whole = std::round(cents);
    // Away from a half cent the binary error of value * 100 cannot change the side; near one only
    // the text knows it: 2.675 is held just below, reads "2.67", yet times 100 rounds to 268.
    if (std::abs(value) < 1e9 && std::abs(std::abs(cents - whole) - 0.5) > 1e-3)
        return whole == 0 ? 0.0 : whole / 100;
    const double shown = QString::number(value, 'f', 2).toDouble();
    return shown == 0 ? 0.0 : shown;
}

namespace {

// A price or quantity in thousandths, the third decimal as amountText shows it; empty where a
// double holds no whole number of them.
std::optional<qint64> thousandths(double value)
{
    const double scaled = value * 1000;
    if (!(std::abs(scaled) < 1e15))
        return std::nullopt;
    const double whole = std::round(scaled);
    // Near half a thousandth only the text knows the side (a fourth decimal held below it).
    if (std::abs(std::abs(scaled - whole) - 0.5) > 1e-3)
        return qint64(whole);
    return std::llround(QString::number(value, 'f', 3).toDouble() * 1000);
}

} // namespace

double lineTotal(double price, double quantity)
{
    const double product = price * quantity;
    if (!std::isfinite(product))
        return product;
    const std::optional<qint64> p = thousandths(price);
    const std::optional<qint64> q = thousandths(quantity);
    if (!p || !q || std::abs(double(*p)) * std::abs(double(*q)) >= 9e18)
        return roundedToCents(product);
    // Millionths multiply out exactly, where a double loses the half cent from about 263,000 up.
    const qint64 millionths = *p * *q;
    const qint64 cents = (std::abs(millionths) + 5000) / 10000;
    if (cents == 0)
        return 0.0;
    return millionths < 0 ? -(cents / 100.0) : cents / 100.0;
}

namespace {

// Whether the locale's reading takes separator for its grouping: besides the locale's own
// separator, Qt takes a plain space where the locale groups with a no-break space. The probe is
// the locale's own grouped number, so groups of two above the last three (lakhs) count too.
bool readsAsGrouping(const QString &separator, const QLocale &locale)
{
    const qlonglong probe = 1234567;
    QLocale grouping = locale;
    grouping.setNumberOptions(QLocale::DefaultNumberOptions);
    QString text = grouping.toString(probe);
    const QString own = grouping.groupSeparator();
    if (own.isEmpty() || !text.contains(own))
        return false;
    text.replace(own, separator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    return ok && value == probe;
}

// Qt reads a group separator after a leading 0 ("0,250" as 250): such a first group is no
// thousands grouping. The text is one Qt has read, so whatever stands before its first digit is
// a sign Qt takes, and what follows the first digits counts by how Qt reads it.
bool startsWithZeroGroup(const QString &text, const QLocale &locale)
{
    // By code point: a locale's digits may lie beyond the first plane.
    const QList<uint> codes = text.toUcs4();
    const qsizetype n = codes.size();
    qsizetype i = 0;
    while (i < n && !QChar::isDigit(codes.at(i)))
        ++i;
    if (i == n || QChar::digitValue(codes.at(i)) != 0)
        return false;
    while (i < n && QChar::isDigit(codes.at(i)))
        ++i;
    QString separator;
    for (; i < n && !QChar::isDigit(codes.at(i)); ++i)
        separator += QChar::fromUcs4(codes.at(i));
    return !separator.isEmpty() && readsAsGrouping(separator, locale);
}

std::optional<double> finite(double value, bool ok)
{
    // Qt reads "nan" and "inf" as numbers; no amount is either.
    if (ok && std::isfinite(value))
        return value;
    return std::nullopt;
}

std::optional<double> readBy(const QLocale &locale, const QString &text)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (ok && startsWithZeroGroup(text, locale))
        return std::nullopt;
    return finite(value, ok);
}

// "." as the decimal point, no grouping.
std::optional<double> readWithPoint(const QString &text)
{
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = plain.toDouble(text, &ok);
    return finite(value, ok);
}

// Where the locale groups with a space, every space a desktop types between groups (the space
// bar's, AltGr+Space's no-break one, the narrow one of documents) becomes the locale's own: Qt
// reads only its own and, for a no-break one, the plain space.
QString withOwnSpaces(QString text, const QLocale &locale)
{
    const QString own = locale.groupSeparator();
    if (own.size() != 1 || own.at(0).category() != QChar::Separator_Space)
        return text;
    for (QChar &c : text) {
        if (c == u' ' || c == u'\u00a0' || c == u'\u202f')
            c = own.at(0);
    }
    return text;
}

} // namespace

std::optional<double> parseMoney(const QString &text)
{
    const QLocale locale;
    const QString trimmed = withOwnSpaces(text.trimmed(), locale);
    const QString point = locale.decimalPoint();
    if (point != QLatin1String(".")) {
        // The keypad's decimal key types "." whatever the locale: without the locale's own
        // decimal separator, "." is the decimal point, never grouping ("0.250" is a quarter).
        if (!trimmed.contains(point) && trimmed.contains(QLatin1Char('.')))
            return readWithPoint(trimmed);
        return readBy(locale, trimmed);
    }
    if (std::optional<double> value = readBy(locale, trimmed))
        return value;
    return readBy(QLocale::c(), trimmed);
}

std::optional<double> storedAmount(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toDouble();
    default:
        break;
    }
    // A form that stored its text as typed left "5,50" on an Italian desktop, "5.50" on another.
    QString text = value.toString().trimmed();
    if (text.count(QLatin1Char(',')) + text.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return readWithPoint(text);
}

double storedAmountOrZero(const QVariant &value)
{
    return storedAmount(value).value_or(0);
}

QString editableNumberText(const QString &databaseText)
{
    const std::optional<double> value = storedAmount(databaseText);
    if (!value)
        return databaseText;
    // Grouped, 1500 would show as "1.500", which an Italian desktop reads as 1.5.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(*value, 'f', QLocale::FloatingPointShortest);
}

double leadingNumber(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    int digits = 0;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
            ++j;
        const int expDigits = j;
        while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128)
            ++j;
        if (j > expDigits)
            i = j;
    }
    // A number past the largest double reads as none: callers turn it into a year or an id.
    const double value = QLocale::c().toDouble(text.mid(start, i - start));
    return std::isfinite(value) ? value : 0;
}

std::optional<qint64> idFromText(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

QDate normalisedDate(int year, int month, int day)
{
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

int weekdayNumber(const QDate &date)
{
    return date.dayOfWeek() % 7 + 1;
}

QString escapeLike(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%'))
            result.append(QLatin1Char('\\'));
        result.append(c);
    }
    return result;
}

QString containsPattern(const QString &text)
{
    return QLatin1Char('%') + escapeLike(text) + QLatin1Char('%');
}

QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace Marnu
