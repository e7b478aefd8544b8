// The pages of a PDF that Qt's engine wrote, picked, put in another order and repeated, read back
// with poppler's tools; files that are not what the engine wrote, refused.
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "pdfcheck.h"
#include "printing/pdfpages.h"

namespace {

const QString OnlyOnPage1 = QStringLiteral("Liberation Serif");

// Three pages that say "Page1", "Page2" and "Page3"; the first in a font of its own, the others
// in one font and with one picture that they share.
QByteArray threePages(const QString &file)
{
    {
        QPdfWriter writer(file);
        QPainter painter(&writer);
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                writer.newPage();
            painter.setFont(QFont(page == 1 ? OnlyOnPage1 : QStringLiteral("Liberation Sans"), 20));
            painter.drawText(QPointF(500, 500), QStringLiteral("Page%1").arg(page));
            if (page > 1)
                painter.drawImage(QRectF(500, 1000, 2000, 2000), picture);
        }
    }
    QFile pdf(file);
    return pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
}

QByteArray number(const QRegularExpression &pattern, const QByteArray &pdf)
{
    return pattern.match(QString::fromLatin1(pdf)).captured(1).toLatin1();
}

// The table of where each object starts, written anew for the bytes as they are now, but for
// the entries of numbers in kept.
QByteArray withOffsetsFound(const QByteArray &pdf, const QList<int> &kept = {})
{
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    static const QRegularExpression object(QStringLiteral(R"((?m)^(\d+) 0 obj)"));
    QHash<int, qsizetype> at;
    for (auto it = object.globalMatch(QString::fromLatin1(pdf.left(xref))); it.hasNext();) {
        const auto match = it.next();
        at.insert(match.captured(1).toInt(), match.capturedStart());
    }
    QByteArray out = pdf.left(xref);
    const qsizetype first = pdf.indexOf('\n', xref + 5) + 1;
    out += pdf.mid(xref, first - xref);
    const qsizetype trailer = pdf.indexOf("trailer", first);
    for (int n = 0; first + 20 * n < trailer; ++n) {
        QByteArray entry = pdf.mid(first + 20 * n, 20);
        if (at.contains(n) && !kept.contains(n))
            entry.replace(0, 10, QByteArray::number(at.value(n)).rightJustified(10, '0'));
        out += entry;
    }
    const qsizetype start = pdf.indexOf("startxref", trailer);
    out += pdf.mid(trailer, start - trailer) + "startxref\n" + QByteArray::number(xref)
           + "\n%%EOF\n";
    return out;
}

// Every entry of the file's table of where objects start, one byte further on.
QByteArray shifted(QByteArray pdf)
{
    const qsizetype first = pdf.indexOf('\n', pdf.lastIndexOf("\nxref\n") + 6) + 1;
    const qsizetype trailer = pdf.indexOf("trailer", first);
    for (qsizetype entry = first; entry + 20 <= trailer; entry += 20) {
        if (pdf.at(entry + 17) == 'n')
            pdf.replace(entry, 10,
                        QByteArray::number(pdf.mid(entry, 10).toLongLong() + 1).rightJustified(10, '0'));
    }
    return pdf;
}

// What is done to the file Qt's engine wrote, named as its row: bytes of another file, or its
// own changed where a reader that trusts them would read outside the file or hold on to
// everything the file says it has.
QByteArray damaged(QByteArray pdf, const QByteArray &how)
{
    static const QRegularExpression size(QStringLiteral(R"(/Size (\d+))"));
    static const QRegularExpression root(QStringLiteral(R"(/Root (\d+) 0 R)"));
    static const QRegularExpression length(QStringLiteral(R"(/Length (\d+) 0 R)"));
    if (how == "half") {
        pdf.truncate(pdf.size() / 2);
    } else if (how == "text") {
        pdf = "Page1 Page2 Page3\n";
    } else if (how.startsWith("size ")) {
        pdf.replace("/Size " + number(size, pdf), "/Size " + how.mid(5));
    } else if (how == "long stream") {
        // Stream lengths are objects of their own: the first one says near 2^63 bytes.
        const QByteArray object = number(length, pdf) + " 0 obj\n";
        const qsizetype value = pdf.indexOf(object) + object.size();
        pdf.replace(value, pdf.indexOf('\n', value) - value, "9223372036854775800");
        pdf = withOffsetsFound(pdf);
    } else if (how == "negative offset") {
        const int catalog = number(root, pdf).toInt();
        pdf = withOffsetsFound(pdf);
        const qsizetype first = pdf.indexOf('\n', pdf.lastIndexOf("\nxref\n") + 6) + 1;
        pdf.replace(first + 20 * catalog, 10, "-000000001");
    } else if (how == "every offset one byte on") {
        pdf = shifted(pdf);
    }
    return pdf;
}

bool showsRed(const QImage &page)
{
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // The picture is kept as a JPEG: near red.
            const QColor pixel = page.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60)
                return true;
        }
    }
    return false;
}

} // namespace

class TestPdfPages : public QObject
{
    Q_OBJECT

private slots:
    void pickedPagesReadBackInTheirOrder_data();
    void pickedPagesReadBackInTheirOrder();
    void whatCannotBePickedGivesNothing_data();
    void whatCannotBePickedGivesNothing();
    void tableOneByteOffFailsTheCheck();

private:
    QTemporaryDir m_dir;
};

