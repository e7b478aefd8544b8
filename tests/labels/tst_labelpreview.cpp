// The preview card probed by pixels: the empty grey card, where the header and the product
// lines of each option and style stand on it, and what a failed read leaves.
#include <QImage>
#include <QtTest>

#include "../controls/testdatabase.h"
#include "cardcheck.h"
#include "labelday.h"
#include "labels/labelpreview.h"

namespace {

const QDate kDay(2024, 3, 5);
const QSize kCard(252, 102);
const QRgb kGrey = qRgb(204, 204, 204);

using CardCheck::inkBands;
using CardCheck::inkIn;

} // namespace

class TestLabelPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyCardIsAGreyRoundedCardOfTheGivenSize_data();
    void emptyCardIsAGreyRoundedCardOfTheGivenSize();
    void optionZeroShowsNameAddressAndTheRowsOwnLine();
    void bigNameStyleHasNoAddress();
    void allProductsShowAtMostFiveLines();
    void optionsOneAndTwoDrawTheSameCard();
    void noItemChosenDrawsNothingButStillReads();
    void failedReadsAreShownAndTheCardStillDrawn();
    void missingCustomerLeavesTheHeaderEmptyWithoutMessage();

private:
    Labels::ListRow annasRow() const;
    std::unique_ptr<TestDatabase> m_db;
};

void TestLabelPreview::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestLabelPreview::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // A fixture needs no flush to disk after every row.
    QVERIFY(TestDatabase::run({QStringLiteral("PRAGMA synchronous=OFF")}));
    appoggioSQLite::Transaction batch;
    QVERIFY(LabelDay::addCustomer(1, QStringLiteral("Anna Rossi"), QStringLiteral("Via Roma 1"),
                                  QStringLiteral("00100"), QStringLiteral("Roma"), QStringLiteral("RM")));
    for (int i = 1; i <= 7; ++i)
        QVERIFY(LabelDay::addPurchase(1, kDay, QStringLiteral("P%1").arg(i), QStringLiteral("Pane")));
    QVERIFY(batch.commit());
}

void TestLabelPreview::cleanup()
{
    m_db.reset();
}

Labels::ListRow TestLabelPreview::annasRow() const
{
    return {QStringLiteral("1"), QStringLiteral("P1"), QStringLiteral("Pane"), QStringLiteral("9.99"),
            QStringLiteral("3")};
}

void TestLabelPreview::emptyCardIsAGreyRoundedCardOfTheGivenSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("the page's canvas") << kCard;
    QTest::newRow("a larger canvas") << QSize(300, 150);
}

