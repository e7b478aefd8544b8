// Reading the messages of a Qt Linguist .ts file, for the tests that compare the translation file
// with the sources and with the user's manual.
#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

namespace {

struct Message
{
    QString context;
    QString source;
    QString comment; // the English beside a key ("Lingua.kClientiHead"), for the translator
    QString type;    // "unfinished", "vanished", "obsolete" or empty for a finished one
    QString translation;

    QString name() const { return context + QStringLiteral(": \"") + source + QLatin1Char('"'); }
    // The English the program shows where no translation is installed.
    QString english() const { return comment.isEmpty() ? source : comment; }
};

// The text of the element just begun, read to its end: a <byte value="xd"/> in it is the
// character it stands for (Linguist's form of a carriage return or a tab), and plural forms'
// texts come one after another.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("byte"))
                text += QChar(char16_t(
                    xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16)));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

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
            Message message{context, {}, {}, {}, {}};
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = elementText(xml);
                } else if (xml.name() == QLatin1String("extracomment")) {
                    message.comment = elementText(xml);
                } else if (xml.name() == QLatin1String("translation")) {
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    message.translation = elementText(xml);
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

} // namespace
