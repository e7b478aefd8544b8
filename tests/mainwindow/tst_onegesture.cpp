// Every button of every page, pressed two or three times as a hand makes a double or triple
// click, does what one click does: the file, the messages, the dialogs opened and the page shown
// come out the same, and the file is read and written as often.
#include "../controls/testdatabase.h"
#include "../desktopclicks.h"
#include "../printing/printtopdf.h"
#include "../testfolders.h"
#include "controls/listbase.h"
#include "core/desktop.h"
#include "customers/containerclienti.h"
#include "customers/containerscadenziario.h"
#include "customers/monthgrid.h"
#include "deliveries/containercalendariogiorno.h"
#include "mainwindow/finestrainfo.h"
#include "products/containerprodotti.h"
#include "standingorders/containercalendario.h"
#include "standingorders/finestraselezionagiorno.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyleHints>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include <sqlite3.h>

namespace {

enum class PageKind { Products, Customers, AmountsDue, StandingOrders, Daily, About };

struct PageButtons
{
    const char *page;
    PageKind kind;
    QStringList buttons;
};

const PageButtons Pages[] = {
    {"products", PageKind::Products,
     {"BevelButton1", "BevelButton2", "BevelButton3", "BevelButton4"}},
    {"customers", PageKind::Customers,
     {"BevelButton1", "BevelButton2", "BevelButton3", "BevelButton4", "BevelButton5",
      "BevelButton6", "BevelButton7"}},
    {"amounts due", PageKind::AmountsDue, {"BevelButton3"}},
    {"standing orders", PageKind::StandingOrders,
     {"BevelButton1", "BevelButton2", "BevelButton4", "BevelButton5", "BevelButton6",
      "BevelButton7", "BevelButton8", "BevelButton9", "BottoneEliminaRigaGiorno1",
      "BottoneEliminaRigaGiorno11", "BottoneEliminaRigaGiorno111",
      "BottoneEliminaRigaGiorno1111", "BottoneEliminaRigaGiorno11111",
      "BottoneEliminaRigaGiorno111111", "BevelButton10", "BevelButton11", "BevelButton12",
      "BevelButton13", "BevelButton14", "BevelButton15", "BevelButton16", "BevelButton17"}},
    {"daily deliveries", PageKind::Daily,
     {"BevelButton1[10]", "BevelButton1[20]", "PushButton1", "PushButton2", "PushButton3",
      "BevelButton2", "BevelButton3"}},
    // Close closes the window: the rest of its gesture is the desktop's, and reaches nothing.
    {"about", PageKind::About, {"BevelButton2", "BevelButton3"}},
};

// Anna and Bruno, two products, default weeks for both, Anna's March 2024 and both customers'
// purchases of today.
bool seed()
{
    const QDate today = QDate::currentDate();
    return TestDatabase::run(
               {"insert into clienti (id,nome,zona) values (1,'Anna','NORD'),(2,'Bruno','SUD')",
                "insert into prodotti (id,codice,descrizione,prezzo) values "
                "(1,'P1','Pane',2.5),(2,'P2','Latte',1)",
                "insert into giornisettimana (id,idcliente,giornosett,codice,descrizione,prezzo,"
                "quantita,totale) values (1,1,2,'P1','Pane',2.5,2,5),(2,1,2,'P2','Latte',1,1,1),"
                "(3,1,3,'P1','Pane',2.5,1,2.5),(4,2,2,'P1','Pane',2.5,1,2.5)",
                "insert into acquisti (id,idcli,data,giorno,mese,anno,codice,descrizione,prezzo,"
                "quantita,totale,consegnato,pagato) values "
                "(10,1,'2024-03-05',5,3,2024,'P1','Pane',2.5,2,5,0,0),"
                "(11,1,'2024-03-06',6,3,2024,'P2','Latte',1,1,1,0,0)"})
        && appoggioSQLite::execute(
            QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,codice,"
                           "descrizione,prezzo,quantita,totale,consegnato,pagato) values "
                           "(20,1,?,?,?,?,'P1','Pane',2.5,2,5,0,0),"
                           "(21,2,?,?,?,?,'P2','Latte',1,3,3,0,0)"),
            {today, today.day(), today.month(), today.year(), today, today.day(), today.month(),
             today.year()});
}

// Anna's March 2024 on a page with a month list.
template <class MonthPage>
void chooseAnnasMarch(MonthPage *page)
{
    page->MenuMese()->setCurrentIndex(2);
    page->MenuAnno()->setEditText(QStringLiteral("2024"));
    page->ElencoClienti()->setListIndex(0);
}

