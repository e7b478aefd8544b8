// The user's manual quotes the program as it is: every caption it sets in bold and every message
// it quotes between “ and ” is a text the program's sources still hold (with example values in
// place of its %1), so a message reworded in the code cannot drift away from the manual unnoticed.
// A caption it names in straight quotes or in italics is set in bold, so that it is checked too.
// Its table of the Italian texts the program shows in every language names the program's own,
// beside the English the translation gives them.
#include <QtTest>

#include <QDirIterator>
#include <QRegularExpression>

#include <cstring>

#include "../sourcetexts.h"
#include "../translationfile.h"

namespace {

const QString ManualFile = QStringLiteral(MARNU_MANUAL_SOURCE);
const QString TranslationFile = QStringLiteral(MARNU_TRANSLATIONS_FOLDER "/marnu_it.ts");

// Text with every run of white space as one space, as the manual's wrapped lines read.
QString oneLine(const QString &text)
{
    return text.simplified();
}

const QRegularExpression &argument()
{
    static const QRegularExpression pattern(QStringLiteral("%\\d"));
    return pattern;
}

// Whether a text says something in words: a pattern of values and punctuation alone
// ("%1.%2.%3") would take any quote for its own.
bool hasWords(const QString &text)
{
    const QString words = QString(text).remove(argument());
    return std::any_of(words.cbegin(), words.cend(), [](QChar c) { return c.isLetter(); });
}

// A program text as a pattern: its %1 .. %9 stand for any value the manual gives as an example.
// Each value is captured, to be looked at: the pattern alone would take any sentences there for
// the program's.
QRegularExpression messagePattern(const QString &text)
{
    const QRegularExpression &argument = ::argument();
    QString pattern;
    qsizetype from = 0;
    int values = 0;
    for (auto match = argument.match(text); match.hasMatch();
         match = argument.match(text, match.capturedEnd())) {
        pattern += QRegularExpression::escape(text.mid(from, match.capturedStart() - from));
        pattern += QStringLiteral("(?<value%1>.+)").arg(++values);
        from = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(text.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// Whether an example value is one the program gives: a name, a number, a date or a list of
// names ("Rossi Mario", "1,240", "May 2024", "/home/anna/round.pdf", "Bianchi Anna, Rossi Mario").
// A sentence is none: it ends or begins one, runs long, or is mostly words in small letters
// ("call the fire brigade"), where names, numbers and dates start with capitals or digits.
bool isValue(const QString &text)
{
    static const QRegularExpression sentencePunctuation(QStringLiteral("[.!?:;](?:\\s|$)"));
    static const QRegularExpression between(QStringLiteral("[\\s,]+"));
    if (text.size() > 60 || text.contains(sentencePunctuation))
        return false;
    const QStringList words = text.split(between, Qt::SkipEmptyParts);
    const auto small = std::count_if(words.cbegin(), words.cend(),
                                     [](const QString &word) { return word.at(0).isLower(); });
    return words.size() <= 1 || small * 2 < words.size();
}

// Whether text is the system's own reason for a failed file operation ("No such file or
// directory"), which the program passes on as it comes.
bool isSystemReason(const QString &text)
{
    for (int code = 1; code < 134; ++code) {
        if (text == QString::fromLocal8Bit(std::strerror(code)))
            return true;
    }
    return false;
}

// The messages the manual quotes between “ and ”, each on one line.
QStringList quotations(const QString &manual)
{
    static const QRegularExpression quoted(QStringLiteral("“(.+?)”"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QStringList quotations;
    for (auto match = quoted.match(manual); match.hasMatch();
         match = quoted.match(manual, match.capturedEnd()))
        quotations.append(oneLine(match.captured(1)));
    return quotations;
}

// The cells of a row of a Markdown table, trimmed.
QStringList cellsOf(const QString &line)
{
    QStringList cells = line.trimmed().split(QLatin1Char('|'));
    if (!cells.isEmpty() && cells.constFirst().trimmed().isEmpty())
        cells.removeFirst();
    if (!cells.isEmpty() && cells.constLast().trimmed().isEmpty())
        cells.removeLast();
    for (QString &cell : cells)
        cell = oneLine(cell);
    return cells;
}

// The Italian and the English cells of the rows of the manual's tables headed "Italian" and
// "in English".
QList<std::pair<QString, QString>> italianRows(const QString &manual)
{
    static const QRegularExpression ruleCell(QStringLiteral("^:?-+:?$"));
    QList<std::pair<QString, QString>> rows;
    qsizetype italian = -1;
    qsizetype english = -1;
    bool inTable = false;
    for (const QString &line : manual.split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1Char('|'))) {
            inTable = false;
            continue;
        }
        const QStringList cells = cellsOf(line);
        if (!inTable) {
            inTable = true;
            italian = cells.indexOf(QStringLiteral("Italian"));
            english = cells.indexOf(QStringLiteral("in English"));
            continue;
        }
        // The rule under the heading is no row.
        const bool rule = std::all_of(cells.cbegin(), cells.cend(), [](const QString &cell) {
            return ruleCell.match(cell).hasMatch();
        });
        if (italian >= 0 && english >= 0 && !rule)
            rows.append({cells.value(italian), cells.value(english)});
    }
    return rows;
}

// The texts an Italian cell names: the cell's texts one by one (", " between them), each cut at
// its example values ("..." or a number) into the program's pieces.
QStringList italianPieces(const QString &cell)
{
    static const QRegularExpression value(QStringLiteral("\\.\\.\\.|\\b\\d+\\b"));
    QStringList pieces;
    for (const QString &text : cell.split(QStringLiteral(", "))) {
        for (const QString &piece : text.split(value)) {
            if (!oneLine(piece).isEmpty())
                pieces.append(oneLine(piece));
        }
    }
    return pieces;
}

// A piece as a word of its line: without the punctuation that joins it to the values ("- Anno:").
QString word(const QString &piece)
{
    static const QRegularExpression ends(
        QStringLiteral("^[^\\p{L}\\p{N}]+|[^\\p{L}\\p{N}]+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return QString(piece).remove(ends);
}

} // namespace

class TestManualTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boldCaptionsAreTextsOfTheProgram();
    void quotedMessagesAreTextsOfTheProgram();
    void captionsNamedOtherwiseAreSetInBold();
    void eachCaseIsQuotedInItsOwnWords_data();
    void eachCaseIsQuotedInItsOwnWords();
    void aTextTheProgramNoLongerHasIsFound_data();
    void aTextTheProgramNoLongerHasIsFound();
    void italianTextsAreTheProgramsBesideTheirEnglish();
    void aWrongItalianTextIsFound_data();
    void aWrongItalianTextIsFound();
    void chaptersTheProgramNamesAreTheManuals();
    void aChapterNamedWronglyIsFound_data();
    void aChapterNamedWronglyIsFound();

private:
    bool isProgramText(const QString &quotation) const;
    QStringList missingCaptions(const QString &manual) const;
    QStringList missingMessages(const QString &manual) const;
    QStringList captionsNotInBold(const QString &manual) const;
    QStringList italianOf(const QString &english) const;
    QStringList englishOf(const QString &italian) const;
    QStringList wrongItalianRows(const QString &manual) const;
    QStringList wrongChapters(const QString &manual, const QSet<QString> &texts) const;

    QString m_manual;
    QSet<QString> m_captions;
    QList<QRegularExpression> m_messages;
    // The English of each text the translation gives another Italian, with that Italian.
    QList<std::pair<QString, QString>> m_translated;
};

void TestManualTexts::initTestCase()
{
    QFile manual(ManualFile);
    QVERIFY2(manual.open(QIODevice::ReadOnly), qPrintable(ManualFile));
    m_manual = QString::fromUtf8(manual.readAll());

    QDirIterator sources(QStringLiteral(MARNU_SOURCE_FOLDER),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile file(sources.next());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        for (const auto &literal : stringLiterals(QString::fromUtf8(file.readAll()))) {
            // A list's headings stand in one text, a tab between each; a menu's items, a
            // carriage return between each.
            static const QRegularExpression separator(QStringLiteral("[\t\r]"));
            const QStringList parts = literal.second.split(separator);
            for (const QString &part : parts + QStringList{literal.second}) {
                const QString text = oneLine(part);
                if (!text.isEmpty())
                    m_captions.insert(text);
                if (hasWords(text))
                    m_messages.append(messagePattern(text));
            }
        }
    }
    QVERIFY(m_captions.size() > 100);

    QString error;
    for (const Message &message : readMessages(TranslationFile, error)) {
        if (message.type.isEmpty() && message.translation != message.english())
            m_translated.append({message.english(), message.translation});
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_translated.size() > 50);
}

bool TestManualTexts::isProgramText(const QString &quotation) const
{
    return std::any_of(m_messages.cbegin(), m_messages.cend(), [&](const QRegularExpression &pattern) {
        const QRegularExpressionMatch match = pattern.match(quotation);
        if (!match.hasMatch())
            return false;
        const QStringList names = pattern.namedCaptureGroups();
        return std::all_of(names.cbegin(), names.cend(), [&](const QString &name) {
            const QString value = name.isEmpty() ? QString() : match.captured(name);
            return value.isEmpty() || isValue(value) || isSystemReason(value)
                   || isProgramText(value);
        });
    });
}

QStringList TestManualTexts::missingCaptions(const QString &manual) const
{
    static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList missing;
    for (auto match = bold.match(manual); match.hasMatch();
         match = bold.match(manual, match.capturedEnd())) {
        const QString caption = oneLine(match.captured(1));
        if (!m_captions.contains(caption))
            missing.append(caption);
    }
    return missing;
}

QStringList TestManualTexts::missingMessages(const QString &manual) const
{
    QStringList missing;
    for (const QString &quotation : quotations(manual)) {
        if (!isProgramText(quotation))
            missing.append(quotation);
    }
    return missing;
}

QStringList TestManualTexts::captionsNotInBold(const QString &manual) const
{
    static const QRegularExpression bold(QStringLiteral("\\*\\*.+?\\*\\*"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression named(
        QStringLiteral("(?<!\\*)\\*(?!\\*)(.+?)(?<!\\*)\\*(?!\\*)|\"([^\"]+)\""),
        QRegularExpression::DotMatchesEverythingOption);
    const QString withoutBold = QString(manual).remove(bold);
    QStringList notBold;
    for (auto match = named.match(withoutBold); match.hasMatch();
         match = named.match(withoutBold, match.capturedEnd())) {
        const QString text = oneLine(match.captured(1) + match.captured(2));
        if (hasWords(text) && m_captions.contains(text))
            notBold.append(text);
    }
    return notBold;
}

QStringList TestManualTexts::italianOf(const QString &english) const
{
    QStringList italian;
    for (const auto &[source, translation] : m_translated) {
        if (source.compare(english, Qt::CaseInsensitive) == 0)
            italian.append(translation);
    }
    return italian;
}

QStringList TestManualTexts::englishOf(const QString &italian) const
{
    QStringList english;
    for (const auto &[source, translation] : m_translated) {
        if (translation == italian)
            english.append(source.toLower());
    }
    return english;
}

// The rows whose Italian is not the program's own, shown as written in every language, or not
// the Italian the translation gives the English beside it, each as "Italian | English".
QStringList TestManualTexts::wrongItalianRows(const QString &manual) const
{
    const auto anyOf = [](const QStringList &texts, const QStringList &among) {
        return std::any_of(texts.cbegin(), texts.cend(),
                           [&among](const QString &text) { return among.contains(text); });
    };
    QStringList wrong;
    for (const auto &[italian, english] : italianRows(manual)) {
        const QStringList pieces = italianPieces(italian);
        QStringList words;
        for (const QString &piece : pieces)
            words.append(word(piece));
        const QStringList englishTexts = english.toLower().split(QStringLiteral(", "));
        bool right = !pieces.isEmpty();
        for (const QString &piece : pieces)
            right = right && m_captions.contains(piece) && italianOf(piece).isEmpty();
        for (const QString &text : words) {
            const QStringList itsEnglish = englishOf(text);
            right = right && (itsEnglish.isEmpty() || anyOf(itsEnglish, englishTexts));
        }
        for (const QString &text : englishTexts) {
            const QStringList itsItalian = italianOf(text);
            right = right && (itsItalian.isEmpty() || anyOf(itsItalian, words));
        }
        if (!right)
            wrong.append(italian + QStringLiteral(" | ") + english);
    }
    return wrong;
}

void TestManualTexts::boldCaptionsAreTextsOfTheProgram()
{
    const QStringList missing = missingCaptions(m_manual);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("captions in bold in the manual that the program no longer "
                                       "has (set words of the manual's own in italics):\n")
                        + missing.join(QLatin1Char('\n'))));
}

void TestManualTexts::quotedMessagesAreTextsOfTheProgram()
{
    const QStringList missing = missingMessages(m_manual);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("messages quoted in the manual that the program no longer "
                                       "shows:\n")
                        + missing.join(QLatin1Char('\n'))));
}

void TestManualTexts::captionsNamedOtherwiseAreSetInBold()
{
    const QStringList notBold = captionsNotInBold(m_manual);
    QVERIFY2(notBold.isEmpty(),
             qPrintable(QStringLiteral("captions of the program in straight quotes or italics in "
                                       "the manual (set them in bold):\n")
                        + notBold.join(QLatin1Char('\n'))));
}

void TestManualTexts::eachCaseIsQuotedInItsOwnWords_data()
{
    QTest::addColumn<QString>("text");
    // A printer that stops taking printouts while the printer dialog is open.
    QTest::newRow("a printer refusing printouts")
        << "The printer \"%1\" is not accepting printouts, so nothing was printed. Have it accept "
           "printouts again, or choose another printer, then print again.";
    QTest::newRow("a printer removed")
        << "The printer \"%1\" is no longer available, so nothing was printed. %2";
}

// Cases the program tells apart are told apart in the manual, each with its own message.
void TestManualTexts::eachCaseIsQuotedInItsOwnWords()
{
    QFETCH(QString, text);
    QVERIFY2(m_captions.contains(text), "not a text of the program");
    const QRegularExpression pattern = messagePattern(text);
    const QStringList quoted = quotations(m_manual);
    QVERIFY(std::any_of(quoted.cbegin(), quoted.cend(), [&pattern](const QString &quotation) {
        return pattern.match(quotation).hasMatch();
    }));
}

void TestManualTexts::aTextTheProgramNoLongerHasIsFound_data()
{
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("notBold");
    QTest::newRow("caption kept")
        << "Press **Confirm**." << QStringList() << QStringList() << QStringList();
    QTest::newRow("caption gone") << "Press **Confirm it**." << QStringList{"Confirm it"}
                                  << QStringList() << QStringList();
    QTest::newRow("caption over two lines")
        << "**Autocompile\nselected month**" << QStringList() << QStringList() << QStringList();
    QTest::newRow("message with a value")
        << "Marnu asks “The customer has unpaid purchases: 12, for a total of 18.00.”"
        << QStringList() << QStringList() << QStringList();
    QTest::newRow("message reworded")
        << "“The customer still owes: 12, for a total of 18.00.”" << QStringList()
        << QStringList{"The customer still owes: 12, for a total of 18.00."} << QStringList();
    // The version's "%1.%2.%3" would take any quote with two full stops for its own.
    QTest::newRow("message made up, of sentences")
        << "“The oven is hot. Bake the bread. Then rest.”" << QStringList()
        << QStringList{"The oven is hot. Bake the bread. Then rest."} << QStringList();
    // "Nothing was copied. %1" and "%1 and %2 more": a value at a text's end or start stands for
    // a name or a number, or for another of the program's texts, not for sentences of any kind.
    QTest::newRow("message made up after a text that ends in its value")
        << "“Nothing was copied. The oven is cold.”" << QStringList()
        << QStringList{"Nothing was copied. The oven is cold."} << QStringList();
    QTest::newRow("message made up before a text that begins with its value")
        << "“The oven is hot. Bake Bianchi Anna and 3 more”" << QStringList()
        << QStringList{"The oven is hot. Bake Bianchi Anna and 3 more"} << QStringList();
    QTest::newRow("another message of the program as the value at the end")
        << "“Nothing was copied. Another program is using the data file: the change was not "
           "saved.”"
        << QStringList() << QStringList() << QStringList();
    QTest::newRow("names as the value at the start")
        << "“Bianchi Anna, Rossi Mario and 3 more”" << QStringList() << QStringList()
        << QStringList();
    // A value stands for a name, a number, a date or a list of names wherever it is in the text.
    QTest::newRow("words in small letters as the value at the end")
        << "“The printer \"Office_A4\" did not take the printout, so nothing was printed. The "
           "print service said: call the fire brigade”"
        << QStringList() << QStringList{"The printer \"Office_A4\" did not take the printout, so "
                                        "nothing was printed. The print service said: call the "
                                        "fire brigade"}
        << QStringList();
    QTest::newRow("sentences as a value within the text")
        << "“Marnu is already open on this data file, on the computer \"shop\". Call the fire "
           "brigade. Leave \"shop\": close it there first. This copy ends now.”"
        << QStringList() << QStringList{"Marnu is already open on this data file, on the computer "
                                        "\"shop\". Call the fire brigade. Leave \"shop\": close it "
                                        "there first. This copy ends now."}
        << QStringList();
    QTest::newRow("a value running as long as a sentence")
        << "“The customer has unpaid purchases: 12 Of Them Bought By Rossi Mario Before He Went "
           "Away To Live By The Sea, for a total of 18.00.”"
        << QStringList() << QStringList{"The customer has unpaid purchases: 12 Of Them Bought By "
                                        "Rossi Mario Before He Went Away To Live By The Sea, for a "
                                        "total of 18.00."}
        << QStringList();
    QTest::newRow("a computer's name as a value within the text")
        << "“Marnu is already open on this data file, on the computer \"shop\": close it there "
           "first. This copy ends now.”"
        << QStringList() << QStringList() << QStringList();
    QTest::newRow("a path as a value within the text")
        << "“A copy of Marnu that has ended left its lock file, and Marnu may not remove it: "
           "delete the file \"/home/anna/.local/share/marnu_db.sdb.lock\", then start Marnu "
           "again.”"
        << QStringList() << QStringList() << QStringList();
    QTest::newRow("a date as the value at the end")
        << "“Deliveries Tuesday, March 5, 2024”" << QStringList() << QStringList() << QStringList();
    QTest::newRow("caption in straight quotes")
        << "a row \"New row\" is added" << QStringList() << QStringList()
        << QStringList{"New row"};
    QTest::newRow("caption in italics")
        << "*Big name and no address*, or *the driver*" << QStringList() << QStringList()
        << QStringList{"Big name and no address"};
    QTest::newRow("caption in bold, a value in straight quotes")
        << "**New row**, typed as \"0,250\" or \"...\"" << QStringList() << QStringList()
        << QStringList();
}

// The checks above find what they look for.
void TestManualTexts::aTextTheProgramNoLongerHasIsFound()
{
    QFETCH(QString, manual);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, notBold);
    QCOMPARE(missingCaptions(manual), captions);
    QCOMPARE(missingMessages(manual), messages);
    QCOMPARE(captionsNotInBold(manual), notBold);
}

void TestManualTexts::italianTextsAreTheProgramsBesideTheirEnglish()
{
    QVERIFY(!italianRows(m_manual).isEmpty());
    const QStringList wrong = wrongItalianRows(m_manual);
    QVERIFY2(wrong.isEmpty(),
             qPrintable(QStringLiteral("rows of the table of Italian texts whose Italian the "
                                       "program does not show as written (values as \"...\" or "
                                       "numbers), or whose English translations/marnu_it.ts "
                                       "gives other Italian:\n")
                        + wrong.join(QLatin1Char('\n'))));
}

void TestManualTexts::aWrongItalianTextIsFound_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("wrong");
    QTest::newRow("a fixed text") << "| File menu | Esci | Quit |" << false;
    QTest::newRow("two fixed texts")
        << "| labels | 89mm x 36mm su A4, 70mm x 36mm su A4 | ... on A4 |" << false;
    QTest::newRow("the Italian of the English beside it") << "| Edit menu | Elimina | Delete |"
                                                          << false;
    QTest::newRow("the Italian of another English") << "| Edit menu | Elimina | Clear |" << true;
    QTest::newRow("an English beside another Italian") << "| File menu | Esci | Delete |" << true;
    QTest::newRow("made up") << "| File menu | Salva | save |" << true;
    QTest::newRow("an English text of the program")
        << "| the list | Customers | clienti |" << true;
    QTest::newRow("a printed line with its values")
        << "| a sheet | Cliente: ... - Indirizzo: ... Note: ... | customer, street address, notes |"
        << false;
    QTest::newRow("a printed line with a word of its own")
        << "| a title | Mese: 12 - Settimana: 3 | month, week |" << true;
    QTest::newRow("a printed line with the English of one word not beside it")
        << "| a sheet | Cliente: ... - Indirizzo: ... Note: ... | customer, address, notes |"
        << true;
}

