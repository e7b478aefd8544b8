// Build tool: turns the manual's Markdown text into the PDF that ships beside the program.
// Usage: marnu_manualepdf <manual.md> <output.pdf>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QTextTable>

#include <cstdio>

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
    // print() lays the text out on the page with its own margins and numbers the pages.
    document.print(&writer);

    QFile output(arguments.at(2));
    if (!output.exists() || output.size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
