// The fill's question about the customers whose month held rows and is empty now, answered in
// the real dialog on the real page: every customer named in name order with a tick of his own,
// and the result box naming whom the press filled and whom it left empty.
#include "standingorders/containercalendario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QtTest>

#include "../controls/testdatabase.h"
#include "core/translations.h"
#include "standingorders/fillquestion.h"

namespace {

// How a row answers the question.
// One customer is ticked by a click on his name, on his box, or with Space.
enum class Answer { NoneTicked, OneTicked, OneTickedByBox, OneTickedBySpace, TickAll, Cancel, Escape, Closed };

// Counts the purchase rows one customer holds for February 2024. It returns -1 when the query
// fails or gives no row, so a broken query can never pass as zero rows.
int rowsOf(qint64 customer)
{
    QSqlQuery query(appoggioSQLite::db());
    query.prepare(QStringLiteral("select count(*) from acquisti where idcli=? and mese=2 and anno=2024"));
    query.addBindValue(customer);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

// Counts every purchase row in the file, whatever its customer or month. A cancel is proved by
// this total being zero. It returns -1 when the query fails.
int allRows()
{
    QSqlQuery query(appoggioSQLite::db());
    return query.exec(QStringLiteral("select count(*) from acquisti")) && query.next()
        ? query.value(0).toInt()
        : -1;
}

// A list as the result box gives it: the first ten names and how many more.
QString shortList(const QStringList &names)
{
    // mid(0, 10) gives fewer than ten names when the list is shorter. Thirteen names come out as
    // the first ten, then " and 3 more"; ten or fewer come out whole.
    const QString first = names.mid(0, 10).join(QStringLiteral(", "));
    return names.size() <= 10 ? first
                              : QStringLiteral("%1 and %2 more").arg(first).arg(names.size() - 10);
}

// The customer numbered i of a long list, as the fill names him.
QString numberedCustomer(int i)
{
    // The number is padded to two digits in the name but not in the address. For example, 3 gives
    // "Cliente 03 (Via Po 3)", and 13 gives "Cliente 13 (Via Po 13)".
    return QStringLiteral("Cliente %1 (Via Po %2)").arg(i, 2, 10, QLatin1Char('0')).arg(i);
}

// The centre of the square the style draws for the box. Clicking there ticks the box itself rather
// than its text. The option is taken from the box so the style measures it at its own size and
// font.
QPoint inTheBox(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
}

// The centre of the tick square drawn in one row of the list, in viewport coordinates, since
// visualItemRect is. The option says the row has a check indicator and text, so the style lays it
// out the way it paints it.
QPoint inTheBox(QListWidget *list, QListWidgetItem *item)
{
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text();
    return list->style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list)
        .center();
}

// Every modal window that opens while a press is handled, answered as the baker does.
class Answerer : public QObject
{
public:
    // The timer starts as soon as the answerer exists. It must therefore be built before the
    // press, whose click returns only once the modal windows are closed; the 20 ms ticks run
    // inside their event loops.
    Answerer(Answer answer, QString ticked) : m_answer(answer), m_ticked(std::move(ticked))
    {
        connect(&m_timer, &QTimer::timeout, this, &Answerer::look);
        m_timer.start(20);
    }

    // The question's list as it opened and as it was answered: "# heading" or "[ ] name".
    QStringList opened, answered;
    // The question's main text and the explanation under the list, copied from their labels when
    // the question opens.
    QString message, explanation;
    // True when the question's icon matches, pixel for pixel, the warning icon of a standard
    // message box.
    bool pictureIsTheQuestions = false;
    // True when the list has a vertical scroll range, meaning its rows do not all fit.
    bool scrolls = false;
    // True when the whole window, title bar included, is no taller than the screen's usable area.
    bool fitsTheScreen = false;
    // Anything unexpected: an unknown window, a missing control, or a name not listed exactly
    // once. Each test checks this is empty before it compares anything else.
    QStringList failures;
    // The message boxes: text and details.
    QStringList shown, details;

private:
    // Items that cannot be ticked are headings and get "# ". Tickable items get "[x] " only when
    // fully checked, and "[ ] " otherwise.
    static QStringList lines(const QListWidget *list)
    {
        QStringList lines;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem *item = list->item(row);
            if (!(item->flags() & Qt::ItemIsUserCheckable))
                lines.append(QStringLiteral("# ") + item->text());
            else
                lines.append((item->checkState() == Qt::Checked ? QStringLiteral("[x] ")
                                                                : QStringLiteral("[ ] "))
                             + item->text());
        }
        return lines;
    }