void TestPdfPages::pickedPagesReadBackInTheirOrder_data()
{
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("every page in order") << QList{1, 2, 3};
    QTest::newRow("reverse") << QList{3, 2, 1};
    QTest::newRow("last two, reverse") << QList{3, 2};
    QTest::newRow("first and last") << QList{1, 3};
    QTest::newRow("one page twice") << QList{2, 2};
    QTest::newRow("collated copies") << QList{2, 3, 2, 3, 2, 3};
}

void TestPdfPages::pickedPagesReadBackInTheirOrder()
{
    QFETCH(QList<int>, pages);
    const QString drawn = m_dir.filePath(QStringLiteral("drawn.pdf"));
    threePages(drawn);
    const QString file = m_dir.filePath(QStringLiteral("picked.pdf"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const PdfPages::Result result = PdfPages::write(drawn, pages, out);
    out.close();
    QCOMPARE(result.why, QString());
    QCOMPARE(result.outcome, PdfPages::Outcome::Written);
    QStringList expected;
    for (const int page : pages)
        expected.append(QStringLiteral("Page%1").arg(page));
    QStringList read;
    for (const PdfCheck::Word &word : PdfCheck::words(file)) {
        QCOMPARE(word.page, read.size() + 1);
        read.append(word.text);
    }
    QCOMPARE(read, expected);
    QCOMPARE(PdfCheck::pages(file), int(pages.size()));
    // What the pages left out drew is not in the file, and what the pages shown share is.
    const QString every = m_dir.filePath(QStringLiteral("every.pdf"));
    QVERIFY(PdfCheck::listEveryPage(file, every));
    QStringList held;
    for (const PdfCheck::Word &word : PdfCheck::words(every))
        held.append(word.text);
    held.sort();
    expected.sort();
    QCOMPARE(held, expected);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll().contains(OnlyOnPage1.toLatin1().replace(' ', "")), pages.contains(1));
    for (qsizetype page = 0; page < pages.size(); ++page) {
        const QImage drawing = PdfCheck::render(file, int(page) + 1);
        QVERIFY(!drawing.isNull());
        QCOMPARE(showsRed(drawing), pages.at(page) > 1);
    }
}

void TestPdfPages::whatCannotBePickedGivesNothing_data()
{
    QTest::addColumn<QByteArray>("how"); // the drawn file is damaged, when not empty
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("a page beyond the last") << QByteArray() << QList{1, 4};
    QTest::newRow("page 0") << QByteArray() << QList{0};
    QTest::newRow("no page") << QByteArray() << QList<int>();
    QTest::newRow("a file cut short") << QByteArray("half") << QList{1};
    QTest::newRow("no PDF") << QByteArray("text") << QList{1};
    QTest::newRow("a stream of near 2^63 bytes") << QByteArray("long stream") << QList{2, 1};
    QTest::newRow("a negative offset") << QByteArray("negative offset") << QList{2, 1};
    QTest::newRow("/Size 2147483647, a page twice") << QByteArray("size 2147483647") << QList{2, 2};
    QTest::newRow("/Size 30000000, a page twice") << QByteArray("size 30000000")
                                                 << QList{3, 1, 3};
    QTest::newRow("every offset one byte on") << QByteArray("every offset one byte on")
                                              << QList{1, 2};
}

// Refused at once, nothing written, and said as what the reader found; the drawn file is not
// taken for a PDF when it is damaged.
void TestPdfPages::whatCannotBePickedGivesNothing()
{
    QFETCH(QByteArray, how);
    QFETCH(QList<int>, pages);
    const QString file = m_dir.filePath(QStringLiteral("drawn.pdf"));
    const QByteArray pdf = damaged(threePages(file), how);
    {
        QFile drawn(file);
        QVERIFY(drawn.open(QIODevice::WriteOnly));
        QCOMPARE(drawn.write(pdf), pdf.size());
    }
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    const PdfPages::Result result = PdfPages::write(file, pages, out);
    QCOMPARE(result.outcome, PdfPages::Outcome::Unreadable);
    QVERIFY(!result.why.isEmpty());
    int count = 0;
    QCOMPARE(PdfPages::unreadable(file, &count).isEmpty(), how.isEmpty());
    if (how.isEmpty())
        QCOMPARE(count, 3);
    else
        QVERIFY(!PdfCheck::problems(file).isEmpty());
}

// The check the tests read files with finds a table of offsets that a reader has to mend, which
// poppler's tools mend without failing.
void TestPdfPages::tableOneByteOffFailsTheCheck()
{
    const QString drawn = m_dir.filePath(QStringLiteral("drawn.pdf"));
    threePages(drawn);
    QBuffer picked;
    QVERIFY(picked.open(QIODevice::WriteOnly));
    QCOMPARE(PdfPages::write(drawn, {3, 2}, picked).outcome, PdfPages::Outcome::Written);
    const QString file = m_dir.filePath(QStringLiteral("mutant.pdf"));
    QFile mutant(file);
    QVERIFY(mutant.open(QIODevice::WriteOnly));
    const QByteArray bytes = shifted(picked.data());
    QVERIFY(bytes != picked.data());
    QCOMPARE(mutant.write(bytes), bytes.size());
    mutant.close();
    QVERIFY(PdfCheck::problems(drawn).isEmpty());
    QVERIFY(!PdfCheck::problems(file).isEmpty());
    const PdfCheck::Output read = PdfCheck::runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    QVERIFY(read.out.contains(QLatin1String("Page3")));
    QVERIFY(!read.err.isEmpty());
}

QTEST_MAIN(TestPdfPages)
#include "tst_pdfpages.moc"
