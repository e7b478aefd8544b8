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

namespace {

// How a row answers the question.
// One customer is ticked by a click on his name, on his box, or with Space.
enum class Answer { NoneTicked, OneTicked, OneTickedByBox, OneTickedBySpace, TickAll, Cancel, Escape, Closed };

int rowsOf(qint64 customer)
{
    QSqlQuery query(appoggioSQLite::db());
    query.prepare(QStringLiteral("select count(*) from acquisti where idcli=? and mese=2 and anno=2024"));
    query.addBindValue(customer);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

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
    const QString first = names.mid(0, 10).join(QStringLiteral(", "));
    return names.size() <= 10 ? first
                              : QStringLiteral("%1 and %2 more").arg(first).arg(names.size() - 10);
}

QPoint inTheBox(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
}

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
    Answerer(Answer answer, QString ticked) : m_answer(answer), m_ticked(std::move(ticked))
    {
        connect(&m_timer, &QTimer::timeout, this, &Answerer::look);
        m_timer.start(20);
    }

    // The question's list as it opened and as it was answered: "# heading" or "[ ] name".
    QStringList opened, answered;
    QString message;
    bool pictureIsTheQuestions = false;
    bool scrolls = false;
    bool fitsTheScreen = false;
    QStringList failures;
    // The message boxes: text and details.
    QStringList shown, details;

private:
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

    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answeredQuestion)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (!box->isVisible())
                return;
            shown.append(box->text());
            details.append(box->detailedText());
            box->done(0);
            return;
        }
        if (modal->objectName() != QLatin1String("TickQuestion")) {
            failures.append(QStringLiteral("an unknown window: ") + modal->objectName());
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        answer(static_cast<QDialog *>(modal));
    }

    void answer(QDialog *dialog)
    {
        m_answeredQuestion = dialog;
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("TickList"));
        auto *tickAll = dialog->findChild<QCheckBox *>(QStringLiteral("TickAll"));
        auto *fill = dialog->findChild<QPushButton *>(QStringLiteral("TickAccept"));
        auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("TickCancel"));
        auto *text = dialog->findChild<QLabel *>(QStringLiteral("TickQuestionText"));
        auto *picture = dialog->findChild<QLabel *>(QStringLiteral("TickQuestionIcon"));
        if (!list || !tickAll || !fill || !cancel || !text || !picture) {
            failures.append(QStringLiteral("a control of the question is missing"));
            dialog->reject();
            return;
        }
        opened = lines(list);
        message = text->text();
        // The sign of every other question the program asks.
        QMessageBox question;
        question.setIcon(QMessageBox::Warning);
        pictureIsTheQuestions = picture->pixmap().toImage() == question.iconPixmap().toImage();
        scrolls = list->verticalScrollBar()->maximum() > 0;
        fitsTheScreen = dialog->frameGeometry().height()
            <= dialog->screen()->availableGeometry().height();

        switch (m_answer) {
        case Answer::NoneTicked:
            break;
        case Answer::OneTicked:
        case Answer::OneTickedByBox:
        case Answer::OneTickedBySpace: {
            const QList<QListWidgetItem *> items = list->findItems(m_ticked, Qt::MatchExactly);
            if (items.size() != 1) {
                failures.append(QStringLiteral("not listed once: ") + m_ticked);
                break;
            }
            QListWidgetItem *item = items.first();
            list->scrollToItem(item);
            if (m_answer == Answer::OneTicked) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(item).center());
            } else if (m_answer == Answer::OneTickedByBox) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, inTheBox(list, item));
            } else {
                list->setCurrentItem(item);
                QTest::keyClick(list, Qt::Key_Space);
            }
            break;
        }
        case Answer::TickAll:
            QTest::mouseClick(tickAll, Qt::LeftButton, {}, inTheBox(tickAll));
            break;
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
        answered = lines(list);
        QTest::mouseClick(fill, Qt::LeftButton);
    }

    QTimer m_timer;
    Answer m_answer;
    QString m_ticked;
    QPointer<QWidget> m_answeredQuestion;
};

} // namespace

