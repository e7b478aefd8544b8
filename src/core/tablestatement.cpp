#include "tablestatement.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace TableStatement {
namespace {

using Kind = Token::Kind;

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 127;
}

bool isDigit(QChar c, bool hex = false)
{
    return (c >= u'0' && c <= u'9')
        || (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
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

// The position after a number that starts at start (12, 1.5, .5, 1e5, 2E-3, 0x1F); -1 where a
// word runs on from it, which SQLite does not read.
qsizetype numberEnd(const QString &text, qsizetype start)
{
    const auto at = [&text](qsizetype i) { return i < text.size() ? text.at(i) : QChar(); };
    qsizetype i = start;
    if (at(i) == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X') && isDigit(at(i + 2), true)) {
        i += 2;
        while (isDigit(at(i), true))
            ++i;
    } else {
        while (isDigit(at(i)))
            ++i;
        if (at(i) == u'.') {
            ++i;
            while (isDigit(at(i)))
                ++i;
        }
        if (at(i) == u'e' || at(i) == u'E') {
            const qsizetype sign = at(i + 1) == u'+' || at(i + 1) == u'-' ? 1 : 0;
            if (isDigit(at(i + 1 + sign))) {
                i += 1 + sign;
                while (isDigit(at(i)))
                    ++i;
            }
        }
    }
    return i < text.size() && isWordCharacter(at(i)) ? -1 : i;
}

} // namespace

std::optional<QList<Token>> tokens(const QString &text)
{
    QList<Token> tokens;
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
            // SQLite ends a comment left open with the statement.
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? text.size() : end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            QString inside;
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = quotedEnd(text, i, close, c != u'[', &inside);
            if (end < 0)
                return std::nullopt;
            tokens.append({c == u'\'' ? Kind::Text : Kind::Name, i, end, inside});
            i = end;
        } else if (isDigit(c) || (c == u'.' && isDigit(next))) {
            const qsizetype end = numberEnd(text, i);
            if (end < 0)
                return std::nullopt;
            tokens.append({Kind::Number, i, end, text.mid(i, end - i)});
            i = end;
        } else if (isWordCharacter(c)) {
            qsizetype end = i;
            while (end < text.size() && isWordCharacter(text.at(end)))
                ++end;
            tokens.append({Kind::Word, i, end, text.mid(i, end - i).toUpper()});
            i = end;
        } else {
            tokens.append({Kind::Mark, i, i + 1, QString(c)});
            ++i;
        }
    }
    return tokens;
}

namespace {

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

bool startsConstraint(const Token &token)
{
    return token.kind == Kind::Word
        && (token.value == QLatin1String("CONSTRAINT") || token.value == QLatin1String("PRIMARY")
            || token.value == QLatin1String("UNIQUE") || token.value == QLatin1String("CHECK")
            || token.value == QLatin1String("FOREIGN"));
}

// The columns and constraints: what stands between the first parenthesis and its match, split
// at the commas outside inner parentheses, and between table constraints that SQLite takes
// without a comma. False where the parenthesis never closes or an item is empty; trailing tells
// whether words follow it (WITHOUT ROWID, STRICT).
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
        } else if (depth == 1 && i > first && first < tokens.size()
                   && startsConstraint(tokens.at(first)) && startsConstraint(tokens.at(i))
                   && !(i - 2 >= first && isWord(tokens.at(i - 2), "CONSTRAINT"))) {
            // Only table constraints follow one: a key word there begins the next, unless it
            // follows the constraint's name.
            items->append({first, i - 1});
            first = i;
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
    return startsConstraint(tokens.at(item.first));
}

bool isKeyConstraint(const QList<Token> &tokens, const Item &item)
{
    qsizetype at = item.first;
    if (isWord(tokens.at(at), "CONSTRAINT"))
        at += 2;
    return at + 1 <= item.last && isWord(tokens.at(at), "PRIMARY")
        && isWord(tokens.at(at + 1), "KEY");
}

// The text of the statement from the token first to the token last.
QString textOf(const QString &text, const QList<Token> &tokens, qsizetype first, qsizetype last)
{
    return text.mid(tokens.at(first).start, tokens.at(last).end - tokens.at(first).start);
}

} // namespace

bool givesIdsOnce(const QString &create)
{
    const std::optional<QList<Token>> read = tokens(create);
    return read && std::any_of(read->begin(), read->end(), [](const Token &token) {
               return isWord(token, "AUTOINCREMENT");
           });
}

