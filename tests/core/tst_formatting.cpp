// Money text, field text, safe search text, leading numbers and normalised dates.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "core/formatting.h"

class TestFormatting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void formattaEuro_data();
    void formattaEuro();
    void formattaEuroFollowsTheUsersLocale();
    void fieldText_data();
    void fieldText();
    void safeText_data();
    void safeText();
    void safeTextOfAField();
    void selectTextInPopup();
    void parseMoney_data();
    void parseMoney();
    void leadingNumber_data();
    void leadingNumber();
    void idFromText_data();
    void idFromText();
    void normalisedDate_data();
    void normalisedDate();
    void weekdayStartsOnSunday_data();
    void weekdayStartsOnSunday();
    void likePattern_data();
    void likePattern();
};

void TestFormatting::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestFormatting::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestFormatting::formattaEuro_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << QVariant(0.0) << "0.00";
    QTest::newRow("grouping") << QVariant(1234.5) << "1,234.50";
    QTest::newRow("negative grouping") << QVariant(-1234.5) << "-1,234.50";
    QTest::newRow("negative below one") << QVariant(-0.5) << "-0.50";
    QTest::newRow("below one") << QVariant(0.25) << "0.25";
    QTest::newRow("millions") << QVariant(1234567.891) << "1,234,567.89";
    QTest::newRow("integer is plain") << QVariant(5) << "5";
    QTest::newRow("large integer is plain") << QVariant(12345) << "12345";
    QTest::newRow("text unchanged") << QVariant(QStringLiteral("1.5 kg")) << "1.5 kg";
}

void TestFormatting::formattaEuro()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(FormattaNumeri::FormattaEuro(value), expected);
}

void TestFormatting::formattaEuroFollowsTheUsersLocale()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QCOMPARE(FormattaNumeri::FormattaEuro(1234.5), QStringLiteral("1.234,50"));
    QCOMPARE(Marnu::parseMoney(QStringLiteral("1.234,50")), std::optional<double>(1234.5));
    QCOMPARE(Marnu::parseMoney(QStringLiteral("12,5")), std::optional<double>(12.5));
}

void TestFormatting::fieldText_data()
{
    QTest::addColumn<QVariant>("field");
    QTest::addColumn<QString>("expected");

    QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << "";
    QTest::newRow("invalid") << QVariant() << "";
    QTest::newRow("empty") << QVariant(QString()) << "";
    QTest::newRow("text") << QVariant(QStringLiteral("Caffè")) << "Caffè";
    QTest::newRow("integer") << QVariant(qlonglong(42)) << "42";
}

void TestFormatting::fieldText()
{
    QFETCH(QVariant, field);
    QFETCH(QString, expected);
    QCOMPARE(EstensioniUtili::definisciCodificaCampo(field), expected);
}

void TestFormatting::safeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("quote doubled") << "D'Angelo" << "D''Angelo";
    QTest::newRow("quote then ampersand") << "'&" << "''\\&";
    QTest::newRow("percent") << "50%" << "50\\%";
    QTest::newRow("backslash and underscore kept") << "a\\b_c" << "a\\b_c";
}

void TestFormatting::safeText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(EstensioniUtili::AggiungiBackSlashes(text), expected);
}

void TestFormatting::safeTextOfAField()
{
    QLineEdit field;
    field.setText(QStringLiteral("l'orto"));
    QCOMPARE(EstensioniUtili::AggiungiBackSlashes(&field), QStringLiteral("l''orto"));
}

void TestFormatting::selectTextInPopup()
{
    QComboBox menu;
    EstensioniUtili::SelezionaTestoInPopup(QStringLiteral("NORD"), &menu);
    QCOMPARE(menu.currentIndex(), -1);

    menu.addItems({QStringLiteral("SUD"), QStringLiteral("NORD"), QStringLiteral("NORD")});
    menu.setCurrentIndex(0);
    EstensioniUtili::SelezionaTestoInPopup(QStringLiteral("NORD"), &menu);
    QCOMPARE(menu.currentIndex(), 1);
    EstensioniUtili::SelezionaTestoInPopup(QStringLiteral("EST"), &menu);
    QCOMPARE(menu.currentIndex(), 1);
}

