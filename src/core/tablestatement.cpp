#include "tablestatement.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace TableStatement {
namespace {

enum class Kind { Word, Name, Text, Mark };

struct Token
{
    Kind kind;
    qsizetype start;
    qsizetype end;
    QString value; // a word in capitals, a quoted name without its quotes
};

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 127;
}

// The position after a quoted part opened at start and closed by close, where a doubled close
// stands for itself; -1 when it never closes.
qsizetype quotedEnd(const QString &text, qsizetype start, QChar close, bool doubles,
                    QString *inside)
{
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        if (text.at(i) != close) {
            inside->append(text.at(i));
            continue;
        }
        if (doubles && i + 1 < text.size() && text.at(i + 1) == close) {
            inside->append(close);
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// The statement's tokens; false where it cannot be read to its end.
bool tokenize(const QString &text, QList<Token> *tokens)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? text.size() : end + 1;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? text.size() : end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            QString inside;
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = quotedEnd(text, i, close, c != u'[', &inside);
            if (end < 0)
                return false;
            tokens->append({c == u'\'' ? Kind::Text : Kind::Name, i, end, inside});
            i = end;
        } else if (isWordCharacter(c)) {
            qsizetype end = i;
            while (end < text.size() && isWordCharacter(text.at(end)))
                ++end;
            tokens->append({Kind::Word, i, end, text.mid(i, end - i).toUpper()});
            i = end;
        } else {
            tokens->append({Kind::Mark, i, i + 1, QString(c)});
            ++i;
        }
    }
    return true;
}

bool isWord(const Token &token, const char *word)
{
    return token.kind == Kind::Word && token.value == QLatin1String(word);
}

bool isMark(const Token &token, char mark)
{
    return token.kind == Kind::Mark && token.value == QLatin1Char(mark);
}

// Whether the token names the column id, however it is quoted (SQLite takes a string there too).
bool namesId(const Token &token)
{
    return token.kind != Kind::Mark
        && token.value.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
}

// One column or table constraint: tokens [first, last].
struct Item
{
    qsizetype first;
    qsizetype last;
};

// The index of the last token of the direction and conflict clause that may follow a key from
// the token at from on; from - 1 where none follows.
qsizetype endOfKeyOptions(const QList<Token> &tokens, qsizetype from, qsizetype last)
{
    qsizetype end = from - 1;
    if (from <= last && (isWord(tokens.at(from), "ASC") || isWord(tokens.at(from), "DESC")))
        end = from++;
    if (from + 2 <= last && isWord(tokens.at(from), "ON") && isWord(tokens.at(from + 1), "CONFLICT")
        && tokens.at(from + 2).kind == Kind::Word)
        end = from + 2;
    return end;
}

// The columns and constraints: what stands between the first parenthesis and its match, split
// at the commas outside inner parentheses. False where the parenthesis never closes or an item
// is empty; trailing tells whether words follow it (WITHOUT ROWID, STRICT).
bool split(const QList<Token> &tokens, QList<Item> *items, bool *trailing = nullptr)
{
    qsizetype open = 0;
    while (open < tokens.size() && !isMark(tokens.at(open), '('))
        ++open;
    int depth = 0;
    qsizetype first = open + 1;
    qsizetype close = -1;
    for (qsizetype i = open; i < tokens.size() && close < 0; ++i) {
        if (isMark(tokens.at(i), '(')) {
            ++depth;
        } else if (isMark(tokens.at(i), ')')) {
            if (--depth == 0) {
                close = i;
                items->append({first, i - 1});
            }
        } else if (depth == 1 && isMark(tokens.at(i), ',')) {
            items->append({first, i - 1});
            first = i + 1;
        }
    }
    if (close < 0)
        return false;
    if (trailing)
        *trailing = close + 1 != tokens.size();
    return std::none_of(items->begin(), items->end(),
                        [](const Item &item) { return item.first > item.last; });
}

bool isConstraint(const QList<Token> &tokens, const Item &item)
{
    const Token &head = tokens.at(item.first);
    return head.kind == Kind::Word
        && (head.value == QLatin1String("CONSTRAINT") || head.value == QLatin1String("PRIMARY")
            || head.value == QLatin1String("UNIQUE") || head.value == QLatin1String("CHECK")
            || head.value == QLatin1String("FOREIGN"));
}

