// Every text of the code has its Italian: lupdate, run over the sources into a copy of the
// translation file as `make translations` runs it, finds no text that is new, unfinished or
// empty, and the file keeps no text the code no longer has. The file itself is never written.
// lupdate sees only the texts marked for translation, so the sources are also read for a text
// shown to the user as a plain literal.
#include <QtTest>

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include "../sourcetexts.h"
#include "../translationfile.h"

namespace {

// The stored Italian file; its folder comes from a build definition, and the tests only read it.
const QString TranslationFile = QStringLiteral(MARNU_TRANSLATIONS_FOLDER "/marnu_it.ts");

// Puts each name on its own line after a leading newline, for the end of a failure message.
QString listed(const QStringList &names)
{
    return QLatin1Char('\n') + names.join(QLatin1Char('\n'));
}

// The fixed texts of the program's own design, shown as they are written whatever the language:
// window titles, captions, two Italian menu items, the manual's, the maintenance's and the
// database's messages.
const QStringList FixedTexts = {
    QStringLiteral("About"),
    QStringLiteral("Attendere"),
    QStringLiteral("Attenzione! Errore di connessione al database! Se il problema persiste "
                   "contattare l'assistenza tecnica!"),
    QStringLiteral("Cancel"),
    QStringLiteral("Coming soon"),
    QStringLiteral("Dymo 99012"),
    QStringLiteral("Elimina"),
    QStringLiteral("Error"),
    QStringLiteral("Errore download manuale"),
    QStringLiteral("Errore: manuale non trovato"),
    QStringLiteral("Esci"),
    QStringLiteral("Found items"),
    QStringLiteral("Marnu"),
    QStringLiteral("Non hai selezionato nessun articolo!"),
    QStringLiteral("Ok"),
    QStringLiteral("Select"),
    QStringLiteral("Un parametro è a zero, correggere."),
    QStringLiteral("Velcaro - Marnu"),
    QStringLiteral("Video"),
    QStringLiteral("Zone consolidate"),
    QStringLiteral("senza titolo"),
};

// The calls that show their text to the user, and which of their arguments is that text.
const QList<std::pair<QString, QList<int>>> &textCalls()
{
    // Names are matched as written in the source, so setText stands for any object's setText;
    // numbers count arguments from 0, e.g. QMessageBox::warning(parent, title, text) shows 1 and
    // 2. The list is built on the first call.
    static const QList<std::pair<QString, QList<int>>> calls = {
        {QStringLiteral("Messages::show"), {0}},
        {QStringLiteral("Messages::ask"), {0, 1, 2}},
        {QStringLiteral("QMessageBox::information"), {1, 2}},
        {QStringLiteral("QMessageBox::warning"), {1, 2}},
        {QStringLiteral("QMessageBox::critical"), {1, 2}},
        {QStringLiteral("QMessageBox::question"), {1, 2}},
        {QStringLiteral("QMessageBox::about"), {1, 2}},
        {QStringLiteral("setWindowTitle"), {0}},
        {QStringLiteral("setText"), {0}},
        {QStringLiteral("setInformativeText"), {0}},
        {QStringLiteral("setDetailedText"), {0}},
        {QStringLiteral("setToolTip"), {0}},
        {QStringLiteral("setStatusTip"), {0}},
        {QStringLiteral("setPlaceholderText"), {0}},
        {QStringLiteral("setTabText"), {1}},
        {QStringLiteral("addTab"), {1}},
        {QStringLiteral("addButton"), {0}},
        // A combo box's item, or the menu bar's item after its menu and name.
        {QStringLiteral("addItem"), {0, 2}},
        {QStringLiteral("addNamedMenu"), {1}},
        {QStringLiteral("makeLabel"), {2}},
        {QStringLiteral("makePushButton"), {2}},
        {QStringLiteral("makeBevelButton"), {2}},
        {QStringLiteral("makeRadio"), {2}},
        {QStringLiteral("placeLabel"), {2}},
        {QStringLiteral("addPageHeading"), {3}},
        {QStringLiteral("QLabel"), {0}},
        {QStringLiteral("QPushButton"), {0}},
        {QStringLiteral("QRadioButton"), {0}},
        {QStringLiteral("QCheckBox"), {0}},
        {QStringLiteral("QGroupBox"), {0}},
        {QStringLiteral("QAction"), {0}},
        {QStringLiteral("QMessageBox"), {1, 2}},
    };
    return calls;
}

// The parts between the brackets opened at open, split at its own commas, with where each
// starts; the end is the closing bracket.
QList<std::pair<qsizetype, QString>> bracketed(const QString &code, qsizetype open,
                                               qsizetype *end = nullptr)
{
    QList<std::pair<qsizetype, QString>> parts;
    // Depth starts at 0 and the loop begins on the opening bracket itself, which raises it to 1;
    // only commas at depth 1 split, so f(a, g(b, c)) gives the parts "a" and " g(b, c)".
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quoted literals are skipped whole, so a bracket or comma inside a string never
            // counts.
            i = endOfLiteral(code, i);
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            // The bracket that brings depth back to 0 ends the last part and is reported through
            // end.
            if (--depth == 0) {
                parts.append({start, code.mid(start, i - start)});
                if (end)
                    *end = i;
                return parts;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            parts.append({start, code.mid(start, i - start)});
            start = i + 1;
        }
    }
    // Without a closing bracket, end is the code's size and the part still open is not returned.
    if (end)
        *end = code.size();
    return parts;
}

