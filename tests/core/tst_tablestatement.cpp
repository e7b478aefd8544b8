// A table's statement read token by token as SQLite reads it: what is quoted or commented out is
// never taken for the statement's words.
#include <QtTest>

#include "core/tablestatement.h"

using TableStatement::Token;

namespace {

// Gives the word each kind has in the expected rows; an out-of-range value gives empty text.
QString kindName(Token::Kind kind)
{
    switch (kind) {
    case Token::Kind::Word:
        return QStringLiteral("word");
    case Token::Kind::Name:
        return QStringLiteral("name");
    case Token::Kind::Text:
        return QStringLiteral("text");
    case Token::Kind::Number:
        return QStringLiteral("number");
    case Token::Kind::Mark:
        return QStringLiteral("mark");
    }
    return {};
}

} // namespace

class TestTableStatement : public QObject
{
    Q_OBJECT

private slots:
    void tokensAreReadAsSQLiteReadsThem_data();
    void tokensAreReadAsSQLiteReadsThem();
};

void TestTableStatement::tokensAreReadAsSQLiteReadsThem_data()
{
    QTest::addColumn<QString>("statement");
    // "kind value" of each token; empty where the statement cannot be read.
    QTest::addColumn<QStringList>("expected");

    // Words come back upper-cased, as x becomes X; quoted texts and names lose their quotes, and a
    // doubled quote becomes one.
    QTest::newRow("string with doubled quotes")
        << "x DEFAULT 'it''s, (id)'" << QStringList{"word X", "word DEFAULT", "text it's, (id)"};
    QTest::newRow("double-quoted name") << "\"a\"\"b\" int"
                                        << QStringList{"name a\"b", "word INT"};
    QTest::newRow("backquoted name") << "`a``b` int" << QStringList{"name a`b", "word INT"};
    QTest::newRow("bracketed name holding other quotes")
        << "[a \"b'] int" << QStringList{"name a \"b'", "word INT"};
    // A single-quoted string stays text even where a column name stands.
    QTest::newRow("string taken as a name") << "'id' integer"
                                            << QStringList{"text id", "word INTEGER"};
    // A line comment ends at the newline, so the comma after it is read.
    QTest::newRow("line comment holding a key, a comma and brackets")
        << "id integer -- PRIMARY KEY, (x)\n, y"
        << QStringList{"word ID", "word INTEGER", "mark ,", "word Y"};
    QTest::newRow("line comment to the end") << "id -- AUTOINCREMENT"
                                             << QStringList{"word ID"};
    QTest::newRow("block comment holding a key, a comma and brackets")
        << "a /* , ( PRIMARY KEY AUTOINCREMENT ) */b" << QStringList{"word A", "word B"};
    // An unclosed block comment is not an error: it just runs to the end.
    QTest::newRow("unclosed comment ends the statement")
        << "a int /* PRIMARY KEY AUTOINCREMENT" << QStringList{"word A", "word INT"};
    QTest::newRow("numbers") << "1e5 0x1F 2.5E-3 .5 12"
                             << QStringList{"number 1e5", "number 0x1F", "number 2.5E-3",
                                            "number .5", "number 12"};
    // The minus between two numbers is a mark of its own, not part of either number.
    QTest::newRow("a sign between numbers") << "1-2"
                                            << QStringList{"number 1", "mark -", "number 2"};
    // Starting with a letter, x1e5 is one word, digits and all.
    QTest::newRow("a word with digits") << "x1e5" << QStringList{"word X1E5"};
    QTest::newRow("marks") << "(a,b)"
                           << QStringList{"mark (", "word A", "mark ,", "word B", "mark )"};
    // The last four rows cannot be read: tokens returns no value, not an empty list; in 1e int, 1e
    // is a number run into a word.
    QTest::newRow("unclosed string") << "x DEFAULT 'abc" << QStringList{};
    QTest::newRow("unclosed quoted name") << "\"abc int" << QStringList{};
    QTest::newRow("unclosed bracketed name") << "[abc int" << QStringList{};
    QTest::newRow("a number run into a word") << "1e int" << QStringList{};
}

void TestTableStatement::tokensAreReadAsSQLiteReadsThem()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, expected);

    const std::optional<QList<Token>> read = TableStatement::tokens(statement);
    // A read statement must match a non-empty list, so no row may expect a readable statement with
    // no tokens.
    QCOMPARE(read.has_value(), !expected.isEmpty());
    if (!read)
        return;
    QStringList tokens;
    for (const Token &token : *read) {
        tokens.append(kindName(token.kind) + QLatin1Char(' ') + token.value);
        // Each token covers at least one character of the statement.
        QVERIFY(token.start < token.end);
    }
    QCOMPARE(tokens, expected);
}

QTEST_GUILESS_MAIN(TestTableStatement)
#include "tst_tablestatement.moc"