    // Called on every tick. It skips the question already answered: that dialog can still be the
    // active modal while the press is being handled, and answering it twice would click its
    // buttons again.
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answeredQuestion)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // A message box may be active before it is shown. Its text is read only once it is
            // visible, then it is closed with done(0).
            if (!box->isVisible())
                return;
            shown.append(box->text());
            details.append(box->detailedText());
            box->done(0);
            return;
        }
        // Any other window is rejected after being recorded, so the press can finish and the test
        // can report the failure instead of waiting forever.
        if (modal->objectName() != QLatin1String("TickQuestion")) {
            failures.append(QStringLiteral("an unknown window: ") + modal->objectName());
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        answer(static_cast<QDialog *>(modal));
    }

    // The dialog is remembered first. The clicks below spin event loops in which the timer can
    // fire again, and it must then ignore this dialog.
    void answer(QDialog *dialog)
    {
        m_answeredQuestion = dialog;
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("TickList"));
        auto *tickAll = dialog->findChild<QCheckBox *>(QStringLiteral("TickAll"));
        auto *fill = dialog->findChild<QPushButton *>(QStringLiteral("TickAccept"));
        auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("TickCancel"));
        auto *text = dialog->findChild<QLabel *>(QStringLiteral("TickQuestionText"));
        auto *picture = dialog->findChild<QLabel *>(QStringLiteral("TickQuestionIcon"));
        auto *explained = dialog->findChild<QLabel *>(QStringLiteral("TickQuestionExplanation"));
        // When any control is missing, the dialog is rejected, so nothing is filled and the
        // failure is reported.
        if (!list || !tickAll || !fill || !cancel || !text || !picture || !explained) {
            failures.append(QStringLiteral("a control of the question is missing"));
            dialog->reject();
            return;
        }
        // Taken before any click, so it shows the ticks as the question opened.
        opened = lines(list);
        message = text->text();
        explanation = explained->text();
        // The sign of every other question the program asks.
        QMessageBox question;
        question.setIcon(QMessageBox::Warning);
        pictureIsTheQuestions = picture->pixmap().toImage() == question.iconPixmap().toImage();
        // A maximum above zero means the rows are taller than the viewport.
        scrolls = list->verticalScrollBar()->maximum() > 0;
        fitsTheScreen = dialog->frameGeometry().height()
            <= dialog->screen()->availableGeometry().height();

        switch (m_answer) {
        case Answer::NoneTicked:
            break;
        case Answer::OneTicked:
        case Answer::OneTickedByBox:
        case Answer::OneTickedBySpace: {
            // An exact match must find one row. Two customers shown with the same text would give
            // two items and be recorded as a failure.
            const QList<QListWidgetItem *> items = list->findItems(m_ticked, Qt::MatchExactly);
            if (items.size() != 1) {
                failures.append(QStringLiteral("not listed once: ") + m_ticked);
                break;
            }
            QListWidgetItem *item = items.first();
            // Brings the row into view first. With 40 names, the last one is below the visible
            // area, and visualItemRect would not give a point inside the viewport.
            list->scrollToItem(item);
            if (m_answer == Answer::OneTicked) {
                // A click on the middle of the row, over the name rather than the tick square.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(item).center());
            } else if (m_answer == Answer::OneTickedByBox) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, inTheBox(list, item));
            } else {
                // Space toggles the current row, so the row is made current first.
                list->setCurrentItem(item);
                QTest::keyClick(list, Qt::Key_Space);
            }
            break;
        }
        case Answer::TickAll:
            QTest::mouseClick(tickAll, Qt::LeftButton, {}, inTheBox(tickAll));
            break;
        // The three ways out without filling record the list after the dialog has gone, and return
        // without pressing Fill.
        case Answer::Cancel:
            QTest::mouseClick(cancel, Qt::LeftButton);
            answered = lines(list);
            return;
        case Answer::Escape:
            QTest::keyClick(list, Qt::Key_Escape);
            answered = lines(list);
            return;
        case Answer::Closed:
            dialog->close();
            answered = lines(list);
            return;
        }
        // Recorded before Fill is pressed, so it shows exactly the ticks the press sends.
        answered = lines(list);
        QTest::mouseClick(fill, Qt::LeftButton);
    }

    QTimer m_timer;
    Answer m_answer;
    QString m_ticked;
    // A QPointer becomes null when the dialog is deleted, so a later window is never taken for the
    // one already answered.
    QPointer<QWidget> m_answeredQuestion;
};

} // namespace