// The texts with a letter that a piece of code writes as plain literals, outside the calls
// that translate them; adjacent literals are one text. Each comes with where it starts.
QList<std::pair<qsizetype, QString>> plainTexts(QString code)
{
    static const QRegularExpression translating(QStringLiteral(
        "\\b(?:translate|tr|QT_TRANSLATE_NOOP|QT_TR_NOOP|lookup)\\s*\\("));
    for (auto match = translating.match(code); match.hasMatch();
         match = translating.match(code, match.capturedStart())) {
        qsizetype end = 0;
        bracketed(code, match.capturedEnd() - 1, &end);
        // Spaces replace the call through its closing bracket, keeping newlines and the length, so
        // the offsets and line numbers of the rest stay right; tr("Total") becomes the same number
        // of spaces.
        for (qsizetype i = match.capturedStart(); i <= end && i < code.size(); ++i) {
            if (code.at(i) != QLatin1Char('\n'))
                code[i] = QLatin1Char(' ');
        }
    }
    auto texts = joinedLiterals(code);
    // Texts without a letter, such as " " or ": ", are dropped.
    texts.removeIf([](const std::pair<qsizetype, QString> &text) {
        return std::none_of(text.second.cbegin(), text.second.cend(),
                            [](QChar c) { return c.isLetter(); });
    });
    return texts;
}

// The plain texts a source file shows to the user: in the arguments of the calls that show
// one, and in the constants named as messages. Each comes as "line: text".
QStringList shownPlainTexts(const QString &source)
{
    const QString code = withoutComments(source);
    // The line of an offset is the number of newlines before it, plus one.
    const auto lineOf = [&code](qsizetype at) {
        return QString::number(code.left(at).count(QLatin1Char('\n')) + 1);
    };
    QStringList found;
    // Offsets from plainTexts are relative to the part, so the part's own start is added before
    // the line is counted.
    const auto report = [&](qsizetype offset, const QString &part) {
        for (const auto &[at, text] : plainTexts(part))
            found.append(lineOf(offset + at) + QStringLiteral(": \"") + text + QLatin1Char('"'));
    };
    for (const auto &[name, shown] : textCalls()) {
        // The lookbehind refuses a word character or a colon before the name, so addItem is not
        // found inside myaddItem or Foo::addItem.
        const QRegularExpression call(QStringLiteral("(?<![\\w:])")
                                      + QRegularExpression::escape(name)
                                      + QStringLiteral("\\s*\\("));
        for (auto match = call.match(code); match.hasMatch();
             match = call.match(code, match.capturedEnd())) {
            const auto arguments = bracketed(code, match.capturedEnd() - 1);
            for (int index : shown) {
                // An index beyond the call's arguments, as in a shorter overload, is skipped.
                if (index < arguments.size())
                    report(arguments.at(index).first, arguments.at(index).second);
            }
        }
    }
    // Matches a name ending in Message, optionally an array, assigned up to the first semicolon;
    // the value is checked like a shown argument.
    static const QRegularExpression message(
        QStringLiteral("\\b\\w*Message\\s*(?:\\[\\s*\\])?\\s*=([^;]*);"));
    for (auto match = message.match(code); match.hasMatch();
         match = message.match(code, match.capturedEnd()))
        report(match.capturedStart(1), match.captured(1));
    // Sorted, so results do not depend on the order of textCalls or of the two searches.
    found.sort();
    return found;
}

} // namespace

