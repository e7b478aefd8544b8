// Build tool: turns the manual's Markdown text into the PDF that ships beside the program.
// Usage: marnu_manualepdf <manual.md> <output.pdf>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextStream>
#include <QTextTable>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// A table broken across pages shows its heading again at the top of each page it goes on.
void repeatTableHeadings(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextTable *table = QTextCursor(block).currentTable();
        if (table && table->format().headerRowCount() == 0) {
            QTextTableFormat format = table->format();
            format.setHeaderRowCount(1);
            table->setFormat(format);
        }
    }
}

// Puts text in place of the one character at position of block, in that character's format.
void replaceCharacter(const QTextBlock &block, qsizetype position, const QString &text)
{
    QTextCursor cursor(block);
    // The format of the character itself, not of the one before it.
    cursor.setPosition(block.position() + int(position) + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(block.position() + int(position), QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
}

// A dash standing alone (a button named "-", a separator between values) keeps to the words on
// both sides of it: alone at a line's end it reads as a word broken off, and at a line's start as
// an item of a list. A line may break after a dash even before a no-break space; a word joiner
// between them forbids it.
void keepLoneDashesWithTheirWords(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // From the end, so that the places still to change keep their positions.
        for (qsizetype i = text.size() - 3; i >= 0; --i) {
            if (text.at(i) != QLatin1Char('-') || text.at(i + 1) != QLatin1Char(' ')
                || (i > 0 && !text.at(i - 1).isSpace()))
                continue;
            replaceCharacter(block, i + 1, QString(QChar(0x2060)) + QChar(QChar::Nbsp));
            if (i > 0 && text.at(i - 1) == QLatin1Char(' '))
                replaceCharacter(block, i - 1, QString(QChar(QChar::Nbsp)));
        }
    }
}

// Lays the document out on the writer's pages, 2 cm from the paper's edges, so that print()
// prints the layout measured below, numbering the pages under the text's right edge.
void layOutOnPages(QTextDocument &document, QPdfWriter &writer)
{
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    document.documentLayout()->setPaintDevice(&writer);
    QTextFrameFormat margins = document.rootFrame()->frameFormat();
    margins.setMargin(0);
    document.rootFrame()->setFrameFormat(margins);
    document.setPageSize(QSizeF(writer.width(), writer.height()));
}

QList<QTextTable *> tablesOf(QTextFrame *frame)
{
    QList<QTextTable *> tables;
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        tables += tablesOf(child);
    }
    return tables;
}

// Where the text of a table's row begins and ends on the laid out pages.
std::pair<qreal, qreal> rowExtent(const QTextDocument &document, const QTextTable *table, int row)
{
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    qreal top = std::numeric_limits<qreal>::max();
    qreal bottom = 0;
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        top = std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
        bottom = std::max(bottom,
                          layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
    }
    return {top, bottom};
}

// Moves the rows of table from row on into a table of their own that begins on the next page,
// under the same heading.
void breakTableBefore(QTextTable *table, int row)
{
    QTextCursor after(table->document());
    after.setPosition(table->lastPosition() + 1);
    QTextTableFormat format = table->format();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    const int headings = format.headerRowCount();
    QTextTable *rest = after.insertTable(headings + table->rows() - row, table->columns(), format);
    const auto copy = [table, rest](int from, int to) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell source = table->cellAt(from, column);
            QTextCursor text = source.firstCursorPosition();
            text.setPosition(source.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QTextTableCell target = rest->cellAt(to, column);
            target.setFormat(source.format());
            target.firstCursorPosition().insertFragment(text.selection());
        }
    };
    for (int heading = 0; heading < headings; ++heading)
        copy(heading, heading);
    for (int moved = row; moved < table->rows(); ++moved)
        copy(moved, headings + moved - row);
    table->removeRows(row, table->rows() - row);
}

// A row of a table that would begin at the foot of a page and go on over the next one begins on
// the next, under the table's heading: a line or two of its cells alone at the foot of a page
// read as a row of their own. A row taller than half a page goes on over the next as it must.
void keepTableRowsWhole(QTextDocument &document)
{
    const qreal pageHeight = document.pageSize().height();
    // A table broken moves every row below it: the rest is measured again once laid out anew.
    for (bool broken = true; broken;) {
        broken = false;
        document.documentLayout()->documentSize();
        for (QTextTable *table : tablesOf(document.rootFrame())) {
            const int headings = table->format().headerRowCount();
            for (int row = headings; row < table->rows() && !broken; ++row) {
                const auto [top, bottom] = rowExtent(document, table, row);
                const int page = int(top / pageHeight);
                if (int(bottom / pageHeight) == page || bottom - top > pageHeight / 2)
                    continue;
                if (row > headings) {
                    breakTableBefore(table, row);
                } else if (!(table->format().pageBreakPolicy()
                             & QTextFormat::PageBreak_AlwaysBefore)) {
                    // Its heading would stand alone: the whole table begins on the next page.
                    QTextTableFormat format = table->format();
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    table->setFormat(format);
                } else {
                    continue;
                }
                broken = true;
            }
            if (broken)
                break;
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: marnu_manualepdf <manual.md> <output.pdf>\n");
        return 2;
    }

    QFile source(arguments.at(1));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());

    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(11);
    document.setDefaultFont(font);
    document.setMarkdown(markdown);
    repeatTableHeadings(document);
    keepLoneDashesWithTheirWords(document);

    QPdfWriter writer(arguments.at(2));
    writer.setTitle(QStringLiteral("Marnu user's manual"));
    writer.setCreator(QStringLiteral("Marnu"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    layOutOnPages(document, writer);
    keepTableRowsWhole(document);
    // print() prints the pages laid out and numbers them.
    document.print(&writer);

    QFile output(arguments.at(2));
    if (!output.exists() || output.size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