// The check above finds what it looks for.
void TestManualTexts::aWrongItalianTextIsFound()
{
    QFETCH(QString, row);
    QFETCH(bool, wrong);
    const QString table = QStringLiteral("| where | Italian | in English |\n|---|---|---|\n") + row;
    QCOMPARE(wrongItalianRows(table).size(), wrong ? 1 : 0);
}

// The chapters that texts send the user to ("chapter 14 of the manual, "Your data file""), each
// as "14. Your data file", that the manual has no heading of.
QStringList TestManualTexts::wrongChapters(const QString &manual, const QSet<QString> &texts) const
{
    static const QRegularExpression named(
        QStringLiteral("chapter (\\d+) of the manual, \"([^\"]+)\""));
    QStringList wrong;
    for (const QString &text : texts) {
        for (auto match = named.match(text); match.hasMatch();
             match = named.match(text, match.capturedEnd())) {
            const QString heading = match.captured(1) + QStringLiteral(". ") + match.captured(2);
            const QRegularExpression line(
                QStringLiteral("^## ") + QRegularExpression::escape(heading) + QLatin1Char('$'),
                QRegularExpression::MultilineOption);
            if (!line.match(manual).hasMatch())
                wrong.append(heading);
        }
    }
    return wrong;
}

// A message that sends the user to a chapter of the manual names one it has, by its number and
// its title.
void TestManualTexts::chaptersTheProgramNamesAreTheManuals()
{
    const QStringList wrong = wrongChapters(m_manual, m_captions);
    QVERIFY2(wrong.isEmpty(),
             qPrintable(QStringLiteral("chapters that texts of the program name and the manual "
                                       "has not:\n")
                        + wrong.join(QLatin1Char('\n'))));
}

void TestManualTexts::aChapterNamedWronglyIsFound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrong");
    QTest::newRow("its number and title") << "as chapter 2 of the manual, \"Typing\", tells."
                                          << false;
    QTest::newRow("another number") << "as chapter 3 of the manual, \"Typing\", tells." << true;
    QTest::newRow("another title") << "as chapter 2 of the manual, \"Typing in\", tells."
                                   << true;
}

// The check above finds what it looks for.
void TestManualTexts::aChapterNamedWronglyIsFound()
{
    QFETCH(QString, text);
    QFETCH(bool, wrong);
    const QString manual = QStringLiteral("# Manual\n\n## 1. Start\n\n## 2. Typing\n\ntext\n");
    QCOMPARE(wrongChapters(manual, {text}).size(), wrong ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestManualTexts)
#include "tst_manualtexts.moc"