void TestLabelPreview::emptyCardIsAGreyRoundedCardOfTheGivenSize()
{
    QFETCH(QSize, size);
    const QImage card = Labels::emptyCard(size);
    QCOMPARE(card.size(), size);
    QVERIFY(!card.hasAlphaChannel());
    const int r = size.width() - 1;
    const int b = size.height() - 1;
    for (const QPoint p : {QPoint(size.width() / 2, size.height() / 2), QPoint(0, b / 2), QPoint(r, b / 2),
                           QPoint(r / 2, 0), QPoint(r / 2, b), QPoint(5, 5), QPoint(r - 5, b - 5)})
        QCOMPARE(card.pixel(p), kGrey);
    // The corners the arcs leave are the new picture's white.
    for (const QPoint p : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
        QCOMPARE(card.pixel(p), qRgb(255, 255, 255));
    QVERIFY(!inkIn(card, card.rect()));
}

void TestLabelPreview::optionZeroShowsNameAddressAndTheRowsOwnLine()
{
    const auto card = Labels::labelCard(kCard, annasRow(), 0, 0, kDay);
    QVERIFY(card);
    QCOMPARE(card->size(), kCard);
    // Name: baseline 15, 12-point bold; address: baselines 30 and one line lower; the row's own
    // line at 60. Nothing beyond the one product line.
    const auto bands = inkBands(*card);
    QCOMPARE(bands.size(), 4);
    // "Anna Rossi" has no descender: its ink ends on the baseline's row.
    QVERIFY(bands.at(0).second >= 13 && bands.at(0).second <= 15);
    QVERIFY(bands.at(0).first >= 3);
    QVERIFY(bands.at(1).second <= 33 && bands.at(1).first > 15);
    QVERIFY(bands.at(3).first > 46 && bands.at(3).second <= 63);
    // Text starts at x 5, in black.
    QVERIFY(!inkIn(*card, QRect(0, 0, 5, kCard.height())));
    QVERIFY(inkIn(*card, QRect(5, 0, 3, 16)));
    bool black = false;
    for (int y = 0; y < 16 && !black; ++y) {
        for (int x = 5; x < 60 && !black; ++x)
            black = card->pixel(x, y) == qRgb(0, 0, 0);
    }
    QVERIFY(black);
    QCOMPARE(card->pixel(126, 95), kGrey);
    QVERIFY(m_db->shown.isEmpty());
}

void TestLabelPreview::bigNameStyleHasNoAddress()
{
    const auto small = Labels::labelCard(kCard, annasRow(), 0, 0, kDay);
    const auto big = Labels::labelCard(kCard, annasRow(), 0, 1, kDay);
    QVERIFY(small && big);
    const auto bands = inkBands(*big);
    QCOMPARE(bands.size(), 2); // the big name and the product line
    // No descender in the name: its ink ends on the baseline at 30, 25 points tall.
    QVERIFY2(bands.at(0).second >= 27 && bands.at(0).second <= 30, qPrintable(QString::number(bands.at(0).second)));
    QVERIFY2(bands.at(0).first <= 13, qPrintable(QString::number(bands.at(0).first)));
    QVERIFY(!inkIn(*big, QRect(0, 37, kCard.width(), 12)));
    QVERIFY(inkIn(*small, QRect(0, 37, kCard.width(), 12)));
}

void TestLabelPreview::allProductsShowAtMostFiveLines()
{
    // A card taller than the label shows that the sixth and seventh lines are left out.
    const QSize tall(252, 160);
    const auto card = Labels::labelCard(tall, annasRow(), 1, 1, kDay);
    QVERIFY(card);
    const auto bands = inkBands(*card);
    QCOMPARE(bands.size(), 6); // the big name, then lines at 60, 70, 80, 90 and 100
    for (int i = 1; i <= 5; ++i) {
        const int baseline = 50 + 10 * i;
        QVERIFY2(bands.at(i).first > baseline - 10 && bands.at(i).first < baseline,
                 qPrintable(QString::number(bands.at(i).first)));
    }
    QVERIFY(!inkIn(*card, QRect(0, 104, tall.width(), tall.height() - 104)));
}

void TestLabelPreview::optionsOneAndTwoDrawTheSameCard()
{
    const auto one = Labels::labelCard(kCard, annasRow(), 1, 0, kDay);
    const auto two = Labels::labelCard(kCard, annasRow(), 2, 0, kDay);
    const auto own = Labels::labelCard(kCard, annasRow(), 0, 0, kDay);
    QVERIFY(one && two && own);
    QCOMPARE(*one, *two);
    QVERIFY(*one != *own);
}

void TestLabelPreview::noItemChosenDrawsNothingButStillReads()
{
    TestDatabase::run({QStringLiteral("drop table acquisti")});
    QVERIFY(!Labels::labelCard(kCard, annasRow(), -1, 0, kDay));
    QCOMPARE(m_db->shown.size(), 1);
}

void TestLabelPreview::failedReadsAreShownAndTheCardStillDrawn()
{
    TestDatabase::run({QStringLiteral("drop table clienti"), QStringLiteral("drop table acquisti")});
    // Option 0: both messages, then the card with the row's own line and no header.
    auto card = Labels::labelCard(kCard, annasRow(), 0, 0, kDay);
    QVERIFY(card);
    QCOMPARE(m_db->shown.size(), 2);
    QVERIFY(!inkIn(*card, QRect(0, 0, kCard.width(), 50)));
    QVERIFY(inkIn(*card, QRect(0, 50, kCard.width(), 12)));
    // Option 1: an empty card, the day lines being lost with the query.
    card = Labels::labelCard(kCard, annasRow(), 1, 0, kDay);
    QVERIFY(card);
    QCOMPARE(m_db->shown.size(), 4);
    QCOMPARE(*card, Labels::emptyCard(kCard));
}

void TestLabelPreview::missingCustomerLeavesTheHeaderEmptyWithoutMessage()
{
    auto row = annasRow();
    row.customerId = QStringLiteral("42");
    const auto card = Labels::labelCard(kCard, row, 0, 0, kDay);
    QVERIFY(card);
    QVERIFY(m_db->shown.isEmpty());
    QVERIFY(!inkIn(*card, QRect(0, 0, kCard.width(), 50)));
    QVERIFY(inkIn(*card, QRect(0, 50, kCard.width(), 12)));
}

QTEST_MAIN(TestLabelPreview)
#include "tst_labelpreview.moc"
