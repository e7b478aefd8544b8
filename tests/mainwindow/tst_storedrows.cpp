// A list row whose typed value was refused, or could not be written to a file made read-only
// while the program runs, shows what the file holds, on screen and on paper; the message stays.
#include "pagedrivers.h"
#include "../printing/pdfcheck.h"
#include "../printing/printtopdf.h"

#include <QLocale>
#include <QtTest>

#include <algorithm>

using namespace PageDrivers;

Q_DECLARE_METATYPE(PageDrivers::Page)

namespace {

// The seeded row of every list: code, description, price, quantity and total.
const QStringList StoredLine{"P1", "Pane", "2.00", "2.00", "4.00"};

const char *const MonthGridRefusal = "Il valore inserito non è un numero valido!";

struct EditedList
{
    Page page;
    const char *name;
    const char *refusal;
};

const EditedList Lists[] = {
    {Page::Statement, "statement", MonthGridRefusal},
    {Page::MonthList, "month list", MonthGridRefusal},
    {Page::WeekList, "weekday list",
     "Il prezzo o la quantità inseriti non sono un numero valido!"},
    {Page::DailyList, "daily list", MonthGridRefusal},
};

QStringList lineShown(const ListBase *list, int row)
{
    return list->rowCells(row).mid(0, StoredLine.size());
}

// The words printed on the line of the row whose code is code, left to right.
QStringList printedLine(const QString &pdf, const QString &code)
{
    const QList<PdfCheck::Word> words = PdfCheck::words(pdf);
    const QList<PdfCheck::Word> codes = PdfCheck::wordsNamed(words, code);
    if (codes.size() != 1)
        return {QStringLiteral("%1 printed %2 times").arg(code).arg(codes.size())};
    const PdfCheck::Word &first = codes.first();
    QList<PdfCheck::Word> line;
    for (const PdfCheck::Word &word : words) {
        if (word.page == first.page
            && qAbs(word.box.center().y() - first.box.center().y()) < first.box.height() / 2)
            line.append(word);
    }
    std::sort(line.begin(), line.end(), [](const PdfCheck::Word &a, const PdfCheck::Word &b) {
        return a.box.left() < b.box.left();
    });
    QStringList texts;
    for (const PdfCheck::Word &word : std::as_const(line))
        texts.append(word.text);
    return texts;
}

} // namespace

class TestStoredRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowLeftUnstoredShowsWhatTheFileHolds_data();
    void rowLeftUnstoredShowsWhatTheFileHolds();

private:
    std::unique_ptr<TestDatabase> m_db;
    QTemporaryDir m_pdfDir;
};

void TestStoredRows::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
}

void TestStoredRows::cleanup()
{
    PrintToPdf::restoreDialogs();
    appoggioSQLite::db().setConnectOptions(QString());
    m_db.reset();
}

void TestStoredRows::rowLeftUnstoredShowsWhatTheFileHolds_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("message");

    const QString readOnly = QStringLiteral("attempt to write a readonly database");
    for (const EditedList &list : Lists) {
        const QString refusal = QString::fromUtf8(list.refusal);
        QTest::addRow("%s, quantity refused", list.name)
            << list.page << "quantita" << "2x" << false << refusal;
        QTest::addRow("%s, price refused", list.name)
            << list.page << "prezzo" << "abc" << false << refusal;
        QTest::addRow("%s, quantity not written", list.name)
            << list.page << "quantita" << "3" << true << readOnly;
        QTest::addRow("%s, description not written", list.name)
            << list.page << "descrizione" << "Torta" << true << readOnly;
    }
}

void TestStoredRows::rowLeftUnstoredShowsWhatTheFileHolds()
{
    QFETCH(Page, page);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(QString, message);

    const std::unique_ptr<PageDriver> driver = driverFor(page);
    QVERIFY(driver->open());
    QWidget *shown = driver->showList();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    ListBoxModificabili *list = driver->editedList();
    const int row = driver->editedRow();
    QCOMPARE(lineShown(list, row), StoredLine);
    const QVariant before = driver->stored(column);

    if (readOnly) {
        QSqlDatabase connection = appoggioSQLite::db();
        connection.close();
        connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(connection.open());
    }
    clickCell(list, row, cellOfColumn(column));
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    // Clicking another cell of the row leaves the one typed into.
    clickCell(list, row, 0);
    QCOMPARE(list->editingColumn(), 0);

    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY2(m_db->shown.first().contains(message), qPrintable(m_db->shown.first()));
    QCOMPARE(driver->stored(column), before);
    QCOMPARE(lineShown(list, row), StoredLine);

    QPushButton *print = driver->printButton();
    if (!print)
        return;
    const QString pdf = m_pdfDir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    PrintToPdf::answerDialogs(pdf);
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(printedLine(pdf, StoredLine.first()), StoredLine);
}

QTEST_MAIN(TestStoredRows)
#include "tst_storedrows.moc"
