// The user's manual quotes the program as it is: every caption it sets in bold and every message
// it quotes between “ and ” is a text the program's sources still hold (with example values in
// place of its %1), so a message reworded in the code cannot drift away from the manual unnoticed.
// A caption it names in straight quotes or in italics is set in bold, so that it is checked too.
#include <QtTest>

#include <QDirIterator>
#include <QRegularExpression>

#include "../sourcetexts.h"

namespace {

const QString ManualFile = QStringLiteral(MARNU_MANUAL_SOURCE);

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
QRegularExpression messagePattern(const QString &text)
{
    const QRegularExpression &argument = ::argument();
    QString pattern;
    qsizetype from = 0;
    for (auto match = argument.match(text); match.hasMatch();
         match = argument.match(text, match.capturedEnd())) {
        pattern += QRegularExpression::escape(text.mid(from, match.capturedStart() - from));
        pattern += QStringLiteral("(?:.+)");
        from = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(text.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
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
    void aTextTheProgramNoLongerHasIsFound_data();
    void aTextTheProgramNoLongerHasIsFound();

private:
    QStringList missingCaptions(const QString &manual) const;
    QStringList missingMessages(const QString &manual) const;
    QStringList captionsNotInBold(const QString &manual) const;

    QString m_manual;
    QSet<QString> m_captions;
    QList<QRegularExpression> m_messages;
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
    static const QRegularExpression quoted(QStringLiteral("“(.+?)”"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QStringList missing;
    for (auto match = quoted.match(manual); match.hasMatch();
         match = quoted.match(manual, match.capturedEnd())) {
        const QString quotation = oneLine(match.captured(1));
        const bool found = std::any_of(m_messages.cbegin(), m_messages.cend(),
                                       [&](const QRegularExpression &pattern) {
                                           return pattern.match(quotation).hasMatch();
                                       });
        if (!found)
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

QTEST_GUILESS_MAIN(TestManualTexts)
#include "tst_manualtexts.moc"