bool isKeyConstraint(const QList<Token> &tokens, const Item &item)
{
    qsizetype at = item.first;
    if (isWord(tokens.at(at), "CONSTRAINT"))
        at += 2;
    return at + 1 <= item.last && isWord(tokens.at(at), "PRIMARY")
        && isWord(tokens.at(at + 1), "KEY");
}

} // namespace

bool givesIdsOnce(const QString &create)
{
    QList<Token> tokens;
    if (!tokenize(create, &tokens))
        return false;
    return std::any_of(tokens.begin(), tokens.end(),
                       [](const Token &token) { return isWord(token, "AUTOINCREMENT"); });
}

QString withIdsGivenOnce(const QString &create)
{
    QList<Token> tokens;
    QList<Item> items;
    if (!tokenize(create, &tokens) || givesIdsOnce(create) || !split(tokens, &items))
        return {};

    std::optional<Item> column;
    std::optional<Item> tableKey;
    for (const Item &item : std::as_const(items)) {
        if (item.first > item.last)
            return {};
        if (!isConstraint(tokens, item)) {
            if (namesId(tokens.at(item.first))) {
                if (column)
                    return {};
                column = item;
            }
        } else if (isKeyConstraint(tokens, item)) {
            if (tableKey)
                return {};
            tableKey = item;
        }
    }
    if (!column)
        return {};

    // The key on the column itself: AUTOINCREMENT follows the key and its options.
    int inner = 0;
    qsizetype columnKey = -1;
    for (qsizetype i = column->first + 1; i < column->last; ++i) {
        if (isMark(tokens.at(i), '('))
            ++inner;
        else if (isMark(tokens.at(i), ')'))
            --inner;
        else if (inner == 0 && isWord(tokens.at(i), "PRIMARY") && isWord(tokens.at(i + 1), "KEY"))
            columnKey = i + 1;
    }
    QString made = create;
    if (columnKey >= 0) {
        if (tableKey)
            return {};
        const qsizetype end = endOfKeyOptions(tokens, columnKey + 1, column->last);
        made.insert(tokens.at(end).end, QLatin1String(" AUTOINCREMENT"));
        return made;
    }
    if (!tableKey)
        return {};

    // The key as a table constraint on id alone, in its own parentheses: it moves to the column.
    qsizetype at = tableKey->first;
    if (isWord(tokens.at(at), "CONSTRAINT"))
        at += 2;
    at += 2; // PRIMARY KEY
    if (at + 2 > tableKey->last || !isMark(tokens.at(at), '(') || !namesId(tokens.at(at + 1)))
        return {};
    qsizetype keyClose = at + 2;
    if (keyClose <= tableKey->last
        && (isWord(tokens.at(keyClose), "ASC") || isWord(tokens.at(keyClose), "DESC")))
        ++keyClose;
    if (keyClose > tableKey->last || !isMark(tokens.at(keyClose), ')'))
        return {};
    const qsizetype optionsEnd = endOfKeyOptions(tokens, keyClose + 1, tableKey->last);
    if (optionsEnd != tableKey->last)
        return {};
    QString key = QStringLiteral(" PRIMARY KEY");
    if (optionsEnd > keyClose) {
        key += QLatin1Char(' ')
            + create.mid(tokens.at(keyClose + 1).start,
                         tokens.at(optionsEnd).end - tokens.at(keyClose + 1).start);
    }
    key += QLatin1String(" AUTOINCREMENT");
    // The constraint goes with the comma before it; the column stands before it.
    if (tableKey->first == 0 || column->last >= tableKey->first)
        return {};
    const qsizetype removeFrom = tokens.at(tableKey->first - 1).start;
    made.remove(removeFrom, tokens.at(tableKey->last).end - removeFrom);
    made.insert(tokens.at(column->last).end, key);
    return made;
}

bool heldByColumns(const QString &create)
{
    QList<Token> tokens;
    QList<Item> items;
    bool trailing = true;
    if (!tokenize(create, &tokens) || !split(tokens, &items, &trailing) || trailing)
        return false;
    for (const Item &item : std::as_const(items)) {
        // A collation on an integer key changes nothing.
        const bool key = isKeyConstraint(tokens, item);
        for (qsizetype i = item.first; i <= item.last; ++i) {
            if (isWord(tokens.at(i), "CONFLICT"))
                return false;
            for (const char *word : {"CHECK", "COLLATE", "REFERENCES", "UNIQUE", "GENERATED", "AS",
                                     "FOREIGN", "CONSTRAINT"}) {
                if (!key && isWord(tokens.at(i), word))
                    return false;
            }
        }
    }
    return true;
}

} // namespace TableStatement
