// Every page that takes typed input, driven the same way: one small seeded database, the page
// built on it, a value typed into one field or cell and confirmed, and the stored value read back.
#pragma once

#include "../controls/testdatabase.h"
#include "controls/campiperdatabase.h"
#include "controls/listboxmodificabili.h"
#include "core/database.h"
#include "customers/containerclienti.h"
#include "customers/containerscadenziario.h"
#include "customers/monthgrid.h"
#include "deliveries/containercalendariogiorno.h"
#include "products/containerprodotti.h"
#include "products/finestraselezionearticolo.h"
#include "standingorders/containercalendario.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <memory>
#include <type_traits>

namespace PageDrivers {

// The one row every driver edits, in its table.
inline QVariant storedValue(const QString &table, const QString &column, qint64 id)
{
    QSqlQuery query(appoggioSQLite::db());
    query.prepare(QStringLiteral("select %1 from %2 where id=?").arg(column, table));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0) : QVariant();
}

// Types text into a list cell as a user does (the row counts as edited) and leaves the cell.
inline bool typeIntoCell(ListBoxModificabili *list, int row, int column, const QString &text)
{
    if (!list->EditCellAt(row, column) || !list->ActiveTextControl())
        return false;
    QLineEdit *editor = list->ActiveTextControl();
    editor->selectAll();
    if (text.isEmpty())
        editor->del();
    else
        editor->insert(text);
    list->finishEditing();
    return true;
}

// Clicks a cell of a list as a user does, scrolled into view first.
inline void clickCell(ListBase *list, int row, int column)
{
    const QModelIndex index = list->listModel()->index(row, column);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// The article picker on screen, or null.
inline FinestraSelezioneArticolo *openPicker()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *picker = qobject_cast<FinestraSelezioneArticolo *>(window);
            picker && picker->isVisible())
            return picker;
    }
    return nullptr;
}