class TestFillQuestion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyCustomerIsNamedAndAnsweredOnHisOwn_data();
    void everyCustomerIsNamedAndAnsweredOnHisOwn();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ContainerCalendario> m_page;
};

void TestFillQuestion::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // The boxes themselves open, as the baker sees them.
    Messages::setShowHandler({});
}

void TestFillQuestion::cleanup()
{
    m_page.reset();
    m_db.reset();
}

void TestFillQuestion::everyCustomerIsNamedAndAnsweredOnHisOwn_data()
{
    QTest::addColumn<int>("emptied"); // customers whose filled February is empty now
    QTest::addColumn<Answer>("answer");

    for (const int emptied : {1, 11, 40}) {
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
    for (int id = 1; id <= emptied + 1; ++id) {
        const QString name = id > emptied
            ? QStringLiteral("Zanetti Nuovo")
            : QStringLiteral("Cliente %1").arg((id * 7) % emptied + 1, 2, 10, QLatin1Char('0'));
        ids.insert(name, id);
        statements.append(QStringLiteral("insert into clienti (id, nome) values (%1, '%2')")
                              .arg(id)
                              .arg(name));
        statements.append(QStringLiteral("insert into giornisettimana (idcliente, idprodotto, "
                                         "giornosett, codice, descrizione, prezzo, quantita, "
                                         "totale) values (%1, 7, 2, 'PAN', 'Pane', 1.5, 1, 1.5)")
                              .arg(id));
        if (id <= emptied) {
            names.append(name);
            statements.append(QStringLiteral("insert into mesiriempiti (anno, mese, idcli) "
                                             "values (2024, 2, %1)")
                                  .arg(id));
        }
    }
    names.sort();
    QVERIFY(TestDatabase::run(statements));
    const QString last = names.constLast();

    m_page = std::make_unique<ContainerCalendario>();
    m_page->TabPanel1()->setCurrentIndex(1);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->MenuMese()->setCurrentIndex(1);
    m_page->MenuAnno()->setEditText(QStringLiteral("2024"));

    Answerer answerer(answer, last);
    auto *fill = m_page->findChild<QAbstractButton *>(QStringLiteral("BevelButton10"));
    QVERIFY(fill);
    QTest::mouseClick(fill, Qt::LeftButton);
    QVERIFY2(answerer.failures.isEmpty(), qPrintable(answerer.failures.join(QLatin1Char('\n'))));

    // Asked about every one of them, in name order, each unticked.
    QStringList listed{"# Filled before and empty now"};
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

    QStringList ticked;
    if (answer == Answer::OneTicked || answer == Answer::OneTickedByBox
        || answer == Answer::OneTickedBySpace)
        ticked = {last};
    else if (answer == Answer::TickAll)
        ticked = names;
    QStringList answered{"# Filled before and empty now"};
    for (const QString &name : std::as_const(names))
        answered.append((ticked.contains(name) ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + name);
    QCOMPARE(answerer.answered, answered);

    const bool cancelled =
        answer == Answer::Cancel || answer == Answer::Escape || answer == Answer::Closed;
    if (cancelled) {
        QCOMPARE(answerer.shown,
                 QStringList{"The fill was cancelled: nothing was added to February 2024."});
        QCOMPARE(allRows(), 0);
        return;
    }
    for (const QString &name : std::as_const(names))
        QCOMPARE(rowsOf(ids.value(name)), ticked.contains(name) ? 4 : 0);
    QCOMPARE(rowsOf(emptied + 1), 4);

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
        const QString line = leftEmpty.size() == 1
            ? QStringLiteral("Not ticked, so his month stays empty: ")
            : QStringLiteral("Not ticked, so their month stays empty: ");
        said.append(line + shortList(leftEmpty) + ".");
        inFull.append(line + leftEmpty.join(", ") + ".");
    }
    QCOMPARE(answerer.shown, QStringList{said.join("\n\n")});
    // Every name is in the box: in its text, or in its details when more than ten are named.
    const bool cut = filled.size() > 10 || leftEmpty.size() > 10;
    QCOMPARE(answerer.details, QStringList{cut ? inFull.join("\n\n") : QString()});
}

QTEST_MAIN(TestFillQuestion)
#include "tst_fillquestion.moc"
