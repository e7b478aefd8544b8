// Every text of the code has its Italian: lupdate, run over the sources into a copy of the
// translation file as `make translations` runs it, finds no text that is new, unfinished or
// empty, and the file keeps no text the code no longer has. The file itself is never written.
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString TranslationFile = QStringLiteral(MARNU_TRANSLATIONS_FOLDER "/marnu_it.ts");

struct Message
{
    QString context;
    QString source;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished one
    QString translation;

    QString name() const { return context + QStringLiteral(": \"") + source + QLatin1Char('"'); }
};

// The messages of a .ts file in their order, or nothing with error set.
QList<Message> readMessages(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message message{context, {}, {}, {}};
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    // Plural forms stand in <numerusform> children: every one counts.
                    message.translation =
                        xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages.append(message);
        }
    }
    if (xml.hasError())
        error = path + QStringLiteral(": ") + xml.errorString();
    return messages;
}

QString listed(const QStringList &names)
{
    return QLatin1Char('\n') + names.join(QLatin1Char('\n'));
}

} // namespace

class TestTranslationFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextOfTheCodeIsTranslated();
    void fileKeepsNoTextTheCodeLost();

private:
    QTemporaryDir m_dir;
    QList<Message> m_stored;
    QList<Message> m_refreshed;
};

void TestTranslationFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    m_stored = readMessages(TranslationFile, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QString copy = m_dir.filePath(QStringLiteral("marnu_it.ts"));
    QVERIFY(QFile::copy(TranslationFile, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));

    // The options of `update_translations`, over the sources that target reads.
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(MARNU_LUPDATE),
                  {QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                   QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-no-obsolete"), QStringLiteral("-silent"),
                   QStringLiteral(MARNU_SOURCE_FOLDER), QStringLiteral("-ts"), copy});
    QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
    const QString output = QString::fromLocal8Bit(lupdate.readAll());
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             qPrintable(output));

    m_refreshed = readMessages(copy, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!m_refreshed.isEmpty());
}

void TestTranslationFile::everyTextOfTheCodeIsTranslated()
{
    QStringList missing;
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
        if (!used || message.type == QLatin1String("vanished")
            || message.type == QLatin1String("obsolete"))
            lost.append(message.name());
    }
    QVERIFY2(lost.isEmpty(),
             qPrintable(QStringLiteral("no longer in the code (`make translations` drops them):")
                        + listed(lost)));
}

QTEST_GUILESS_MAIN(TestTranslationFile)
#include "tst_translationfile.moc"