// Searches the catalogue for text from the description cell of a row, as the user does: a click
// into the cell, the text typed over it, then Return.
inline void searchFromCell(ListBoxModificabili *list, int row, const QString &text)
{
    clickCell(list, row, 1);
    QLineEdit *editor = list->ActiveTextControl();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

class PageDriver
{
public:
    virtual ~PageDriver() = default;
    // Seeds the page's rows (after the database is open) and builds the page.
    bool open() { return seed() && build(); }
    virtual bool seed() = 0;
    // Builds the page anew on what is stored and chooses the row the driver edits.
    virtual bool build() = 0;
    // The text the field or cell of column shows, in a page built anew.
    QString shownAfterRebuilding(const QString &column)
    {
        return build() ? shown(column) : QStringLiteral("<row not shown>");
    }
    virtual QString shown(const QString &column) const = 0;
    // Enters text into the field (named by its column) and confirms it as the page lets a user.
    virtual void enter(const QString &column, const QString &text) = 0;
    virtual QString table() const = 0;
    virtual qint64 rowId() const = 0;
    QVariant stored(const QString &column) const { return storedValue(table(), column, rowId()); }

    // A change a user saves on this page, and the column it writes.
    virtual QString writtenColumn() const { return QStringLiteral("descrizione"); }
    virtual void write() { enter(writtenColumn(), QStringLiteral("Nuovo")); }

    // The page's search, where it has one: the list it fills, in which column the edited row
    // shows the text of searchedColumn.
    virtual QLineEdit *searchField() const { return nullptr; }
    virtual void runSearch() {}
    virtual ListBase *searchList() const { return nullptr; }
    virtual QString searchedTable() const { return table(); }

    // The page's command that deletes the edited row or adds one, where it has one; false
    // when it has none.
    virtual bool deleteOrAddRow() { return false; }
    int storedRowCount() const
    {
        QSqlQuery query(appoggioSQLite::db());
        return query.exec(QStringLiteral("select count(*) from %1").arg(table())) && query.next()
            ? query.value(0).toInt()
            : -1;
    }

    // The typed year box of a month list.
    virtual QComboBox *yearBox() const { return nullptr; }
    virtual QString searchedColumn() const { return writtenColumn(); }

    // The list whose row the driver edits, and that row; none on a page of fields.
    virtual ListBoxModificabili *editedList() const { return nullptr; }
    virtual int editedRow() const { return -1; }
    // The list whose row has a delivered box, where it differs from the edited one.
    virtual ListBase *tickedList() const { return editedList(); }
    // The page showing the tab that holds the edited list.
    virtual QWidget *showList() { return nullptr; }
    // The button that prints the edited list, where it has one.
    virtual QPushButton *printButton() const { return nullptr; }
};

// Product 1 chosen in the catalogue, then Confirm.
class ProductsDriver : public PageDriver
{
public:
    bool seed() override
    {
        return TestDatabase::run({"insert into prodotti (id,codice,descrizione,prezzo) values "
                                  "(1,'P1','Pane',2.5)"});
    }
    bool build() override
    {
        page = std::make_unique<ContainerProdotti>();
        if (page->ElencoProdotti()->ListCount() != 1)
            return false;
        page->ElencoProdotti()->setListIndex(0);
        return page->IdProdottoSelezionato == QLatin1String("1");
    }
    void enter(const QString &column, const QString &text) override
    {
        page->findChild<CampiPerDataBase *>(column)->setText(text);
        page->BevelButton4()->click();
    }
    QString shown(const QString &column) const override
    {
        return page->findChild<CampiPerDataBase *>(column)->text();
    }
    QString table() const override { return QStringLiteral("prodotti"); }
    qint64 rowId() const override { return 1; }
    QLineEdit *searchField() const override { return page->CampoRicerca(); }
    void runSearch() override { page->BevelButton1()->click(); }
    ListBase *searchList() const override { return page->ElencoProdotti(); }
    bool deleteOrAddRow() override
    {
        page->BevelButton3()->click();
        return true;
    }

    std::unique_ptr<ContainerProdotti> page;
};

// Customer 1 chosen in the register, then Confirm.
class CustomersDriver : public PageDriver
{
public:
    bool seed() override
    {
        return TestDatabase::run({"insert into clienti (id,nome,zona,costoservizio) values "
                                  "(1,'Anna','NORD',2.5)"});
    }
    bool build() override
    {
        page = std::make_unique<ContainerClienti>();
        if (page->ElencoClienti()->ListCount() != 1)
            return false;
        page->ElencoClienti()->setListIndex(0);
        return page->IdClienteSelezionato == QLatin1String("1");
    }
    void enter(const QString &column, const QString &text) override
    {
        if (column == QLatin1String("note"))
            page->note()->setPlainText(text);
        else if (column == QLatin1String("zona"))
            page->zona()->setEditText(text);
        else
            page->findChild<CampiPerDataBase *>(column)->setText(text);
        page->BevelButton4()->click();
    }
    QString shown(const QString &column) const override
    {
        if (column == QLatin1String("note"))
            return page->note()->toPlainText();
        if (column == QLatin1String("zona"))
            return page->zona()->currentText();
        return page->findChild<CampiPerDataBase *>(column)->text();
    }
    QString table() const override { return QStringLiteral("clienti"); }
    qint64 rowId() const override { return 1; }
    QString writtenColumn() const override { return QStringLiteral("nome"); }
    QLineEdit *searchField() const override { return page->CampoRicerca(); }
    void runSearch() override { page->BevelButton1()->click(); }
    ListBase *searchList() const override { return page->ElencoClienti(); }
    bool deleteOrAddRow() override
    {
        page->BevelButton3()->click();
        return true;
    }

    std::unique_ptr<ContainerClienti> page;
};

// The cells of the purchase and weekday rows: code, description, price, quantity.
inline int cellOfColumn(const QString &column)
{
    static const QStringList columns{QStringLiteral("codice"), QStringLiteral("descrizione"),
                                     QStringLiteral("prezzo"), QStringLiteral("quantita")};
    return int(columns.indexOf(column));
}

// Customer 1's Tuesday row on the standing-orders page, typed into and left.
class WeekListDriver : public PageDriver
{
public:
    bool seed() override
    {
        return TestDatabase::run(
            {"insert into clienti (id,nome,zona) values (1,'Anna','NORD')",
             "insert into giornisettimana (id,idcliente,giornosett,codice,descrizione,"
             "prezzo,quantita,totale) values (1,1,3,'P1','Pane',2,2,4)"});
    }
    bool build() override
    {
        page = std::make_unique<ContainerCalendario>();
        ListBase *customers = page->ElencoClienti();
        if (customers->ListCount() != 1)
            return false;
        customers->setListIndex(0);
        // Row 1 first, whatever other Tuesday rows a test adds.
        return page->ListaGiorno(2)->ListCount() >= 1
            && page->ListaGiorno(2)->Cell(0, 5) == QLatin1String("1");
    }
    void enter(const QString &column, const QString &text) override
    {
        QVERIFY(typeIntoCell(page->ListaGiorno(2), 0, cellOfColumn(column), text));
    }
    QString shown(const QString &column) const override
    {
        return page->ListaGiorno(2)->Cell(0, cellOfColumn(column));
    }
    QString table() const override { return QStringLiteral("giornisettimana"); }
    qint64 rowId() const override { return 1; }
    // The search finds customers: its text goes into the customer's name.
    QLineEdit *searchField() const override { return page->CampoRicerca(); }
    void runSearch() override { page->BevelButton1_Action(); }
    // A new Tuesday row.
    bool deleteOrAddRow() override
    {
        page->BevelButton4()->click();
        return true;
    }
    ListBase *searchList() const override { return page->ElencoClienti(); }
    QString searchedTable() const override { return QStringLiteral("clienti"); }
    QString searchedColumn() const override { return QStringLiteral("nome"); }
    ListBoxModificabili *editedList() const override { return page->ListaGiorno(2); }
    int editedRow() const override { return 0; }
    QWidget *showList() override
    {
        page->show();
        return page.get();
    }

    std::unique_ptr<ContainerCalendario> page;
};

// Today's purchase 10 on the daily page, typed into and left.
class DailyListDriver : public PageDriver
{
public:
    bool seed() override
    {
        const QDate today = QDate::currentDate();
        return TestDatabase::run({"insert into clienti (id,nome,zona) values (1,'Anna','NORD')"})
            && appoggioSQLite::execute(
                QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,codice,"
                               "descrizione,prezzo,quantita,totale,consegnato,pagato) "
                               "values (10,1,?,?,?,?,'P1','Pane',2,2,4,0,0)"),
                {today, today.day(), today.month(), today.year()});
    }
    bool build() override
    {
        page = std::make_unique<ContainerCalendarioGiorno>();
        return row() >= 0;
    }
    int row() const
    {
        const ListBoxModificabili *list = page->ListaGiorno();
        for (int r = 0; r < list->ListCount(); ++r) {
            if (list->Cell(r, ContainerCalendarioGiorno::ColIdAcquisto) == QLatin1String("10"))
                return r;
        }
        return -1;
    }
    QString shown(const QString &column) const override
    {
        return page->ListaGiorno()->Cell(row(), cellOfColumn(column));
    }
    void enter(const QString &column, const QString &text) override
    {
        QVERIFY(typeIntoCell(page->ListaGiorno(), row(), cellOfColumn(column), text));
    }
    QString table() const override { return QStringLiteral("acquisti"); }
    qint64 rowId() const override { return 10; }
    ListBoxModificabili *editedList() const override { return page->ListaGiorno(); }
    int editedRow() const override { return row(); }
    QWidget *showList() override
    {
        page->show();
        return page.get();
    }
    QPushButton *printButton() const override { return page->BevelButton3(); }

    std::unique_ptr<ContainerCalendarioGiorno> page;
};