// m_stored holds the translation file as kept in the sources, and m_refreshed holds the copy
// lupdate rewrote; the tests compare the two by context and source.
class TestTranslationFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextOfTheCodeIsTranslated();
    void fileKeepsNoTextTheCodeLost();
    void plainTextsShownAreFound_data();
    void plainTextsShownAreFound();
    void noTextOfOursIsShownUntranslated();
    void italianSaysEachThingWithOneWord_data();
    void italianSaysEachThingWithOneWord();

private:
    QTemporaryDir m_dir;
    QList<Message> m_stored;
    QList<Message> m_refreshed;
};

void TestTranslationFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    // readMessages reports trouble through error, which must stay empty.
    m_stored = readMessages(TranslationFile, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QString copy = m_dir.filePath(QStringLiteral("marnu_it.ts"));
    QVERIFY(QFile::copy(TranslationFile, copy));
    // QFile::copy keeps the source's permissions, which may be read-only; the copy must be
    // writable for lupdate.
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));

    // The options of `update_translations`, over the sources that target reads.
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // Only the copy is named after -ts, so lupdate writes there and never into the stored file;
    // -no-obsolete drops texts the code no longer has.
    lupdate.start(QStringLiteral(MARNU_LUPDATE),
                  {QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                   QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-no-obsolete"), QStringLiteral("-silent"),
                   QStringLiteral(MARNU_SOURCE_FOLDER), QStringLiteral("-ts"), copy});
    // A run over 60 seconds fails with the process's error text; a failed exit shows lupdate's
    // merged output.
    QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
    const QString output = QString::fromLocal8Bit(lupdate.readAll());
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             qPrintable(output));

    m_refreshed = readMessages(copy, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An empty result would let the first check pass with nothing read.
    QVERIFY(!m_refreshed.isEmpty());
}

void TestTranslationFile::everyTextOfTheCodeIsTranslated()
{
    QStringList missing;
    // Each refreshed text is checked in order: unknown to the stored file, marked by lupdate with
    // a type such as unfinished, or translated with blanks only; the first check that fails names
    // it.
    for (const Message &message : std::as_const(m_refreshed)) {
        const bool known = std::any_of(m_stored.cbegin(), m_stored.cend(), [&](const Message &m) {
            return m.context == message.context && m.source == message.source;
        });
        if (!known)
            missing.append(QStringLiteral("new, not in the file: ") + message.name());
        else if (!message.type.isEmpty())
            missing.append(QStringLiteral("marked ") + message.type + QStringLiteral(": ")
                           + message.name());
        else if (message.translation.trimmed().isEmpty())
            missing.append(QStringLiteral("empty translation: ") + message.name());
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("run `make translations` and translate in "
                                       "translations/marnu_it.ts:")
                        + listed(missing)));
}

void TestTranslationFile::fileKeepsNoTextTheCodeLost()
{
    QStringList lost;
    for (const Message &message : std::as_const(m_stored)) {
        const bool used = std::any_of(m_refreshed.cbegin(), m_refreshed.cend(), [&](const Message &m) {
            return m.context == message.context && m.source == message.source;
        });
        // A stored text counts as lost if lupdate no longer produces it, or if the stored file
        // itself marks it vanished or obsolete.
        if (!used || message.type == QLatin1String("vanished")
            || message.type == QLatin1String("obsolete"))
            lost.append(message.name());
    }
    QVERIFY2(lost.isEmpty(),
             qPrintable(QStringLiteral("no longer in the code (`make translations` drops them):")
                        + listed(lost)));
}

void TestTranslationFile::plainTextsShownAreFound_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("found");
    // Each expected entry has the form line: "text", as shownPlainTexts reports it.
    const auto found = [](const char *text) { return QStringList{QString::fromUtf8(text)}; };
    QTest::newRow("message") << "Messages::show(QStringLiteral(\"Some English text\"));"
                             << found("1: \"Some English text\"");
    QTest::newRow("message over two lines")
        << "Messages::show(\n    QString::fromUtf8(\"Un parametro \\xc3\\xa8 \"\n \"a zero\"));"
        << found("2: \"Un parametro è a zero\"");
    QTest::newRow("text joined to a translated one")
        << "label->setText(tr(\"Total\") + QStringLiteral(\" and more\"));"
        << found("1: \" and more\"");
    // Only the braced list, argument 2 of ask, holds a literal; the empty QString() has no text.
    QTest::newRow("question's button")
        << "Messages::ask(text, QString(), {QStringLiteral(\"Yes\"), no}, 0, 1);"
        << found("1: \"Yes\"");
    QTest::newRow("caption of a made button")
        << "makePushButton(this, QStringLiteral(\"Name\"), QLatin1String(\"Go\"));"
        << found("1: \"Go\"");
    QTest::newRow("message constant")
        << "const char *const GoneMessage =\n    \"This row is gone\";" << found("2: \"This row is gone\"");
    QTest::newRow("translated") << "Messages::show(QCoreApplication::translate(\"Marnu\", \"Text\"));"
                                << QStringList();
    QTest::newRow("translated constant")
        << "const char *const GoneMessage = QT_TRANSLATE_NOOP(\"Marnu\", \"Gone\");"
        << QStringList();
    // makeLabel shows its third argument; the literal here is the second, a name, so nothing is
    // found.
    QTest::newRow("a made label's name") << "makeLabel(this, QStringLiteral(\"Label1\"), text);"
                                         << QStringList();
    QTest::newRow("no letter") << "edit->setText(QStringLiteral(\" \") + QString::number(1));"
                               << QStringList();
    QTest::newRow("in a comment") << "// Messages::show(QStringLiteral(\"Old\"));\n/* setText(\"x\") */"
                                  << QStringList();
    QTest::newRow("a call of another name") << "list->showText(QStringLiteral(\"Rows\"));"
                                            << QStringList();
}

