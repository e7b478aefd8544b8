#include "pdfpages.h"

#include <QByteArrayList>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

namespace PdfPages {
namespace {

// What the file written anew needs of the engine's: where each object is, the list of pages,
// and the file's own references.
struct Layout
{
    QHash<int, qint64> offsets;
    int size = 0;
    int root = 0;
    int info = 0;
    int pagesObject = 0;
    QList<int> kids;
};

std::optional<int> numberAfter(const QByteArray &text, const char *pattern)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// The object's text between "N 0 obj" and "endobj"; empty when it is not there. Only the
// dictionaries read here, which hold no stream, end at the first "endobj".
QByteArray objectBody(const QByteArray &pdf, const Layout &layout, int number)
{
    const qint64 at = layout.offsets.value(number, -1);
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    if (at < 0 || pdf.mid(at, head.size()) != head)
        return QByteArray();
    const qsizetype end = pdf.indexOf("endobj", at);
    return end < 0 ? QByteArray() : pdf.mid(at + head.size(), end - at - head.size());
}

std::optional<Layout> read(const QByteArray &pdf)
{
    Layout layout;
    const QByteArray mark = "startxref";
    const qsizetype markAt = pdf.lastIndexOf(mark);
    if (markAt < 0 || !pdf.right(16).trimmed().endsWith("%%EOF"))
        return std::nullopt;
    bool ok = false;
    const qint64 xref = pdf.mid(markAt + mark.size()).split('%').value(0).trimmed().toLongLong(&ok);
    if (!ok || pdf.mid(xref, 4) != "xref")
        return std::nullopt;
    const qsizetype trailerAt = pdf.indexOf("trailer", xref);
    if (trailerAt < 0)
        return std::nullopt;
    // Sections of "first count" and their entries of twenty bytes each.
    const QByteArrayList lines = pdf.mid(xref + 4, trailerAt - xref - 4).split('\n');
    int number = 0;
    for (const QByteArray &line : lines) {
        const QByteArrayList fields = line.simplified().split(' ');
        if (fields.size() == 2) {
            number = fields.at(0).toInt();
        } else if (fields.size() == 3) {
            if (fields.at(2) == "n")
                layout.offsets.insert(number, fields.at(0).toLongLong());
            ++number;
        }
    }
    const QByteArray trailer = pdf.mid(trailerAt, markAt - trailerAt);
    const auto size = numberAfter(trailer, R"(/Size\s+(\d+))");
    const auto root = numberAfter(trailer, R"(/Root\s+(\d+)\s+0\s+R)");
    if (!size || !root)
        return std::nullopt;
    layout.size = *size;
    layout.root = *root;
    layout.info = numberAfter(trailer, R"(/Info\s+(\d+)\s+0\s+R)").value_or(0);
    const auto pages =
        numberAfter(objectBody(pdf, layout, layout.root), R"(/Pages\s+(\d+)\s+0\s+R)");
    if (!pages)
        return std::nullopt;
    layout.pagesObject = *pages;
    const QString tree = QString::fromLatin1(objectBody(pdf, layout, *pages));
    static const QRegularExpression list(QStringLiteral(R"(/Kids\s*\[([^\]]*)\])"));
    const QRegularExpressionMatch kids = list.match(tree);
    if (!kids.hasMatch())
        return std::nullopt;
    static const QRegularExpression reference(QStringLiteral(R"((\d+)\s+0\s+R)"));
    for (auto it = reference.globalMatch(kids.captured(1)); it.hasNext();) {
        const int kid = it.next().captured(1).toInt();
        // The engine's pages hang from one list; a list within would be read as a page.
        if (!objectBody(pdf, layout, kid).contains("/Type /Page\n"))
            return std::nullopt;
        layout.kids.append(kid);
    }
    return layout;
}

QByteArray xrefEntry(qint64 offset)
{
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return isSpace(c) || std::strchr("()<>[]{}/%", c) != nullptr;
}

bool isNumber(const QByteArray &token)
{
    return !token.isEmpty()
           && std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The tokens of an object, read as the PDF format has them; strings and comments are skipped
// whole, so that what they hold is never taken for a reference or an end.
class Tokens
{
public:
    Tokens(const QByteArray &bytes, qint64 at)
        : m_bytes(bytes)
        , m_at(at)
    {}

    qint64 at() const { return m_at; }
    void skip(qint64 count) { m_at += count; }
    bool skipEndOfLine()
    {
        if (m_at < m_bytes.size() && m_bytes.at(m_at) == '\r')
            ++m_at;
        if (m_at < m_bytes.size() && m_bytes.at(m_at) == '\n')
            ++m_at;
        return m_at <= m_bytes.size();
    }

    // The next token, "<<" and ">>" and brackets included; empty at the end or where the bytes
    // break the format's rules.
    QByteArray next()
    {
        const qint64 size = m_bytes.size();
        while (m_at < size) {
            const char c = m_bytes.at(m_at);
            if (isSpace(c)) {
                ++m_at;
            } else if (c == '%') {
                while (m_at < size && m_bytes.at(m_at) != '\n' && m_bytes.at(m_at) != '\r')
                    ++m_at;
            } else if (c == '(') {
                int depth = 0;
                for (; m_at < size; ++m_at) {
                    const char d = m_bytes.at(m_at);
                    if (d == '\\')
                        ++m_at;
                    else if (d == '(')
                        ++depth;
                    else if (d == ')' && --depth == 0)
                        break;
                }
                if (m_at >= size)
                    return QByteArray();
                ++m_at;
                return "()";
            } else if (c == '<' || c == '>') {
                if (m_at + 1 < size && m_bytes.at(m_at + 1) == c) {
                    m_at += 2;
                    return QByteArray(2, c);
                }
                if (c == '>')
                    return QByteArray();
                const qsizetype end = m_bytes.indexOf('>', m_at);
                if (end < 0)
                    return QByteArray();
                m_at = end + 1;
                return "<>";
            } else if (std::strchr("[]{}", c) != nullptr) {
                ++m_at;
                return QByteArray(1, c);
            } else {
                const qint64 start = m_at++;
                while (m_at < size && !isDelimiter(m_bytes.at(m_at)))
                    ++m_at;
                return m_bytes.mid(start, m_at - start);
            }
        }
        return QByteArray();
    }

private:
    const QByteArray &m_bytes;
    qint64 m_at;
};

// An object's bytes, "N 0 obj" to "endobj", and the objects it names.
struct Object
{
    QByteArray bytes;
    QList<int> references;
};

// A stream's length, written in its dictionary or as an object of its own.
std::optional<qint64> streamLength(const QByteArrayList &length, const QByteArray &pdf,
                                   const Layout &layout)
{
    if (length.size() >= 3 && isNumber(length.at(0)) && isNumber(length.at(1))
        && length.at(2) == "R") {
        const int number = length.at(0).toInt();
        const qint64 at = layout.offsets.value(number, -1);
        if (at < 0)
            return std::nullopt;
        Tokens tokens(pdf, at);
        const QByteArrayList head{tokens.next(), tokens.next(), tokens.next()};
        const QByteArray value = tokens.next();
        if (head != QByteArrayList{QByteArray::number(number), "0", "obj"} || !isNumber(value)
            || tokens.next() != "endobj")
            return std::nullopt;
        return value.toLongLong();
    }
    if (!length.isEmpty() && isNumber(length.at(0)))
        return length.at(0).toLongLong();
    return std::nullopt;
}

std::optional<Object> scan(const QByteArray &bytes, qint64 at, int number, const QByteArray &pdf,
                           const Layout &layout)
{
    Tokens tokens(bytes, at);
    if (tokens.next() != QByteArray::number(number) || tokens.next() != "0"
        || tokens.next() != "obj")
        return std::nullopt;
    Object object;
    QByteArrayList seen;
    QByteArrayList length;
    int depth = 0;
    for (;;) {
        const QByteArray token = tokens.next();
        if (token.isEmpty())
            return std::nullopt;
        if (token == "endobj")
            break;
        if (token == "<<") {
            ++depth;
        } else if (token == ">>") {
            --depth;
        } else if (token == "R" && seen.size() >= 2 && isNumber(seen.at(seen.size() - 2))
                   && seen.last() == "0") {
            object.references.append(seen.at(seen.size() - 2).toInt());
        } else if (token == "stream") {
            // The data is skipped by its length: what it holds is drawing, never references.
            const std::optional<qint64> size = streamLength(length, pdf, layout);
            if (!size || *size < 0 || !tokens.skipEndOfLine())
                return std::nullopt;
            tokens.skip(*size);
            if (tokens.at() > bytes.size() || tokens.next() != "endstream")
                return std::nullopt;
        }
        if (depth == 1 && !seen.isEmpty() && seen.last() == "/Length")
            length = {token};
        else if (length.size() > 0 && length.size() < 3)
            length.append(token);
        seen.append(token);
    }
    object.bytes = bytes.mid(at, tokens.at() - at);
    return object;
}

} // namespace

QByteArray picked(const QByteArray &pdf, const QList<int> &pages)
{
    const std::optional<Layout> layout = read(pdf);
    if (!layout || pages.isEmpty())
        return QByteArray();
    QList<int> all(layout->kids.size());
    std::iota(all.begin(), all.end(), 1);
    if (pages == all)
        return pdf;
    // Written anew, the file keeps the engine's header.
    if (!pdf.startsWith("%PDF-"))
        return QByteArray();
    // A page shown more than once is another page object on the same drawing; the list of
    // pages is written anew.
    QHash<int, QByteArray> written;
    QList<int> kids;
    QSet<int> shown;
    for (const int page : pages) {
        if (page < 1 || page > layout->kids.size())
            return QByteArray();
        const int kid = layout->kids.at(page - 1);
        if (!shown.contains(kid)) {
            shown.insert(kid);
            kids.append(kid);
            continue;
        }
        const int copy = layout->size + int(written.size());
        written.insert(copy, QByteArray::number(copy) + " 0 obj" + objectBody(pdf, *layout, kid)
                                 + "endobj");
        kids.append(copy);
    }
    QByteArrayList references;
    for (const int kid : kids)
        references.append(QByteArray::number(kid) + " 0 R");
    QString tree = QString::fromLatin1(objectBody(pdf, *layout, layout->pagesObject));
    tree.replace(QRegularExpression(QStringLiteral(R"(/Kids\s*\[[^\]]*\])")),
                 QStringLiteral("/Kids [") + QString::fromLatin1(references.join(' ')) + u']');
    tree.replace(QRegularExpression(QStringLiteral(R"(/Count\s+\d+)")),
                 QStringLiteral("/Count ") + QString::number(kids.size()));
    written.insert(layout->pagesObject, QByteArray::number(layout->pagesObject) + " 0 obj"
                                            + tree.toLatin1() + "endobj");

    // A file of its own that holds only what the pages shown need: the pages left out, their
    // drawings and what only they use would be found in the file's bytes by any PDF tool.
    QSet<int> left;
    for (const int kid : layout->kids) {
        if (!shown.contains(kid))
            left.insert(kid);
    }
    QMap<int, QByteArray> kept;
    QList<int> due{layout->root};
    if (layout->info > 0)
        due.append(layout->info);
    while (!due.isEmpty()) {
        const int number = due.takeLast();
        if (kept.contains(number) || left.contains(number))
            continue;
        const bool anew = written.contains(number);
        if (!anew && !layout->offsets.contains(number))
            return QByteArray();
        const std::optional<Object> object =
            anew ? scan(written.value(number), 0, number, pdf, *layout)
                 : scan(pdf, layout->offsets.value(number), number, pdf, *layout);
        if (!object)
            return QByteArray();
        kept.insert(number, object->bytes);
        due.append(object->references);
    }
    const qint64 first = *std::min_element(layout->offsets.cbegin(), layout->offsets.cend());
    QByteArray out = pdf.left(first);
    QHash<int, qint64> offsets;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        offsets.insert(it.key(), out.size());
        out += it.value() + '\n';
    }
    // The numbers of the objects left out are free, each naming the next as the format has it:
    // read from the last, the next free number is the one seen last.
    const int size = kept.lastKey() + 1;
    QByteArrayList entries(size);
    int nextFree = 0;
    for (int number = size - 1; number >= 0; --number) {
        if (offsets.contains(number)) {
            entries[number] = xrefEntry(offsets.value(number));
            continue;
        }
        entries[number] = QByteArray::number(nextFree).rightJustified(10, '0')
                          + (number == 0 ? " 65535 f \n" : " 00001 f \n");
        nextFree = number;
    }
    const qint64 xref = out.size();
    out += "xref\n0 " + QByteArray::number(size) + '\n' + entries.join();
    out += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root "
           + QByteArray::number(layout->root) + " 0 R\n";
    if (layout->info > 0)
        out += "/Info " + QByteArray::number(layout->info) + " 0 R\n";
    out += ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace PdfPages
