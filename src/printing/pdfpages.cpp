#include "pdfpages.h"

#include <QByteArrayList>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <numeric>
#include <optional>

namespace PdfPages {
namespace {

// What an added part of the file needs of the engine's: where each object is, the list of
// pages, and the file's own references.
struct Layout
{
    QHash<int, qint64> offsets;
    qint64 xref = 0;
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
    layout.xref = pdf.mid(markAt + mark.size()).split('%').value(0).trimmed().toLongLong(&ok);
    if (!ok || pdf.mid(layout.xref, 4) != "xref")
        return std::nullopt;
    const qsizetype trailerAt = pdf.indexOf("trailer", layout.xref);
    if (trailerAt < 0)
        return std::nullopt;
    // Sections of "first count" and their entries of twenty bytes each.
    const QByteArrayList lines = pdf.mid(layout.xref + 4, trailerAt - layout.xref - 4).split('\n');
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
    // An update at the end of the file, as the PDF format has it: a page shown more than once
    // is another page object on the same drawing, and the list of pages is replaced.
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    QList<int> kids;
    QList<qint64> added;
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
        const int copy = layout->size + int(added.size());
        added.append(out.size());
        out += QByteArray::number(copy) + " 0 obj" + objectBody(pdf, *layout, kid) + "endobj\n";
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
    const qint64 treeAt = out.size();
    out += QByteArray::number(layout->pagesObject) + " 0 obj" + tree.toLatin1() + "endobj\n";
    const qint64 xref = out.size();
    out += "xref\n" + QByteArray::number(layout->pagesObject) + " 1\n" + xrefEntry(treeAt);
    if (!added.isEmpty()) {
        out += QByteArray::number(layout->size) + ' ' + QByteArray::number(added.size()) + '\n';
        for (const qint64 at : added)
            out += xrefEntry(at);
    }
    out += "trailer\n<<\n/Size " + QByteArray::number(layout->size + added.size()) + "\n/Root "
           + QByteArray::number(layout->root) + " 0 R\n";
    if (layout->info > 0)
        out += "/Info " + QByteArray::number(layout->info) + " 0 R\n";
    out += "/Prev " + QByteArray::number(layout->xref) + "\n>>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace PdfPages
