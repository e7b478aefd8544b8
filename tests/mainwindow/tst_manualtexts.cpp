// The user's manual quotes the program as it is: every caption it sets in bold and every message
// it quotes between “ and ” is a text the program's sources still hold (with example values in
// place of its %1), so a message reworded in the code cannot drift away from the manual unnoticed.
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

// A program text as a pattern: its %1 .. %9 stand for any value the manual gives as an example.
QRegularExpression messagePattern(const QString &text)
{
    static const QRegularExpression argument(QStringLiteral("%\\d"));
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
    void aTextTheProgramNoLongerHasIsFound_data();
    void aTextTheProgramNoLongerHasIsFound();

private:
    QStringList missingCaptions(const QString &manual) const;
    QStringList missingMessages(const QString &manual) const;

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
            // A list's headings stand in one text, a tab between each.
            const QStringList parts = literal.second.split(QLatin1Char('\t'));
            for (const QString &part : parts + QStringList{literal.second}) {
                const QString text = oneLine(part);
                if (text.isEmpty())
                    continue;
                m_captions.insert(text);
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

void TestManualTexts::aTextTheProgramNoLongerHasIsFound_data()
{
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("caption kept") << "Press **Confirm**." << QStringList() << QStringList();
    QTest::newRow("caption gone") << "Press **Confirm it**." << QStringList{"Confirm it"}
                                  << QStringList();
    QTest::newRow("caption over two lines")
        << "**Autocompile\nselected month**" << QStringList() << QStringList();
    QTest::newRow("message with a value")
        << "Marnu asks “The customer has unpaid purchases: 12, for a total of 18.00.”"
        << QStringList() << QStringList();
    QTest::newRow("message reworded")
        << "“The customer still owes: 12, for a total of 18.00.”" << QStringList()
        << QStringList{"The customer still owes: 12, for a total of 18.00."};
}

// The checks above find what they look for.
void TestManualTexts::aTextTheProgramNoLongerHasIsFound()
{
    QFETCH(QString, manual);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, messages);
    QCOMPARE(missingCaptions(manual), captions);
    QCOMPARE(missingMessages(manual), messages);
}

QTEST_GUILESS_MAIN(TestManualTexts)
#include "tst_manualtexts.moc"
