// The pages of a PDF that Qt's engine wrote, picked, put in another order and repeated, read back
// with poppler's tools.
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
    const QByteArray pdf = threePages(m_dir.filePath(QStringLiteral("drawn.pdf")));
    const QByteArray picked = PdfPages::picked(pdf, pages);
    const QString file = m_dir.filePath(QStringLiteral("picked.pdf"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(picked), picked.size());
    out.close();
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
    QCOMPARE(picked.contains(OnlyOnPage1.toLatin1().replace(' ', "")), pages.contains(1));
    for (qsizetype page = 0; page < pages.size(); ++page) {
        const QImage drawn = PdfCheck::render(file, int(page) + 1);
        QVERIFY(!drawn.isNull());
        QCOMPARE(showsRed(drawn), pages.at(page) > 1);
    }
}

void TestPdfPages::whatCannotBePickedGivesNothing_data()
{
    QTest::addColumn<QByteArray>("cut"); // what is done to the drawn file
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("a page beyond the last") << QByteArray() << QList{1, 4};
    QTest::newRow("page 0") << QByteArray() << QList{0};
    QTest::newRow("no page") << QByteArray() << QList<int>();
    QTest::newRow("a file cut short") << QByteArray("half") << QList{1};
    QTest::newRow("no PDF") << QByteArray("text") << QList{1};
}

void TestPdfPages::whatCannotBePickedGivesNothing()
{
    QFETCH(QByteArray, cut);
    QFETCH(QList<int>, pages);
    QByteArray pdf = threePages(m_dir.filePath(QStringLiteral("drawn.pdf")));
    if (cut == "half")
        pdf.truncate(pdf.size() / 2);
    else if (cut == "text")
        pdf = "Page1 Page2 Page3\n";
    QCOMPARE(PdfPages::picked(pdf, pages), QByteArray());
}

QTEST_MAIN(TestPdfPages)
#include "tst_pdfpages.moc"