// Customer 1 with an unpaid purchase 10 on March 5th 2024.
inline bool seedMarchPurchase()
{
    return TestDatabase::run({"insert into clienti (id,nome,zona) values (1,'Anna','NORD')",
                              "insert into acquisti (id,idcli,data,giorno,mese,anno,codice,"
                              "descrizione,prezzo,quantita,totale,consegnato,pagato) "
                              "values (10,1,'2024-03-05',5,3,2024,'P1','Pane',2,2,4,0,0)"});
}

// Anna (service cost 5.00) and Bruno, each with a Monday standing row; Anna owes bread 2.10 x 2
// (purchase 10) and milk 1.50 x 2 (purchase 11) of the day given.
inline bool seedAnnaAndBruno(const QDate &day)
{
    if (!TestDatabase::run(
            {"insert into clienti (id,nome,zona,costoservizio) values (1,'Anna','NORD',5)",
             "insert into clienti (id,nome,zona,costoservizio) values (2,'Bruno','SUD',0)",
             "insert into giornisettimana (idcliente,giornosett,codice,descrizione,prezzo,"
             "quantita,totale) values (1,2,'P1','Pane',2.1,2,4.2), (2,2,'P2','Latte',1.5,1,1.5)"}))
        return false;
    for (const QVariantList &purchase : {QVariantList{10, "P1", "Pane", 2.1, 2, 4.2},
                                         QVariantList{11, "P2", "Latte", 1.5, 2, 3}}) {
        if (!appoggioSQLite::execute(
                QStringLiteral("insert into acquisti (id,idcli,data,giorno,mese,anno,codice,"
                               "descrizione,prezzo,quantita,totale,consegnato,pagato) "
                               "values (?,1,?,?,?,?,?,?,?,?,?,0,0)"),
                QVariantList{purchase.at(0), day, day.day(), day.month(), day.year()}
                    + purchase.mid(1)))
            return false;
    }
    return true;
}