// The page built on the file, shown, with what its buttons act on chosen as a user chooses it.
QPointer<QWidget> openPage(PageKind kind)
{
    QPointer<QWidget> page;
    switch (kind) {
    case PageKind::Products: {
        auto *products = new ContainerProdotti;
        page = products;
        products->ElencoProdotti()->setListIndex(0);
        break;
    }
    case PageKind::Customers: {
        auto *customers = new ContainerClienti;
        page = customers;
        chooseAnnasMarch(customers);
        break;
    }
    case PageKind::AmountsDue:
        page = new ContainerScadenziario;
        break;
    case PageKind::StandingOrders: {
        auto *orders = new ContainerCalendario;
        page = orders;
        chooseAnnasMarch(orders);
        orders->ListaGiorno(2)->setListIndex(0);
        for (int row = 0; row < orders->ListaMese()->ListCount(); ++row) {
            if (MonthGrid::purchaseId(orders->ListaMese(), row) == 10)
                orders->ListaMese()->setListIndex(row);
        }
        break;
    }
    case PageKind::Daily:
        page = new ContainerCalendarioGiorno;
        break;
    case PageKind::About:
        page = FinestraInfo::instance();
        break;
    }
    page->show();
    return QTest::qWaitForWindowExposed(page) ? page : QPointer<QWidget>();
}

// Brings the tab that holds the button to the front.
void reveal(QWidget *page, QPushButton *button)
{
    const QList<QTabWidget *> tabs = page->findChildren<QTabWidget *>();
    for (QTabWidget *tab : tabs) {
        for (int index = 0; index < tab->count() && !button->isVisible(); ++index)
            tab->setCurrentIndex(index);
    }
}

// Every row of every table of the file.
QStringList fileRows()
{
    QStringList rows;
    QSqlQuery tables(appoggioSQLite::db());
    tables.exec(QStringLiteral("select name from sqlite_master where type='table' order by name"));
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        QSqlQuery query(appoggioSQLite::db());
        query.exec(QStringLiteral("select * from \"%1\"").arg(table));
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.record().count(); ++column)
                values.append(query.value(column).toString());
            rows.append(table + QLatin1String(": ") + values.join(QLatin1Char('|')));
        }
    }
    rows.sort();
    return rows;
}

// What the page shows: its lists with their ticks and choice, its texts, menus and tabs.
QStringList pageShown(QWidget *page)
{
    QStringList shown{QStringLiteral("page visible: %1").arg(page->isVisible())};
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(page))
            continue;
        const QString name = widget->objectName() + QLatin1String(": ");
        if (auto *list = qobject_cast<ListBase *>(widget)) {
            shown.append(name + QStringLiteral("chosen %1").arg(list->ListIndex()));
            for (int row = 0; row < list->ListCount(); ++row) {
                QString ticks;
                for (int column = 0; column < list->ColumnCount(); ++column)
                    ticks += list->CellCheck(row, column) ? QLatin1Char('x') : QLatin1Char('.');
                shown.append(name + list->rowCells(row).join(QLatin1Char('|')) + ticks);
            }
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            shown.append(name + label->text());
        } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
            shown.append(name + field->text());
        } else if (auto *menu = qobject_cast<QComboBox *>(widget)) {
            shown.append(name + menu->currentText());
        } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
            shown.append(name + text->toPlainText());
        } else if (auto *tab = qobject_cast<QTabWidget *>(widget)) {
            shown.append(name + QString::number(tab->currentIndex()));
        }
    }
    return shown;
}

// What the clicks did beyond the page: every statement run on the file, and every box, question,
// dialog and address opened. Print dialogs and page setups are cancelled; a question is answered
// with its last button, the one that goes ahead; the day picker adds a row on its tenth day.
class Outside
{
public:
    Outside()
    {
        Messages::setShowHandler([this](const QString &text) { said.append(text); });
        Messages::setAskHandler([this](const QString &message, const QString &,
                                       const QStringList &buttons, int, int) {
            said.append(message);
            return int(buttons.size()) - 1;
        });
        Messages::setBeepHandler([this] { said.append(QStringLiteral("beep")); });
        PrintToPdf::printOnTheOfficePrinter();
        PrintDialogs::setPrintHandler([this](QPrinter &) {
            said.append(QStringLiteral("print dialog"));
            return false;
        });
        PrintDialogs::setPageSetupHandler([this](QPrinter &) {
            said.append(QStringLiteral("page setup"));
            return false;
        });
        Desktop::setOpenHandler([this](const QUrl &url) {
            said.append(url.toString());
            return true;
        });
        FinestraSelezionaGIorno::setExecHandler([this](FinestraSelezionaGIorno &sheet) {
            said.append(QStringLiteral("day picker"));
            sheet.MenuGiorno()->setCurrentIndex(9);
            sheet.BevelButton1()->click();
            return sheet.result();
        });
    }
    ~Outside()
    {
        stopCounting();
        Messages::setShowHandler({});
        Messages::setAskHandler({});
        Messages::setBeepHandler({});
        PrintToPdf::restoreDialogs();
        Desktop::setOpenHandler({});
        FinestraSelezionaGIorno::setExecHandler({});
    }
    Q_DISABLE_COPY_MOVE(Outside)