void TestFormatting::parseMoney_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    QTest::newRow("grouped") << "1,234.50" << true << 1234.5;
    QTest::newRow("plain") << "12.5" << true << 12.5;
    QTest::newRow("blanks") << " 3 " << true << 3.0;
    QTest::newRow("negative") << "-0.50" << true << -0.5;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("trailing letters") << "4x" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("negative infinity") << "-inf" << false << 0.0;
}

void TestFormatting::parseMoney()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto parsed = Marnu::parseMoney(text);
    QCOMPARE(parsed.has_value(), ok);
    if (ok)
        QCOMPARE(*parsed, value);
}

void TestFormatting::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("digits then letters") << "4x" << 4.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("decimal") << "2.75 kg" << 2.75;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("sign and blanks") << "  -3" << -3.0;
    QTest::newRow("stops at comma") << "1,5" << 1.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("lone e") << "2e" << 2.0;
    QTest::newRow("past the largest number") << "1.e83050" << 0.0;
    QTest::newRow("negative past the largest") << "-9e999 kg" << 0.0;
}

void TestFormatting::idFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("found");

    QTest::newRow("id") << "42" << qint64(42) << true;
    QTest::newRow("blanks around") << " 7 " << qint64(7) << true;
    QTest::newRow("empty") << "" << qint64(0) << false;
    QTest::newRow("letters after digits") << "4x" << qint64(0) << false;
}

void TestFormatting::idFromText()
{
    QFETCH(QString, text);
    QFETCH(qint64, id);
    QFETCH(bool, found);
    const std::optional<qint64> read = Marnu::idFromText(text);
    QCOMPARE(read.has_value(), found);
    if (found)
        QCOMPARE(*read, id);
}

void TestFormatting::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Marnu::leadingNumber(text), value);
}

void TestFormatting::normalisedDate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("plain") << 2022 << 11 << 15 << QDate(2022, 11, 15);
    QTest::newRow("day 0 of March, leap year") << 2024 << 3 << 0 << QDate(2024, 2, 29);
    QTest::newRow("day 0 of March") << 2023 << 3 << 0 << QDate(2023, 2, 28);
    QTest::newRow("day 0 of January") << 2023 << 1 << 0 << QDate(2022, 12, 31);
    QTest::newRow("month 13") << 2022 << 13 << 1 << QDate(2023, 1, 1);
    QTest::newRow("day 32 of January") << 2023 << 1 << 32 << QDate(2023, 2, 1);
    QTest::newRow("month 0") << 2023 << 0 << 10 << QDate(2022, 12, 10);
    QTest::newRow("day 0 of May") << 2023 << 5 << 0 << QDate(2023, 4, 30);
}

void TestFormatting::normalisedDate()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, expected);
    QCOMPARE(Marnu::normalisedDate(year, month, day), expected);
}

void TestFormatting::weekdayStartsOnSunday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekday");

    QTest::newRow("sunday") << QDate(2022, 11, 13) << 1;
    QTest::newRow("monday") << QDate(2022, 11, 14) << 2;
    QTest::newRow("saturday") << QDate(2022, 11, 19) << 7;
}

void TestFormatting::weekdayStartsOnSunday()
{
    QFETCH(QDate, date);
    QFETCH(int, weekday);
    QCOMPARE(Marnu::weekdayNumber(date), weekday);
}

void TestFormatting::likePattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");

    QTest::newRow("plain") << "pane" << "%pane%";
    QTest::newRow("percent literal") << "50%" << "%50\\%%";
    QTest::newRow("backslash literal") << "a\\b" << "%a\\\\b%";
    QTest::newRow("underscore stays wildcard") << "a_b" << "%a_b%";
    QTest::newRow("quote untouched") << "l'orto" << "%l'orto%";
}

void TestFormatting::likePattern()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QCOMPARE(Marnu::containsPattern(text), pattern);
}

QTEST_MAIN(TestFormatting)
#include "tst_formatting.moc"