// Each test opens a fresh database and, where it presses Fill, the real page. Words tests call
// FillQuestion directly, with no page.
class TestFillQuestion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyCustomerIsNamedAndAnsweredOnHisOwn_data();
    void everyCustomerIsNamedAndAnsweredOnHisOwn();
    void customersOfOneNameAreToldApart_data();
    void customersOfOneNameAreToldApart();
    void aMonthWrittenBeforeShowsWhatItHolds();
    void questionWords_data();
    void questionWords();
    void resultWords_data();
    void resultWords();

private:
    // Opens the page on month/year and presses Autocompile selected month.
    void pressFill(int month, const QString &year);

    // The database for one test, rebuilt in init and dropped in cleanup.
    std::unique_ptr<TestDatabase> m_db;
    // The page under test, created only by the tests that press Fill.
    std::unique_ptr<ContainerCalendario> m_page;
};

void TestFillQuestion::init()
{
    // The default locale is set to US English so month names and numbers match the English text
    // the tests expect.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // The boxes themselves open, as the baker sees them.
    Messages::setShowHandler({});
}

void TestFillQuestion::cleanup()
{
    // The page is destroyed before the database it reads from.
    m_page.reset();
    m_db.reset();
    // Tests that install Italian would otherwise leave it for the next test, so English is
    // installed again.
    Translations::install(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Shows the page on its second tab, sets month and year, and clicks the fill button. The caller's
// answerer must already exist, because this click returns only when every window it opens is
// closed.
void TestFillQuestion::pressFill(int month, const QString &year)
{
    m_page = std::make_unique<ContainerCalendario>();
    m_page->TabPanel1()->setCurrentIndex(1);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The month list starts at January at index 0, so month 2 selects index 1.
    m_page->MenuMese()->setCurrentIndex(month - 1);
    m_page->MenuAnno()->setEditText(year);
    auto *fill = m_page->findChild<QAbstractButton *>(QStringLiteral("BevelButton10"));
    QVERIFY(fill);
    QTest::mouseClick(fill, Qt::LeftButton);
}

// Each count of emptied customers meets each main answer. The ways of ticking and closing that
// differ only in the dialog are run once, at 11.
void TestFillQuestion::everyCustomerIsNamedAndAnsweredOnHisOwn_data()
{
    QTest::addColumn<int>("emptied"); // customers whose filled February is empty now
    QTest::addColumn<Answer>("answer");

    // With 1 and 11 the list is expected to fit without scrolling, and with 40 to scroll. Eleven
    // customers also cut the result short, since more than ten names are given in the details.
    for (const int emptied : {1, 11, 40}) {
        // Returns the new row so its values can be streamed onto it.
        const auto row = [emptied](const char *answer) -> QTestData & {
            return QTest::addRow("%d emptied, %s", emptied, answer);
        };
        row("none ticked") << emptied << Answer::NoneTicked;
        row("the last named ticked") << emptied << Answer::OneTicked;
        row("all ticked") << emptied << Answer::TickAll;
        row("Cancel") << emptied << Answer::Cancel;
    }
    QTest::newRow("11 emptied, the last named ticked by his box") << 11 << Answer::OneTickedByBox;
    QTest::newRow("11 emptied, the last named ticked with Space") << 11 << Answer::OneTickedBySpace;
    QTest::newRow("11 emptied, Escape") << 11 << Answer::Escape;
    QTest::newRow("11 emptied, the window closed") << 11 << Answer::Closed;
}

// A month filled, then emptied for some customers (away, a fill taken back, back on the 17th):
// the question names each of them, in name order, unticked; the press fills the ticked ones and
// a customer added since, who needs no question; Cancel writes nothing, for anyone, and says so.
void TestFillQuestion::everyCustomerIsNamedAndAnsweredOnHisOwn()
{
    QFETCH(int, emptied);
    QFETCH(Answer, answer);

    // Names out of name order in the file; a Monday loaf each, four Mondays in February 2024.
    QStringList statements{
        "insert into prodotti (id, codice, descrizione, prezzo) values (7, 'PAN', 'Pane', 1.5)"};
    QStringList names;
    QHash<QString, qint64> ids;
    // Ids 1 to emptied are the customers asked about. Their number is (id*7) % emptied + 1; as 7
    // shares no factor with 1, 11 or 40, each number from 1 to emptied is used once, in shuffled
    // order. For 11: id 1 gives 08, id 2 gives 04. Id emptied+1 is the newcomer.
    for (int id = 1; id <= emptied + 1; ++id) {
        const QString name = id > emptied
            ? QStringLiteral("Zanetti Nuovo")
            : QStringLiteral("Cliente %1").arg((id * 7) % emptied + 1, 2, 10, QLatin1Char('0'));
        ids.insert(name, id);
        statements.append(QStringLiteral("insert into clienti (id, nome) values (%1, '%2')")
                              .arg(id)
                              .arg(name));
        // Every customer, the newcomer included, gets the same weekly loaf. The row counts below
        // expect it to give four rows in February 2024.
        statements.append(QStringLiteral("insert into giornisettimana (idcliente, idprodotto, "
                                         "giornosett, codice, descrizione, prezzo, quantita, "
                                         "totale) values (%1, 7, 2, 'PAN', 'Pane', 1.5, 1, 1.5)")
                              .arg(id));
        // Only the emptied customers get a record of a February 2024 fill. They hold no purchase
        // rows, so their filled month is now empty. The newcomer has neither record nor rows.
        if (id <= emptied) {
            names.append(name);
            statements.append(QStringLiteral("insert into mesiriempiti (anno, mese, idcli) "
                                             "values (2024, 2, %1)")
                                  .arg(id));
        }
    }
    // Names are zero-padded, so text order matches number order and the last sorted name has the
    // highest number.
    names.sort();
    QVERIFY(TestDatabase::run(statements));
    const QString last = names.constLast();

    m_page = std::make_unique<ContainerCalendario>();
    m_page->TabPanel1()->setCurrentIndex(1);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->MenuMese()->setCurrentIndex(1);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));

    // Built before the click, for the reason given at the constructor. The customer to tick is the
    // last in name order, which with 40 rows is out of view.
    Answerer answerer(answer, last);
    auto *fill = m_page->findChild<QAbstractButton *>(QStringLiteral("BevelButton10"));
    QVERIFY(fill);
    QTest::mouseClick(fill, Qt::LeftButton);
    // Failures are checked first, so an unknown window or missing control is reported instead of a
    // list mismatch that follows from it.
    QVERIFY2(answerer.failures.isEmpty(), qPrintable(answerer.failures.join(QLatin1Char('\n'))));

    // Asked about every one of them, in name order, each unticked.
    const QString heading = emptied == 1
        ? QStringLiteral("# His month, filled by Marnu, is empty now")
        : QStringLiteral("# Their months, filled by Marnu, are empty now");
    QStringList listed{heading};
    for (const QString &name : std::as_const(names))
        listed.append(QStringLiteral("[ ] ") + name);
    QCOMPARE(answerer.opened, listed);
    QVERIFY(answerer.pictureIsTheQuestions);
    QVERIFY(answerer.fitsTheScreen);
    QCOMPARE(answerer.scrolls, emptied > 11);
    QVERIFY2(answerer.message.startsWith(
                 emptied == 1 ? QLatin1String("The month of February 2024 of this customer ")
                              : QLatin1String("The month of February 2024 of these customers ")),
             qPrintable(answerer.message));

    // Only the row the answer ticks is expected as "[x]". Tick all marks every name. The other
    // answers leave all unticked.
    QStringList ticked;
    if (answer == Answer::OneTicked || answer == Answer::OneTickedByBox
        || answer == Answer::OneTickedBySpace)
        ticked = {last};
    else if (answer == Answer::TickAll)
        ticked = names;
    QStringList answered{heading};
    for (const QString &name : std::as_const(names))
        answered.append((ticked.contains(name) ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + name);
    QCOMPARE(answerer.answered, answered);

    // Cancel, Escape and closing the window all count as cancelling. The only message expected is
    // the cancellation, and the file has no rows at all, not even the newcomer's, who was never
    // asked about.
    const bool cancelled =
        answer == Answer::Cancel || answer == Answer::Escape || answer == Answer::Closed;
    if (cancelled) {
        QCOMPARE(answerer.shown,
                 QStringList{"The fill was cancelled: nothing was added to February 2024."});
        QCOMPARE(allRows(), 0);
        return;
    }
    // Each ticked customer gets the month's four Mondays, and each unticked one stays at zero.
    for (const QString &name : std::as_const(names))
        QCOMPARE(rowsOf(ids.value(name)), ticked.contains(name) ? 4 : 0);
    // The newcomer is filled whatever the answer, as he had nothing in the month and no record.
    QCOMPARE(rowsOf(emptied + 1), 4);

    // Ticked names in name order, then the newcomer. With 11 emptied and all ticked, that gives 12
    // customers and 48 rows added.
    QStringList filled = ticked;
    filled.append(QStringLiteral("Zanetti Nuovo"));
    QStringList leftEmpty = names;
    for (const QString &name : std::as_const(ticked))
        leftEmpty.removeOne(name);
    QStringList said{QStringLiteral("Month filled: February 2024. Customers filled: %1, rows added: %2.")
                         .arg(filled.size())
                         .arg(filled.size() * 4),
                     "Filled for: " + shortList(filled) + "."};
    QStringList inFull{"Filled for: " + filled.join(", ") + "."};
    if (!leftEmpty.isEmpty()) {
        // The line is singular for one customer left empty and plural for more.
        const QString line = leftEmpty.size() == 1
            ? QStringLiteral("Not ticked, so his month stays empty: ")
            : QStringLiteral("Not ticked, so their month stays empty: ");
        said.append(line + shortList(leftEmpty) + ".");
        inFull.append(line + leftEmpty.join(", ") + ".");
    }
    // The box text is one string with its paragraphs separated by a blank line.
    QCOMPARE(answerer.shown, QStringList{said.join("\n\n")});
    // Every name is in the box: in its text, or in its details when more than ten are named.
    const bool cut = filled.size() > 10 || leftEmpty.size() > 10;
    QCOMPARE(answerer.details, QStringList{cut ? inFull.join("\n\n") : QString()});
}

void TestFillQuestion::customersOfOneNameAreToldApart_data()
{
    // The two customers share a name and town but have different streets.
    QTest::addColumn<int>("ticked"); // the id of the Rossi Mario ticked

    QTest::newRow("the first ticked") << 1;
    QTest::newRow("the second ticked") << 2;
}

// Two customers of one name, both with February taken back: the window names each with his
// address, and the one ticked is the one filled and named so in the result.
void TestFillQuestion::customersOfOneNameAreToldApart()
{
    QFETCH(int, ticked);
    QVERIFY(TestDatabase::run(
        {"insert into prodotti (id, codice, descrizione, prezzo) values (7, 'PAN', 'Pane', 1.5)",
         "insert into clienti (id, nome, indirizzo, comune) values (1, 'Rossi Mario', 'Via Roma 1', "
         "'Pisa'), (2, 'Rossi Mario', 'Via Verdi 9', 'Pisa')",
         "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, "
         "prezzo, quantita, totale) values (1, 7, 2, 'PAN', 'Pane', 1.5, 1, 1.5), "
         "(2, 7, 2, 'PAN', 'Pane', 1.5, 1, 1.5)",
         "insert into mesiriempiti (anno, mese, idcli) values (2024, 2, 1), (2024, 2, 2)"}));
    // Each customer is shown as name and street in brackets. The town is not shown, though both
    // live in the same one.
    const QStringList homes{"Rossi Mario (Via Roma 1)", "Rossi Mario (Via Verdi 9)"};
    // Index ticked-1 turns id 1 or 2 into its position in homes.
    Answerer answerer(Answer::OneTicked, homes.at(ticked - 1));

    pressFill(2, QStringLiteral("2024"));

    QVERIFY2(answerer.failures.isEmpty(), qPrintable(answerer.failures.join(QLatin1Char('\n'))));
    QCOMPARE(answerer.opened, QStringList({"# Their months, filled by Marnu, are empty now",
                                           "[ ] " + homes.at(0), "[ ] " + homes.at(1)}));
    QCOMPARE(rowsOf(1), ticked == 1 ? 4 : 0);
    QCOMPARE(rowsOf(2), ticked == 2 ? 4 : 0);
    // homes.at(2 - ticked) is the other customer: ticked 1 gives index 1, and ticked 2 gives index
    // 0.
    QCOMPARE(answerer.shown,
             QStringList{"Month filled: February 2024. Customers filled: 1, rows added: 4.\n\n"
                         "Filled for: " + homes.at(ticked - 1) + ".\n\n"
                         "Not ticked, so his month stays empty: " + homes.at(2 - ticked) + "."});
}

// A file of a version that kept no record of the fill: February held Rossi's rows, none of
// Bianchi's. The window tells what each answer means, and what the month holds and for whom;
// Bianchi stays unticked until the baker ticks him.
void TestFillQuestion::aMonthWrittenBeforeShowsWhatItHolds()
{
    // The database opened by init is dropped, so a new one can be built already holding these
    // statements.
    m_db.reset();
    QStringList file{
        "insert into prodotti (id, codice, descrizione, prezzo) values (7, 'PAN', 'Pane', 1.5)",
        "insert into clienti (id, nome, indirizzo) values (1, 'Rossi', 'Via Roma 1'), "
        "(2, 'Bianchi', 'Via Po 3')",
        "insert into giornisettimana (idcliente, idprodotto, giornosett, codice, descrizione, "
        "prezzo, quantita, totale) values (1, 7, 2, 'PAN', 'Pane', 1.5, 1, 1.5), "
        "(2, 7, 2, 'PAN', 'Pane', 1.5, 1, 1.5)"};
    // Four rows for Rossi only, on the Mondays of February 2024. No fill record is written for
    // either customer, and Bianchi has no rows.
    for (const int day : {5, 12, 19, 26}) {
        file.append(QStringLiteral("insert into acquisti (idcli, idprodotto, data, giorno, mese, "
                                   "anno, codice, descrizione, prezzo, quantita, totale) values "
                                   "(1, 7, '2024-02-%1', %1, 2, 2024, 'PAN', 'Pane', 1.5, 1, 1.5)")
                        .arg(day, 2, 10, QLatin1Char('0')));
    }
    m_db = std::make_unique<TestDatabase>(file);
    QVERIFY(m_db->isOpen());
    // Cleared again, as in init, for the new database's test.
    Messages::setShowHandler({});
    // Nothing is ticked, so Fill is pressed with Bianchi unticked.
    Answerer answerer(Answer::NoneTicked, QString());

    pressFill(2, QStringLiteral("2024"));

    QVERIFY2(answerer.failures.isEmpty(), qPrintable(answerer.failures.join(QLatin1Char('\n'))));
    // Rossi is not asked about, since the month holds his rows. The second heading line is the
    // note on what the month holds, shown as a row that cannot be ticked.
    QCOMPARE(answerer.opened,
             QStringList({"# No row of his in February 2024, a month written before this version",
                          "# In February 2024: 4 rows, for Rossi (Via Roma 1).",
                          "[ ] Bianchi (Via Po 3)"}));
    QCOMPARE(answerer.explanation,
             QStringLiteral("Fill also fills every other customer with nothing in the month yet. "
                            "Cancel adds nothing, for anyone.\nWritten before this version: if "
                            "you never filled the month, tick him; if you took his fill back, "
                            "leave him unticked."));
    // Left unticked, Bianchi is not filled.
    QCOMPARE(rowsOf(2), 0);
}

void TestFillQuestion::questionWords_data()
{
    QTest::addColumn<QLocale>("language");
    // Each entry is "reason:name". In the expected lines, 0 is a fill now empty, 1 a month that
    // held rows, 2 a month written before this version, and 3 a record removed by another program.
    QTest::addColumn<QStringList>("asked"); // "reason number:name"
    // How many rows the month holds for Bianchi and Rossi, given in the note of a written-before
    // or record-removed group.
    QTest::addColumn<int>("rows"); // in the month, for the two customers below
    // The question as "# heading", "> note", "- name", then its explanation.
    QTest::addColumn<QStringList>("question");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QString base = QStringLiteral("Fill also fills every other customer with nothing in the "
                                        "month yet. Cancel adds nothing, for anyone.");
    const QString baseIt = QStringLiteral("Compila scrive anche il mese di ogni altro cliente che "
                                          "non ha ancora nulla nel mese. Annulla non aggiunge "
                                          "nulla, per nessuno.");
    QTest::newRow("one filled") << english << QStringList{"0:Rossi Mario (Via Roma 1)"} << 0
        << QStringList{"# His month, filled by Marnu, is empty now",
                       "- Rossi Mario (Via Roma 1)", base};
    QTest::newRow("one filled, Italian") << italian << QStringList{"0:Rossi Mario (Via Roma 1)"}
        << 0
        << QStringList{"# Il suo mese, compilato da Marnu, ora è vuoto",
                       "- Rossi Mario (Via Roma 1)", baseIt};
    QTest::newRow("two filled, Italian")
        << italian << QStringList{"0:Rossi Mario (Via Roma 1)", "0:Rossi Mario (Via Verdi 9)"}
        << 0
        << QStringList{"# I loro mesi, compilati da Marnu, ora sono vuoti",
                       "- Rossi Mario (Via Roma 1)", "- Rossi Mario (Via Verdi 9)", baseIt};
    // The customers are given out of reason order, yet each reason appears under its own heading,
    // in the order 0, 1, 2. Only the written-before group gets the note. The explanation adds one
    // sentence for it, in the plural "tick all" because two are named.
    QTest::newRow("each reason")
        << english << QStringList{"2:Esposito", "1:Gallo", "0:Neri", "2:Verdi"} << 9
        << QStringList{"# His month, filled by Marnu, is empty now", "- Neri",
                       "# His month held rows before, and is empty now", "- Gallo",
                       "# No row of theirs in February 2024, a month written before this version",
                       "> In February 2024: 9 rows, for Bianchi (Via Po 3), Rossi (Via Roma 1).",
                       "- Esposito", "- Verdi",
                       base + "\nWritten before this version: if you never filled the month, "
                              "tick all; if you took their fill back, leave them unticked."};
    QTest::newRow("each reason, Italian")
        << italian << QStringList{"2:Esposito", "1:Gallo", "0:Neri", "2:Verdi"} << 9
        << QStringList{"# Il suo mese, compilato da Marnu, ora è vuoto", "- Neri",
                       "# Il suo mese aveva righe prima, ora è vuoto", "- Gallo",
                       "# Nessuna loro riga in febbraio 2024, un mese scritto prima di questa "
                       "versione",
                       "> In febbraio 2024: 9 righe, di Bianchi (Via Po 3), Rossi (Via Roma 1).",
                       "- Esposito", "- Verdi",
                       baseIt + "\nScritto prima di questa versione: se non hai mai compilato il "
                                "mese, spunta tutti; se ne hai eliminato la compilazione, lasciali "
                                "senza spunta."};
    // With one row, the note says "1 row", singular, while the explanation speaks of one customer.
    QTest::newRow("one written before, one row")
        << english << QStringList{"2:Verdi"} << 1
        << QStringList{"# No row of his in February 2024, a month written before this version",
                       "> In February 2024: 1 row, for Bianchi (Via Po 3), Rossi (Via Roma 1).",
                       "- Verdi",
                       base + "\nWritten before this version: if you never filled the month, "
                              "tick him; if you took his fill back, leave him unticked."};
    // A month whose record another program removed: what it holds is said once, above the
    // first group, and each answer's meaning under its own reason.
    QTest::newRow("record removed and written before")
        << english << QStringList{"3:Esposito", "2:Verdi"} << 9
        << QStringList{"# No row of his in February 2024, a month written before this version",
                       "> In February 2024: 9 rows, for Bianchi (Via Po 3), Rossi (Via Roma 1).",
                       "- Verdi",
                       "# No row of his in February 2024, whose record another program removed",
                       "- Esposito",
                       base + "\nWritten before this version: if you never filled the month, "
                              "tick him; if you took his fill back, leave him unticked."
                            + "\nRecord removed by another program: if you never filled the "
                              "month, tick him; if you took his fill back, leave him unticked."};
    // Both customers share reason 3, so there is one plural heading. Only that reason's sentence
    // is added to the explanation.
    QTest::newRow("two whose record was removed, Italian")
        << italian << QStringList{"3:Esposito", "3:Verdi"} << 9
        << QStringList{"# Nessuna loro riga in febbraio 2024, un mese la cui nota è stata "
                       "eliminata da un altro programma",
                       "> In febbraio 2024: 9 righe, di Bianchi (Via Po 3), Rossi (Via Roma 1).",
                       "- Esposito", "- Verdi",
                       baseIt + "\nNota eliminata da un altro programma: se non hai mai compilato "
                                "il mese, spunta tutti; se ne hai eliminato la compilazione, "
                                "lasciali senza spunta."};
    // The Italian singular: "1 riga" in the note and "spuntalo" in the explanation.
    QTest::newRow("one written before, Italian")
        << italian << QStringList{"2:Verdi"} << 1
        << QStringList{"# Nessuna sua riga in febbraio 2024, un mese scritto prima di questa "
                       "versione",
                       "> In febbraio 2024: 1 riga, di Bianchi (Via Po 3), Rossi (Via Roma 1).",
                       "- Verdi",
                       baseIt + "\nScritto prima di questa versione: se non hai mai compilato il "
                                "mese, spuntalo; se ne hai eliminato la compilazione, lascialo senza "
                                "spunta."};
}

// The question's words, in both languages: each reason under its own heading, above one customer
// or more; a month written before this version says what it holds and what each answer means.
void TestFillQuestion::questionWords()
{
    // The translation and default locale are both switched, so words, month names and numbers all
    // come in the row's language.
    QFETCH(QLocale, language);
    QFETCH(QStringList, asked);
    QFETCH(int, rows);
    QFETCH(QStringList, question);
    Translations::install(language);
    QLocale::setDefault(language);
    // Ids are given by position, from 1. section(':', 1) keeps everything after the first colon as
    // the name, and the part before it becomes the reason.
    QList<MonthFill::Customer> customers;
    for (const QString &customer : std::as_const(asked)) {
        customers.append({customers.size() + 1, customer.section(QLatin1Char(':'), 1),
                          MonthFill::Why(customer.section(QLatin1Char(':'), 0, 0).toInt())});
    }

    // Asked for February 2024, with the month said to hold the given rows for Bianchi and Rossi.
    const FillQuestion::Question said = FillQuestion::question(
        customers, 2, 2024, {rows, {"Bianchi (Via Po 3)", "Rossi (Via Roma 1)"}});

    // Flattened into the data's line form. A note is given only when the group has one, and the
    // explanation comes last.
    QStringList lines;
    for (const FillQuestion::Group &group : said.groups) {
        lines.append("# " + group.heading);
        if (!group.note.isEmpty())
            lines.append("> " + group.note);
        for (const MonthFill::Customer &customer : group.customers)
            lines.append("- " + customer.name);
    }
    lines.append(said.explanation);
    QCOMPARE(lines, question);
    // A fill taken back is not the question cancelled.
    QVERIFY2(!said.message.contains(QLatin1String("annullat")), qPrintable(said.message));
}

// Only counts and names are set. The result is put into words without a database or a page.
void TestFillQuestion::resultWords_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<int>("filled"); // customers, four rows each
    QTest::addColumn<QStringList>("leftEmpty");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("details");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // Thirteen is more than ten, so the text is cut after ten names and the details carry all
    // thirteen.
    QStringList thirteen;
    for (int i = 1; i <= 13; ++i)
        thirteen.append(numberedCustomer(i));
    // One filled customer, named as numberedCustomer(1) gives him, and one left empty. The text is
    // short enough that the details are empty.
    QTest::newRow("two of one name") << english << 1 << QStringList{"Rossi Mario (Via Verdi 9)"}
        << "Month filled: February 2024. Customers filled: 1, rows added: 4.\n\nFilled for: "
           "Cliente 01 (Via Po 1).\n\nNot ticked, so his month stays empty: Rossi Mario (Via Verdi 9)."
        << QString();
    QTest::newRow("two of one name, Italian")
        << italian << 1 << QStringList{"Rossi Mario (Via Verdi 9)"}
        << "Mese compilato: febbraio 2024. Clienti compilati: 1, righe aggiunte: 4.\n\n"
           "Compilato per: Cliente 01 (Via Po 1).\n\nNon spuntato, il suo mese resta vuoto: "
           "Rossi Mario (Via Verdi 9)."
        << QString();
    // 13 customers at four rows each give 52 rows. No one is left empty, so there is no left-empty
    // line.
    QTest::newRow("thirteen filled") << english << 13 << QStringList()
        << "Month filled: February 2024. Customers filled: 13, rows added: 52.\n\nFilled for: "
               + thirteen.mid(0, 10).join(", ") + " and 3 more."
        << "Filled for: " + thirteen.join(", ") + ".";
}

// The result's words: every customer as the fill names him, a long list cut short in the text
// and whole in the details.
void TestFillQuestion::resultWords()
{
    QFETCH(QLocale, language);
    QFETCH(int, filled);
    QFETCH(QStringList, leftEmpty);
    QFETCH(QString, text);
    QFETCH(QString, details);
    Translations::install(language);
    QLocale::setDefault(language);
    // Built by hand: a successful fill, four rows per customer, and names numbered from 1.
    MonthFill::Result result;
    result.ok = true;
    result.customersFilled = filled;
    result.rowsInserted = 4 * filled;
    for (int i = 1; i <= filled; ++i)
        result.filledNames.append(numberedCustomer(i));
    result.customersLeftEmpty = leftEmpty;

    // Put into words for February 2024, the month every expected text names.
    const FillQuestion::Said said = FillQuestion::result(result, 2, 2024);

    QCOMPARE(said.text, text);
    QCOMPARE(said.details, details);
}

// Runs every test slot in order, with an application object the widgets need.
QTEST_MAIN(TestFillQuestion)
#include "tst_fillquestion.moc"