    void countStatements()
    {
        const QVariant handle = appoggioSQLite::db().driver()->handle();
        m_handle = *static_cast<sqlite3 *const *>(handle.constData());
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &Outside::statementRun, this);
    }
    void stopCounting()
    {
        if (m_handle)
            sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
        m_handle = nullptr;
    }

    QStringList said;
    int statements = 0;

private:
    static int statementRun(unsigned, void *outside, void *, void *)
    {
        ++static_cast<Outside *>(outside)->statements;
        return 0;
    }

    sqlite3 *m_handle = nullptr;
};

// Everything the clicks on the page's button did, on a file, settings and a page of their own: a
// page setup or printer kept by the clicks before would spare these clicks a dialog.
QStringList whatTheClicksDid(PageKind kind, const QString &name, int clicks, int msApart)
{
    const TestFolders folders;
    if (!folders.isValid())
        return {QStringLiteral("no settings folder")};
    const TestDatabase database;
    if (!database.isOpen() || !seed())
        return {QStringLiteral("no data file")};
    Outside outside;
    const QPointer<QWidget> page = openPage(kind);
    if (!page)
        return {QStringLiteral("page not shown")};
    auto *button = page->findChild<QPushButton *>(name);
    if (button)
        reveal(page, button);
    QStringList did;
    if (!button || !button->isVisible()) {
        did.append(QStringLiteral("button not shown"));
    } else {
        outside.said.clear();
        outside.countStatements();
        desktopClicks(button, clicks, msApart);
        outside.stopCounting();
        did = QStringList{QStringLiteral("statements: %1").arg(outside.statements)}
            + outside.said + fileRows()
            + (page ? pageShown(page) : QStringList{QStringLiteral("page closed")});
    }
    delete page.data();
    return did;
}

// The lines only one of the two lists holds, each as often as it is missing from the other, or the
// first line where they part when they hold the same lines in another order.
QString difference(const QStringList &actual, const QStringList &expected)
{
    QStringList onlyActual = actual;
    QStringList onlyExpected;
    for (const QString &line : expected) {
        if (!onlyActual.removeOne(line))
            onlyExpected.append(line);
    }
    if (onlyActual.isEmpty() && onlyExpected.isEmpty()) {
        for (qsizetype index = 0; index < actual.size(); ++index) {
            if (actual.at(index) != expected.at(index))
                return QStringLiteral("line %1 is \"%2\" against \"%3\"")
                    .arg(index)
                    .arg(actual.at(index), expected.at(index));
        }
        return {};
    }
    QStringList lines;
    for (const QString &line : std::as_const(onlyActual))
        lines.append(QLatin1String("  only in these clicks: ") + line);
    for (const QString &line : std::as_const(onlyExpected))
        lines.append(QLatin1String("  only in one click: ") + line);
    return QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

} // namespace

Q_DECLARE_METATYPE(PageKind)

class TestOneGesture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void handsDoubleOrTripleClickActsAsOneClick_data();
    void handsDoubleOrTripleClickActsAsOneClick();
};

void TestOneGesture::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestOneGesture::handsDoubleOrTripleClickActsAsOneClick_data()
{
    QTest::addColumn<PageKind>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("msApart");
    // As a hand clicks: presses 150 or 300 ms apart, within the desktop's double-click time.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    for (const PageButtons &page : Pages) {
        for (const QString &button : page.buttons) {
            const QByteArray name = button.toUtf8();
            QTest::addRow("%s, %s, triple click", page.page, name.constData())
                << page.kind << button << 3 << interval * 3 / 8;
            QTest::addRow("%s, %s, slow triple click", page.page, name.constData())
                << page.kind << button << 3 << interval * 3 / 4;
            QTest::addRow("%s, %s, double click", page.page, name.constData())
                << page.kind << button << 2 << interval * 3 / 8;
        }
    }
}

void TestOneGesture::handsDoubleOrTripleClickActsAsOneClick()
{
    QFETCH(PageKind, page);
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(int, msApart);

    const QStringList once = whatTheClicksDid(page, button, 1, 0);
    QVERIFY2(once.first().startsWith(QLatin1String("statements: ")), qPrintable(once.first()));

    const QStringList did = whatTheClicksDid(page, button, clicks, msApart);
    const QString differs = difference(did, once);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

QTEST_MAIN(TestOneGesture)
#include "tst_onegesture.moc"