QString withIdsGivenOnce(const QString &create)
{
    const std::optional<QList<Token>> read = tokens(create);
    QList<Item> items;
    if (!read || givesIdsOnce(create) || !split(*read, &items))
        return {};
    const QList<Token> &tokens = *read;

    std::optional<Item> column;
    std::optional<Item> tableKey;
    for (const Item &item : std::as_const(items)) {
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
    // A collation, which changes nothing on an integer key, goes with it.
    qsizetype at = tableKey->first;
    if (isWord(tokens.at(at), "CONSTRAINT"))
        at += 2;
    at += 2; // PRIMARY KEY
    if (at + 2 > tableKey->last || !isMark(tokens.at(at), '(') || !namesId(tokens.at(at + 1)))
        return {};
    qsizetype keyClose = at + 2;
    QString collation;
    if (keyClose + 1 <= tableKey->last && isWord(tokens.at(keyClose), "COLLATE")
        && tokens.at(keyClose + 1).kind != Kind::Mark
        && tokens.at(keyClose + 1).kind != Kind::Number) {
        collation = QLatin1Char(' ') + textOf(create, tokens, keyClose, keyClose + 1);
        keyClose += 2;
    }
    if (keyClose <= tableKey->last
        && (isWord(tokens.at(keyClose), "ASC") || isWord(tokens.at(keyClose), "DESC")))
        ++keyClose;
    if (keyClose > tableKey->last || !isMark(tokens.at(keyClose), ')'))
        return {};
    const qsizetype optionsEnd = endOfKeyOptions(tokens, keyClose + 1, tableKey->last);
    if (optionsEnd != tableKey->last)
        return {};
    QString key = QStringLiteral(" PRIMARY KEY");
    if (optionsEnd > keyClose)
        key += QLatin1Char(' ') + textOf(create, tokens, keyClose + 1, optionsEnd);
    key += QLatin1String(" AUTOINCREMENT") + collation;
    // The column stands before the constraint. The constraint goes with the comma before it,
    // unless another constraint follows it without one.
    if (tableKey->first == 0 || column->last >= tableKey->first
        || tableKey->last + 1 >= tokens.size())
        return {};
    const Token &after = tokens.at(tableKey->last + 1);
    const bool withComma = isMark(tokens.at(tableKey->first - 1), ',')
        && (isMark(after, ',') || isMark(after, ')'));
    const qsizetype removeFrom = tokens.at(tableKey->first - (withComma ? 1 : 0)).start;
    made.remove(removeFrom, tokens.at(tableKey->last).end - removeFrom);
    made.insert(tokens.at(column->last).end, key);
    return made;
}

bool heldByColumns(const QString &create)
{
    const std::optional<QList<Token>> read = tokens(create);
    QList<Item> items;
    bool trailing = true;
    if (!read || !split(*read, &items, &trailing) || trailing)
        return false;
    for (const Item &item : std::as_const(items)) {
        // A collation on an integer key changes nothing.
        const bool key = isKeyConstraint(*read, item);
        for (qsizetype i = item.first; i <= item.last; ++i) {
            if (isWord(read->at(i), "CONFLICT"))
                return false;
            for (const char *word : {"CHECK", "COLLATE", "REFERENCES", "UNIQUE", "GENERATED", "AS",
                                     "FOREIGN", "CONSTRAINT"}) {
                if (!key && isWord(read->at(i), word))
                    return false;
            }
        }
    }
    return true;
}

std::optional<QStringList> checks(const QString &create)
{
    const std::optional<QList<Token>> read = tokens(create);
    if (!read)
        return std::nullopt;
    QStringList found;
    for (qsizetype i = 0; i + 1 < read->size(); ++i) {
        if (!isWord(read->at(i), "CHECK") || !isMark(read->at(i + 1), '('))
            continue;
        QStringList words;
        int depth = 0;
        for (qsizetype j = i + 1; j < read->size(); ++j) {
            const Token &token = read->at(j);
            depth += isMark(token, '(') ? 1 : isMark(token, ')') ? -1 : 0;
            words.append(token.kind == Kind::Text ? QLatin1Char('\'') + token.value
                                                        + QLatin1Char('\'')
                                                  : token.value);
            if (depth == 0)
                break;
        }
        found.append(words.join(QLatin1Char(' ')));
    }
    return found;
}

} // namespace TableStatement