inline int rowOfPurchase(const ListBase *list, qint64 id)
{
    for (int r = 0; r < list->ListCount(); ++r) {
        if (MonthGrid::purchaseId(list, r) == id)
            return r;
    }
    return -1;
}

// Customer 1's purchase 10 of March 2024 in a month list (the customers page's statement or the
// standing-orders page's month), typed into and left.
template<class PageType>
class MonthListDriver : public PageDriver
{
public:
    bool seed() override { return seedMarchPurchase(); }
    bool build() override
    {
        page = std::make_unique<PageType>();
        page->MenuMese()->setCurrentIndex(2);
        page->MenuAnno()->setEditText(QStringLiteral("2024"));
        ListBase *customers = page->ElencoClienti();
        if (customers->ListCount() != 1)
            return false;
        customers->setListIndex(0);
        return row() >= 0;
    }
    int row() const { return rowOfPurchase(page->ListaMese(), 10); }
    void enter(const QString &column, const QString &text) override
    {
        QVERIFY(typeIntoCell(page->ListaMese(), row(), cellOfColumn(column), text));
    }
    QString shown(const QString &column) const override
    {
        return page->ListaMese()->Cell(row(), cellOfColumn(column));
    }
    QString table() const override { return QStringLiteral("acquisti"); }
    qint64 rowId() const override { return 10; }
    QComboBox *yearBox() const override { return page->MenuAnno(); }
    ListBoxModificabili *editedList() const override { return page->ListaMese(); }
    int editedRow() const override { return row(); }
    QWidget *showList() override
    {
        page->TabPanel1()->setCurrentIndex(1);
        page->show();
        return page.get();
    }
    QPushButton *printButton() const override
    {
        if constexpr (std::is_same_v<PageType, ContainerClienti>)
            return page->BevelButton7();
        else
            return page->BevelButton13();
    }

    std::unique_ptr<PageType> page;
};

// Customer 1's unpaid purchase 10 on the amounts-due page, ticked delivered.
class AmountsDueDriver : public PageDriver
{
public:
    bool seed() override { return seedMarchPurchase(); }
    bool build() override
    {
        page = std::make_unique<ContainerScadenziario>();
        page->RecuperadatidadbElencoMese();
        return row() >= 0;
    }
    int row() const { return rowOfPurchase(page->ListaMese(), 10); }
    // The page has no typed input: its only write is a tick.
    void enter(const QString &column, const QString &text) override
    {
        Q_UNUSED(column);
        Q_UNUSED(text);
        write();
    }
    QString shown(const QString &column) const override
    {
        return page->ListaMese()->Cell(row(), cellOfColumn(column));
    }
    QString writtenColumn() const override { return QStringLiteral("consegnato"); }
    void write() override
    {
        ListModel *model = page->ListaMese()->listModel();
        model->setData(model->index(row(), MonthGrid::ColDelivered), Qt::Checked,
                       Qt::CheckStateRole);
    }
    QString table() const override { return QStringLiteral("acquisti"); }
    qint64 rowId() const override { return 10; }
    bool ticked() const { return page->ListaMese()->CellCheck(row(), MonthGrid::ColDelivered); }
    ListBase *tickedList() const override { return page->ListaMese(); }
    int editedRow() const override { return row(); }
    QWidget *showList() override
    {
        page->show();
        return page.get();
    }

    std::unique_ptr<ContainerScadenziario> page;
};

// The customers page searched by its zone filter alone.
class CustomerZoneDriver : public CustomersDriver
{
public:
    QLineEdit *searchField() const override { return page->ZonaRicerca()->lineEdit(); }
    QString searchedColumn() const override { return QStringLiteral("zona"); }
};

enum class Page {
    Products,
    Customers,
    Statement,
    WeekList,
    MonthList,
    DailyList,
    AmountsDue,
    CustomerZone
};

inline std::unique_ptr<PageDriver> driverFor(Page page)
{
    switch (page) {
    case Page::Products:
        return std::make_unique<ProductsDriver>();
    case Page::Customers:
        return std::make_unique<CustomersDriver>();
    case Page::WeekList:
        return std::make_unique<WeekListDriver>();
    case Page::DailyList:
        return std::make_unique<DailyListDriver>();
    case Page::Statement:
        return std::make_unique<MonthListDriver<ContainerClienti>>();
    case Page::MonthList:
        return std::make_unique<MonthListDriver<ContainerCalendario>>();
    case Page::AmountsDue:
        return std::make_unique<AmountsDueDriver>();
    case Page::CustomerZone:
        return std::make_unique<CustomerZoneDriver>();
    }
    return nullptr;
}

} // namespace PageDrivers
