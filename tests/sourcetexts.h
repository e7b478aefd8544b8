// Reading the texts a C++ source writes as literals, for the tests that compare the sources with
// the translation file and with the user's manual.
#pragma once

#include <QList>
#include <QString>

#include <cctype>
#include <utility>

namespace {

// Where the string or character literal starting at begin ends (its closing quote).
qsizetype endOfLiteral(const QString &code, qsizetype begin)
{
    const QChar quote = code.at(begin);
    for (qsizetype i = begin + 1; i < code.size(); ++i) {
        if (code.at(i) == QLatin1Char('\\'))
            ++i;
        else if (code.at(i) == quote)
            return i;
    }
    return code.size();
}

// The code with its comments blanked out and its lines kept where they are.
QString withoutComments(QString code)
{
    for (qsizetype i = 0; i + 1 < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = endOfLiteral(code, i);
        } else if (c == QLatin1Char('/') && code.at(i + 1) == QLatin1Char('/')) {
            for (; i < code.size() && code.at(i) != QLatin1Char('\n'); ++i)
                code[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && code.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = code.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? code.size() : end + 2;
            for (; i < stop; ++i) {
                if (code.at(i) != QLatin1Char('\n'))
                    code[i] = QLatin1Char(' ');
            }
            --i;
        }
    }
    return code;
}

// A literal's text: its escapes read, its bytes read as UTF-8.
QString literalText(const QString &body)
{
    const QByteArray bytes = body.toUtf8();
    QByteArray text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != '\\' || i + 1 == bytes.size()) {
            text.append(bytes.at(i));
            continue;
        }
        const char escaped = bytes.at(++i);
        if (escaped == 'x') {
            qsizetype digits = i + 1;
            while (digits < bytes.size() && isxdigit(uchar(bytes.at(digits))))
                ++digits;
            text.append(char(bytes.mid(i + 1, digits - i - 1).toInt(nullptr, 16)));
            i = digits - 1;
        } else {
            static const QByteArray from = "ntr0";
            static const QByteArray to("\n\t\r\0", 4);
            const qsizetype known = from.indexOf(escaped);
            text.append(known < 0 ? escaped : to.at(known));
        }
    }
    return QString::fromUtf8(text);
}

// Every string literal of code that holds no comments, with its text, adjacent literals joined
// into one, each with where it starts.
QList<std::pair<qsizetype, QString>> joinedLiterals(const QString &code)
{
    QList<std::pair<qsizetype, QString>> texts;
    qsizetype lastEnd = -1;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('\'')) {
            i = endOfLiteral(code, i);
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = endOfLiteral(code, i);
            const QString text = literalText(code.mid(i + 1, end - i - 1));
            const bool adjacent =
                lastEnd >= 0 && code.mid(lastEnd + 1, i - lastEnd - 1).trimmed().isEmpty();
            if (adjacent && !texts.isEmpty())
                texts.last().second += text;
            else
                texts.append({i, text});
            lastEnd = end;
            i = end;
        }
    }
    return texts;
}

// Every string literal of a source file's code, outside its comments.
QList<std::pair<qsizetype, QString>> stringLiterals(const QString &source)
{
    return joinedLiterals(withoutComments(source));
}

} // namespace