// The check below finds what it looks for.
void TestTranslationFile::plainTextsShownAreFound()
{
    QFETCH(QString, code);
    QFETCH(QStringList, found);
    QCOMPARE(shownPlainTexts(code), found);
}

void TestTranslationFile::noTextOfOursIsShownUntranslated()
{
    QStringList plain;
    QSet<QString> fixedFound;
    QDirIterator sources(QStringLiteral(MARNU_SOURCE_FOLDER), {QStringLiteral("*.cpp"),
                                                                QStringLiteral("*.h")},
                         QDir::Files, QDirIterator::Subdirectories);
    // Counting files guards against a wrong source folder, where the check below would pass on
    // nothing.
    int files = 0;
    while (sources.hasNext()) {
        QFile file(sources.next());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        ++files;
        const QString name = QDir(QStringLiteral(MARNU_SOURCE_FOLDER)).relativeFilePath(
            file.fileName());
        for (const QString &text : shownPlainTexts(QString::fromUtf8(file.readAll()))) {
            // Takes the literal back out of line: "text", e.g. 12: "Ok" gives Ok, to compare with
            // FixedTexts.
            const QString literal = text.section(QStringLiteral(": \""), 1).chopped(1);
            if (FixedTexts.contains(literal))
                fixedFound.insert(literal);
            else
                plain.append(name + QLatin1Char(':') + text);
        }
    }
    QVERIFY(files > 0);
    plain.sort();
    QVERIFY2(plain.isEmpty(),
             qPrintable(QStringLiteral("shown as written, in every language: pass them through "
                                       "QCoreApplication::translate(\"Marnu\", ...)")
                        + listed(plain)));
    // Each fixed text must still be found somewhere, so the list holds none the code has dropped.
    QStringList gone;
    for (const QString &text : FixedTexts) {
        if (!fixedFound.contains(text))
            gone.append(text);
    }
    QVERIFY2(gone.isEmpty(),
             qPrintable(QStringLiteral("fixed texts the code no longer shows:") + listed(gone)));
}

// The Italian speaks to the baker with one word for each thing.
void TestTranslationFile::italianSaysEachThingWithOneWord_data()
{
    QTest::addColumn<QString>("pattern");
    // Each pattern is a word the Italian must not use; a match in any stored translation fails the
    // row.
    QTest::newRow("deleting is eliminare, as the Delete buttons say")
        << "\\b(cancell|rimuov|rimoss|togli|tolt)\\w*";
    QTest::newRow("a copy that ends closes (si chiude)") << "\\btermin\\w*";
    QTest::newRow("the other computer is named, not \"there\"") << "\\blì\\b";
    QTest::newRow("a month after \"a\" (ad aprile): al mese di") << "\\ba %\\d";
}

void TestTranslationFile::italianSaysEachThingWithOneWord()
{
    QFETCH(QString, pattern);
    // Unicode properties let \b and \w treat accented letters as letters, so \blì\b sees lì as a
    // whole word.
    const QRegularExpression word(pattern, QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (const Message &message : std::as_const(m_stored)) {
        if (word.match(message.translation).hasMatch())
            found.append(message.name() + QStringLiteral(" -> ") + message.translation);
    }
    // A failure lists each text as its name, an arrow and the offending translation.
    QVERIFY2(found.isEmpty(), qPrintable(listed(found)));
}

QTEST_GUILESS_MAIN(TestTranslationFile)
#include "tst_translationfile.moc"
