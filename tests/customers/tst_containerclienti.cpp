// The customers page on a real database: its controls, the search with the zone filter, choosing
// a customer, Clear, Confirm and Delete, and every failure keeping the user's typing.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include "controls/campiperdatabase.h"
#include "controls/listbase.h"
#include "controls/listboxmodificabili.h"
#include "core/database.h"
#include "core/messages.h"
#include "customers/containerclienti.h"
#include "../comboboxpick.h"
#include "../desktopclicks.h"
#include "../questions.h"
#include "register.h"

#include <memory>

namespace {

// Holds one stored row of clienti as QVariants, so tests can check NULL and the storage type (a
// Double for costoservizio), not only the text.
struct StoredCustomer
{
    QVariant nome, indirizzo, cap, comune, prov, tel, note, zona, costoservizio;
};

// Reads every customer ordered by id. With the seeded register, index i is customer id i+1, so
// at(1) is Bianchi Anna, at(2) is D'Angelo Luca and at(5) is Casa abc. A failed query gives an
// empty list, which customerCount then reports as 0.
QList<StoredCustomer> storedCustomers()
{
    QList<StoredCustomer> result;
    QSqlQuery query(appoggioSQLite::db());
    if (!query.exec(QStringLiteral("select nome,indirizzo,cap,comune,prov,tel,note,zona,"
                                   "costoservizio from clienti order by id")))
        return result;
    while (query.next()) {
        result.append({query.value(0), query.value(1), query.value(2), query.value(3),
                       query.value(4), query.value(5), query.value(6), query.value(7),
                       query.value(8)});
    }
    return result;
}

int customerCount()
{
    return int(storedCustomers().size());
}

QStringList allNames()
{
    QStringList names;
    // Builds the register's names in id order, followed by the customer whose text columns are
    // NULL, as expected after an empty search.
    for (const SeededCustomer &c : SeededRegister)
        names.append(QString::fromUtf8(c.nome));
    names.append(QLatin1String(NullCustomer));
    return names;
}

// How many purchases the customer has in the file, paid or not.
int purchaseCount(int customerId)
{
    // A failed query returns -1 rather than 0, so a broken statement is never mistaken for a
    // customer with no purchases.
    QSqlQuery rows(appoggioSQLite::db());
    if (!rows.exec(QStringLiteral("select count(*) from acquisti where idcli=%1").arg(customerId))
        || !rows.next())
        return -1;
    return rows.value(0).toInt();
}

// A question put through the message seam.
QPoint onPage(const QWidget *page, const QWidget *control)
{
    // mapTo gives the control's top-left corner in the page's coordinates. Controls nested inside
    // TabPanel1 can then be compared with rectangles measured on the page.
    return control->mapTo(page, QPoint(0, 0));
}

// Runs a statement of the test's own (breaking the table on purpose and the like).
bool runSql(const QString &sql)
{
    // Wraps a single statement into the list that TestDatabase::run takes.
    return TestDatabase::run({sql});
}

// The control holding the focus: an editable combo box's line edit counts as the box.
QString focusedControl()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QString();
    // An editable QComboBox takes focus through its child line edit. Reporting the parent's name
    // lets the Tab-order test compare against the box's own object name.
    if (qobject_cast<QComboBox *>(focus->parentWidget()))
        return focus->parentWidget()->objectName();
    return focus->objectName();
}

} // namespace

// Every slot gets a fresh database and page from init. The helpers choose and search act on m_page
// directly, so most tests run without showing it. Only painting, focus and layout tests show it
// and wait for exposure.
class TestContainerClienti : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and before each data row, so no test sees another's
    // database, page or locale.
    void init();
    void cleanup();

    void controlsHaveTheirNamesPlacesAndTexts();
    void freshPageStartsAsBuilt();
    void controlsFollowTheirAnchorsWhenThePageGrows();
    void tabGoesFromSearchIntoShownTabThenZoneFilter();
    void searchTable_data();
    void searchTable();
    void returnInSearchFieldSearchesAndIsNotTyped();
    void failedSearchKeepsRowsAndShowsDatabaseText();
    void zoneBoxesListDistinctZonesAndYearsNewestFirst();
    void choosingCustomerLoadsForm();
    void longZoneShowsItsStart();
    void longZonePickedFromTheListShowsItsStart_data();
    void longZonePickedFromTheListShowsItsStart();
    void confirmAddsCustomerWithZoneTrimmedUpperCase();
    void confirmWithEmptyFormAddsCustomerFoundAgain();
    void confirmChangesChosenCustomer();
    void doubleClickedConfirmStoresOnlyTheTypedCustomer_data();
    void doubleClickedConfirmStoresOnlyTheTypedCustomer();
    void newZoneIsOfferedAtOnceAndFilterTextKept();
    void deleteRemovesOnlyTheCustomer();
    void deleteWithoutChoiceDeletesNothing();
    void deleteOfCustomerWhoOwesAsksFirst_data();
    void deleteOfCustomerWhoOwesAsksFirst();
    void deleteOfCustomerWhoOwesNothingAsksNothing_data();
    void deleteOfCustomerWhoOwesNothingAsksNothing();
    void deleteQuestionTotalsTheLinesAsTheyRead();
    void clearKeepsListAndSearch();
    void droppingSelectionKeepsFormAndConfirmAdds();
    void serviceCostConversion_data();
    void serviceCostConversion();
    void storedCostShowsAsEditableText_data();
    void storedCostShowsAsEditableText();
    void badServiceCostIsRefusedAndFormKept();
    void failedSelectOnConfirmKeepsFormAndChoice();
    void failedWriteKeepsForm_data();
    void failedWriteKeepsForm();
    void confirmOfCustomerGoneMeanwhileKeepsForm();
    void failedDeleteKeepsFormAndChoice();
    void deleteOfCustomerGoneMeanwhileKeepsForm();

private:
    // choose selects a listed customer by name. search fills the search field and the zone filter,
    // then runs Search.
    void choose(const QString &nome);
    void search(const QString &text, const QString &zone = QString());

    // Besides owning the database, m_db collects in `shown` each message the page displays. Tests
    // check that it is empty to prove nothing was reported, or compare it with the exact text
    // expected.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ContainerClienti> m_page;
};

void TestContainerClienti::init()
{
    // Each test starts from US English, so numbers read like "12.5" or "1,335.80". Rows that set
    // another locale are undone here by the next init.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    QVERIFY(seedRegister());
    // Purchases in 2023, 2024 and 2025 for customers 1 and 2 fill the year box (2025, 2024, 2023).
    // Customer 5 gets none here, so the delete tests add their own.
    QVERIFY(runSql(QStringLiteral("insert into acquisti (idcli,anno,mese,giorno) values "
                                  "(1,2023,1,2),(1,2025,3,4),(2,2024,5,6),(2,2025,1,1)")));
    // The page is built after seeding, so its list and its zone and year boxes load the seeded
    // rows when it is constructed.
    m_page = std::make_unique<ContainerClienti>();
}

void TestContainerClienti::cleanup()
{
    // Destroys the page before the database it reads from.
    m_page.reset();
    m_db.reset();
}

void TestContainerClienti::choose(const QString &nome)
{
    // Looks for the name in the first column of the rows currently listed, so an earlier search
    // must still include it.
    const int row = int(listColumn(m_page->ElencoClienti(), 0).indexOf(nome));
    // On a miss QVERIFY2 fails the test but returns only from this helper, and the calling test
    // carries on.
    QVERIFY2(row >= 0, qPrintable(nome));
    // Selecting the row loads the form and IdClienteSelezionato, as the choose-based tests check.
    m_page->ElencoClienti()->setListIndex(row);
}

void TestContainerClienti::search(const QString &text, const QString &zone)
{
    m_page->CampoRicerca()->setText(text);
    m_page->ZonaRicerca()->setEditText(zone);
    // Calls Search's action instead of clicking it, so the search also runs on a hidden page. An
    // empty zone removes a filter set by an earlier search.
    m_page->BevelButton1_Action();
}

void TestContainerClienti::controlsHaveTheirNamesPlacesAndTexts()
{
    struct Control
    {
        const char *name;
        int tab;
        QRect geometry; // on the page
        const char *text;
    };
    // Lists the expected geometry in page coordinates at the page's built size. tab names the
    // TabPanel1 page that must be current for the control to be laid out and visible.
    const Control controls[] = {
        {"StaticText1", 0, QRect(20, 14, 578, 20), "Customers"},
        {"ElencoClienti", 0, QRect(20, 46, 578, 138), ""},
        {"CampoRicerca", 0, QRect(20, 188, 314, 22), ""},
        {"BevelButton1", 0, QRect(495, 188, 103, 22), "Search"},
        {"BevelButton2", 0, QRect(20, 555, 104, 22), "Clear"},
        {"BevelButton3", 0, QRect(136, 555, 104, 22), "Delete"},
        {"BevelButton4", 0, QRect(257, 555, 104, 22), "Confirm"},
        {"TabPanel1", 0, QRect(20, 221, 578, 321), ""},
        {"nome", 0, QRect(40, 272, 538, 22), ""},
        {"StaticText2", 0, QRect(40, 253, 151, 20), "Name"},
        {"indirizzo", 0, QRect(40, 315, 538, 22), ""},
        {"cap", 0, QRect(40, 355, 87, 22), ""},
        {"comune", 0, QRect(139, 355, 381, 22), ""},
        {"prov", 0, QRect(532, 355, 46, 22), " "},
        {"tel", 0, QRect(40, 397, 374, 22), ""},
        {"StaticText3", 0, QRect(40, 296, 151, 20), "Street address"},
        {"StaticText4", 0, QRect(40, 336, 47, 20), "Zip code"},
        {"StaticText5", 0, QRect(139, 336, 147, 20), "Town"},
        {"StaticText6", 0, QRect(532, 336, 46, 20), "State"},
        {"StaticText7", 0, QRect(40, 377, 228, 20), "Phone numbers"},
        {"StaticText8", 0, QRect(40, 453, 228, 20), "Notes"},
        {"StaticText9", 0, QRect(426, 377, 152, 20), "Zone"},
        {"zona", 0, QRect(426, 397, 152, 20), ""},
        {"note", 0, QRect(40, 479, 538, 53), ""},
        {"MenuAnno", 1, QRect(114, 251, 80, 20), ""},
        {"MenuMese", 1, QRect(35, 251, 58, 20), "1"},
        {"ListaMese", 1, QRect(35, 277, 548, 259), ""},
        {"Label1", 0, QRect(203, 429, 211, 20), "Monthly service cost:"},
        {"costoservizio", 0, QRect(426, 427, 152, 22), " "},
        {"BevelButton7", 1, QRect(534, 251, 49, 22), "Print"},
        {"BevelButton5", 0, QRect(494, 555, 104, 22), "Print cust. list"},
        {"BevelButton6", 0, QRect(378, 555, 104, 22), "Print  Cust. Detail"},
        {"ZonaRicerca", 0, QRect(334, 188, 157, 20), ""},
    };

    QCOMPARE(m_page->objectName(), QStringLiteral("ContainerClienti"));
    m_page->show();
    // Showing the page and waiting for exposure lets the layouts run before any geometry is read.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    for (const Control &c : controls) {
        const QString name = QLatin1String(c.name);
        const QString text = QString::fromUtf8(c.text);
        m_page->TabPanel1()->setCurrentIndex(c.tab);
        auto *control = m_page->findChild<QWidget *>(name);
        QVERIFY2(control, c.name);
        // The name must be unique among the page's children, or findChild could return a different
        // widget from the one meant.
        QCOMPARE(m_page->findChildren<QWidget *>(name).size(), 1);
        // QTRY_COMPARE retries while the layout of the newly switched tab settles.
        QTRY_COMPARE(QRect(onPage(m_page.get(), control), control->size()), c.geometry);
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        if (auto *field = qobject_cast<QLineEdit *>(control))
            QCOMPARE(field->text(), text);
        if (auto *box = qobject_cast<QComboBox *>(control))
            QCOMPARE(box->currentText(), text);
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            QCOMPARE(button->text(), text);
            // Qt::NoFocus keeps the buttons out of the Tab chain that
            // tabGoesFromSearchIntoShownTabThenZoneFilter walks.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            // Only the two print buttons carry a tooltip, equal to their caption; every other
            // button must have none.
            const bool printButton = name == QLatin1String("BevelButton5")
                                     || name == QLatin1String("BevelButton6");
            QCOMPARE(button->toolTip(), printButton ? text : QString());
        }
    }
}

void TestContainerClienti::freshPageStartsAsBuilt()
{
    QCOMPARE(m_page->TabPanel1()->count(), 2);
    QCOMPARE(m_page->TabPanel1()->tabText(0), QStringLiteral("Main informations"));
    QCOMPARE(m_page->TabPanel1()->tabText(1), QStringLiteral("Billing informations"));
    QCOMPARE(m_page->TabPanel1()->currentIndex(), 0);

    ListBase *list = m_page->ElencoClienti();
    // Six columns are shown. Index 6 is a hidden extra column that holds the customer id: Rossi
    // Mario's row cells end with "1".
    QCOMPARE(list->ColumnCount(), 6);
    QCOMPARE(list->ColumnWidths(), QStringLiteral("*,*,10%,20%,7%,*"));
    const QStringList headings{"Customer", "Address", "Zip", "City", "State", "Phone"};
    for (int c = 0; c < 6; ++c)
        QCOMPARE(list->Heading(c), headings.at(c));
    QVERIFY(!list->isColumnShown(6));
    // All nine seeded customers are listed and none is selected.
    QCOMPARE(list->ListCount(), 9);
    QCOMPARE(list->ListIndex(), -1);

    ListBoxModificabili *month = m_page->ListaMese();
    // The month statement has twelve columns. Only the first seven have headings; columns 7 to 11
    // are hidden with width 0.
    QCOMPARE(month->ColumnCount(), 12);
    QCOMPARE(month->ColumnWidths(), QStringLiteral("10%,30%,20%,15%,*,5%,5%,0,0,0,0,0"));
    const QStringList monthHeadings{"Code", "Description", "Price", "Q.ty", "Total", "Ok", "Paid"};
    for (int c = 0; c < 7; ++c)
        QCOMPARE(month->Heading(c), monthHeadings.at(c));
    for (int c = 7; c < 12; ++c)
        QVERIFY(!month->isColumnShown(c));
    QCOMPARE(month->ListCount(), 0);
    // Ok and Paid, columns 5 and 6, are checkbox columns.
    QCOMPARE(month->ColumnType(5), int(ListModel::TypeCheckbox));
    QCOMPARE(month->ColumnType(6), int(ListModel::TypeCheckbox));

    // The month box holds 1 to 12, shows "1" and cannot be edited. The year box can be edited and
    // starts with no year chosen.
    QCOMPARE(m_page->MenuMese()->count(), 12);
    QCOMPARE(m_page->MenuMese()->itemText(11), QStringLiteral("12"));
    QCOMPARE(m_page->MenuMese()->currentText(), QStringLiteral("1"));
    QVERIFY(!m_page->MenuMese()->isEditable());
    QVERIFY(m_page->MenuAnno()->isEditable());
    QCOMPARE(m_page->MenuAnno()->currentIndex(), -1);
    QCOMPARE(m_page->zona()->currentIndex(), -1);
    QCOMPARE(m_page->ZonaRicerca()->currentIndex(), -1);
    QVERIFY(m_page->ZonaRicerca()->currentText().isEmpty());

    // prov and costoservizio start with a single space, not empty like nome and note.
    QCOMPARE(m_page->prov()->text(), QStringLiteral(" "));
    QCOMPARE(m_page->costoservizio()->text(), QStringLiteral(" "));
    QVERIFY(m_page->nome()->text().isEmpty());
    QVERIFY(m_page->note()->toPlainText().isEmpty());
    QVERIFY(m_page->IdClienteSelezionato.isEmpty());
    QVERIFY(m_page->IdRigaMese.isEmpty());

    // The seven bound fields are the page's only ones, in the order they are built.
    QStringList bound;
    for (const CampiPerDataBase *field : CampiPerDataBaseForm::boundFields(m_page.get()))
        bound.append(field->objectName());
    QCOMPARE(bound, (QStringList{"nome", "indirizzo", "cap", "comune", "prov", "tel",
                                 "costoservizio"}));
    // Building the page must not report any message.
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerClienti::controlsFollowTheirAnchorsWhenThePageGrows()
{
    struct Control
    {
        const char *name;
        int tab;
        QRect geometry; // on the page at 718 x 680: 100 wider, 80 taller
    };
    // Expected rectangles after a resize to 718 x 680. For example, the list grows from 578 x 138
    // to 678 x 218, and the search field's top moves from 188 to 268 because it sits below the
    // list.
    const Control controls[] = {
        {"ElencoClienti", 0, QRect(20, 46, 678, 218)}, // list grows both ways
        {"CampoRicerca", 0, QRect(20, 268, 414, 22)}, // search field widens, moves down
        {"ZonaRicerca", 0, QRect(434, 268, 157, 20)}, // zone filter moves
        {"TabPanel1", 0, QRect(20, 301, 678, 321)}, // tabs widen, keep height
        {"nome", 0, QRect(40, 352, 638, 22)}, // name widens
        {"cap", 0, QRect(40, 435, 87, 22)}, // postcode stays
        {"prov", 0, QRect(632, 435, 46, 22)}, // province moves right
        {"Label1", 0, QRect(203, 509, 211, 20)}, // cost label stays
        {"costoservizio", 0, QRect(526, 507, 152, 22)}, // cost moves right
        {"ListaMese", 1, QRect(35, 357, 648, 259)}, // statement widens only
        {"MenuMese", 1, QRect(35, 331, 58, 20)}, // month stays
        {"BevelButton7", 1, QRect(634, 331, 49, 22)}, // statement print moves right
        {"BevelButton2", 0, QRect(20, 635, 104, 22)}, // clear stays left
        {"BevelButton5", 0, QRect(594, 635, 104, 22)}, // list print moves right
    };

    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The page is resized after it is shown. Each QTRY_COMPARE below waits for the relayout.
    m_page->resize(718, 680);
    for (const Control &c : controls) {
        m_page->TabPanel1()->setCurrentIndex(c.tab);
        auto *control = m_page->findChild<QWidget *>(QLatin1String(c.name));
        QVERIFY2(control, c.name);
        QTRY_COMPARE(QRect(onPage(m_page.get(), control), control->size()), c.geometry);
    }
}

void TestContainerClienti::tabGoesFromSearchIntoShownTabThenZoneFilter()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The expected Tab order starts from the search field, runs through the first tab's fields and
    // ends at the zone filter.
    const QStringList firstTab{"nome", "indirizzo", "cap", "comune", "prov", "tel", "zona",
                               "note", "costoservizio", "ZonaRicerca"};
    m_page->CampoRicerca()->setFocus();
    QTRY_VERIFY(m_page->CampoRicerca()->hasFocus());
    for (const QString &name : firstTab) {
        // Each key goes to whatever holds the focus, so every step follows the real focus chain
        // rather than a fixed widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedControl(), name);
    }

    // With the billing tab shown, Tab from the search field must reach the year box. The hidden
    // first tab's fields are skipped.
    m_page->TabPanel1()->setCurrentIndex(1);
    m_page->CampoRicerca()->setFocus();
    QTRY_VERIFY(m_page->CampoRicerca()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget *focus = QApplication::focusWidget();
    QCOMPARE(focusedControl(), QStringLiteral("MenuAnno"));
}

void TestContainerClienti::searchTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QStringList>("names");

    // allNames includes Gialli Null, so NULL address or town columns must not drop a row from an
    // empty search.
    QTest::newRow("empty lists all, NULL fields included") << "" << "" << allNames();
    QTest::newRow("name, any case") << "rOSSI" << "" << QStringList{"Rossi Mario"};
    QTest::newRow("address and town") << "roma" << "" << QStringList{"Rossi Mario", "D'Angelo Luca"};
    QTest::newRow("town") << "Milano" << "" << QStringList{"Rossi Mario", "Sconto 50% Srl"};
    QTest::newRow("apostrophe in name") << "D'Angelo" << "" << QStringList{"D'Angelo Luca"};
    QTest::newRow("apostrophe in address") << "dell'Orto" << "" << QStringList{"D'Angelo Luca"};
    // "%", "&" and a backslash match themselves. An underscore still matches any one character, so
    // "a_c" hits "anc" in Bianchi, "abc" and "adc".
    QTest::newRow("percent matches itself") << "%" << "" << QStringList{"Sconto 50% Srl"};
    QTest::newRow("ampersand matches itself") << "&" << "" << QStringList{"Verdi & Figli"};
    QTest::newRow("underscore stays a wildcard")
        << "a_c" << "" << QStringList{"Bianchi Anna", "Casa abc", "Casa adc"};
    QTest::newRow("backslash matches itself") << "n\\d" << "" << QStringList{"Pan\\dolce"};
    // Only the name, address and town are searched; phone and postcode never match.
    QTest::newRow("phone is not searched") << "999777" << "" << QStringList{};
    QTest::newRow("postcode is not searched") << "20100" << "" << QStringList{};
    // The text is used as typed. "Rossi " matches "Rossi Mario", but " Rossi" matches nothing,
    // since no searched column holds a space before Rossi.
    QTest::newRow("trailing space kept") << "Rossi " << "" << QStringList{"Rossi Mario"};
    QTest::newRow("leading space kept") << " Rossi" << "" << QStringList{};
    // The zone filter is a case-insensitive contains, so "nord" also matches NORD-EST.
    QTest::newRow("zone contains filter, any case")
        << "" << "nord" << QStringList{"Rossi Mario", "Bianchi Anna", "Casa adc", "Pan\\dolce"};
    QTest::newRow("zone alone") << "" << "SUD" << QStringList{"D'Angelo Luca", "Verdi & Figli", "Casa abc"};
    QTest::newRow("text and zone") << "casa" << "sud" << QStringList{"Casa abc"};
    // A "%" in the zone filter is taken literally and no zone holds it, so nothing is listed.
    QTest::newRow("zone percent is no wildcard") << "" << "%" << QStringList{};
    QTest::newRow("customer with NULL fields found by name") << "gialli" << "" << QStringList{"Gialli Null"};
    QTest::newRow("nothing found empties") << "zzz" << "" << QStringList{};
}

void TestContainerClienti::searchTable()
{
    QFETCH(QString, text);
    QFETCH(QString, zone);
    QFETCH(QStringList, names);

    m_page->CampoRicerca()->setText(text);
    m_page->ZonaRicerca()->setEditText(zone);
    // Here the real button is clicked, unlike the search helper, which calls the action.
    QTest::mouseClick(m_page->BevelButton1(), Qt::LeftButton);
    QCOMPARE(listColumn(m_page->ElencoClienti(), 0), names);
    // A search drops any selection and shows no message, even when it finds nothing.
    QCOMPARE(m_page->ElencoClienti()->ListIndex(), -1);
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerClienti::returnInSearchFieldSearchesAndIsNotTyped()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Choosing a zone does not search by itself.
    m_page->ZonaRicerca()->setCurrentIndex(m_page->ZonaRicerca()->findText(QStringLiteral("SUD")));
    // Picking SUD in the filter leaves all nine rows until a search runs.
    QCOMPARE(m_page->ElencoClienti()->ListCount(), 9);
    QTest::keyClicks(m_page->CampoRicerca(), QStringLiteral("Verdi"));
    // Return in the search field runs the search with the picked SUD zone. The field still reads
    // "Verdi", so Return was not typed into it.
    QTest::keyClick(m_page->CampoRicerca(), Qt::Key_Return);
    QCOMPARE(m_page->CampoRicerca()->text(), QStringLiteral("Verdi"));
    QCOMPARE(listColumn(m_page->ElencoClienti(), 0), QStringList{"Verdi & Figli"});
}

void TestContainerClienti::failedSearchKeepsRowsAndShowsDatabaseText()
{
    // Renaming the table behind the page makes the search's query fail.
    QVERIFY(runSql(QStringLiteral("alter table clienti rename to clienti_altrove")));
    search(QStringLiteral("Rossi"));
    // The nine rows from before are kept, and exactly one message carries SQLite's own error text.
    QCOMPARE(m_page->ElencoClienti()->ListCount(), 9);
    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY2(m_db->shown.first().contains(QStringLiteral("no such table")),
             qPrintable(m_db->shown.first()));
}

void TestContainerClienti::zoneBoxesListDistinctZonesAndYearsNewestFirst()
{
    // The NULL zone of the older row and no empty zone: one blank row.
    const QStringList zones{"", "CENTRO", "NORD", "NORD-EST", "SUD"};
    // Both zone boxes hold the same distinct zones in sorted order, and neither has a zone chosen.
    for (QComboBox *box : {m_page->zona(), m_page->ZonaRicerca()}) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        QCOMPARE(items, zones);
        QCOMPARE(box->currentIndex(), -1);
    }
    QStringList years;
    for (int i = 0; i < m_page->MenuAnno()->count(); ++i)
        years.append(m_page->MenuAnno()->itemText(i));
    // Years come from the purchases, newest first, and the box's text stays empty.
    QCOMPARE(years, (QStringList{"2025", "2024", "2023"}));
    QVERIFY(m_page->MenuAnno()->currentText().isEmpty());
}

void TestContainerClienti::choosingCustomerLoadsForm()
{
    choose(QStringLiteral("Rossi Mario"));
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("1"));
    QCOMPARE(m_page->nome()->text(), QStringLiteral("Rossi Mario"));
    QCOMPARE(m_page->indirizzo()->text(), QStringLiteral("Via Roma 1"));
    QCOMPARE(m_page->cap()->text(), QStringLiteral("20100"));
    QCOMPARE(m_page->comune()->text(), QStringLiteral("Milano"));
    QCOMPARE(m_page->prov()->text(), QStringLiteral("MI"));
    QCOMPARE(m_page->tel()->text(), QStringLiteral("02 999777"));
    QCOMPARE(m_page->note()->toPlainText(), QStringLiteral("Suonare due volte"));
    QCOMPARE(m_page->zona()->currentText(), QStringLiteral("NORD"));
    // With the US default locale the stored 12.5 shows as "12.5".
    QCOMPARE(m_page->costoservizio()->text(), QStringLiteral("12.5"));
    // rowCells also returns the hidden id column, "1" for Rossi Mario.
    QCOMPARE(m_page->ElencoClienti()->rowCells(0),
             (QStringList{"Rossi Mario", "Via Roma 1", "20100", "Milano", "MI", "02 999777", "1"}));

    choose(QLatin1String(NullCustomer));
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("9"));
    QCOMPARE(m_page->nome()->text(), QLatin1String(NullCustomer));
    // NULL columns show as empty text. The cost shows empty, not the fresh page's single space and
    // not 0.
    QVERIFY(m_page->indirizzo()->text().isEmpty());
    QVERIFY(m_page->costoservizio()->text().isEmpty());
    QVERIFY(m_page->note()->toPlainText().isEmpty());
    QVERIFY(m_db->shown.isEmpty());
}

// "NORD - ZONA INDUSTRIALE" and "SUD - ZONA INDUSTRIALE" are told apart by how they begin.
void TestContainerClienti::longZoneShowsItsStart()
{
    // Gives two customers zones wider than the form's zone box. The two zones differ only in how
    // they begin.
    QVERIFY(TestDatabase::run(
        {QStringLiteral("update clienti set zona='NORD - ZONA INDUSTRIALE' where id=1"),
         QStringLiteral("update clienti set zona='SUD - ZONA INDUSTRIALE' where id=3")}));
    // A rebuilt page is needed because the boxes load their zones when the page is constructed.
    m_page = std::make_unique<ContainerClienti>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QLineEdit *zone = m_page->zona()->lineEdit();
    QVERIFY(zone);
    // A click on the customer's row, as the user chooses him.
    const auto zoneShownFor = [&](const QString &nome) {
        ListBase *list = m_page->ElencoClienti();
        const int row = int(listColumn(list, 0).indexOf(nome));
        const QRect cell = list->visualRect(list->listModel()->index(row, 0));
        // Clicks the centre of the name cell on the viewport, the way a user chooses a customer.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        // grab renders the line edit as it is displayed, so the images compare what the user
        // actually sees.
        return zone->grab().toImage();
    };
    const QImage north = zoneShownFor(QStringLiteral("Rossi Mario"));
    QCOMPARE(m_page->zona()->currentText(), QStringLiteral("NORD - ZONA INDUSTRIALE"));
    // The text is wider than the field, so only part of it can show; cursor position 0 means the
    // beginning is visible.
    QVERIFY(zone->fontMetrics().horizontalAdvance(zone->text()) > zone->width());
    QCOMPARE(zone->cursorPosition(), 0);
    const QImage south = zoneShownFor(QStringLiteral("D'Angelo Luca"));
    QCOMPARE(m_page->zona()->currentText(), QStringLiteral("SUD - ZONA INDUSTRIALE"));
    QCOMPARE(zone->cursorPosition(), 0);
    // The images differ only if the visible parts differ ("NORD" against "SUD"). Both zones end in
    // the same " - ZONA INDUSTRIALE", so two views scrolled to the end would look the same.
    QVERIFY(north != south);
    // Shown again after another page, the box still begins with the zone's start.
    m_page->reloadWhenShown();
    QCOMPARE(m_page->zona()->currentText(), QStringLiteral("SUD - ZONA INDUSTRIALE"));
    QCOMPARE(zone->cursorPosition(), 0);
    QCOMPARE(zone->grab().toImage(), south);
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerClienti::longZonePickedFromTheListShowsItsStart_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("then");
    QTest::newRow("search zone, picked") << "ZonaRicerca" << "";
    QTest::newRow("search zone, then Search") << "ZonaRicerca" << "search";
    QTest::newRow("form zone, picked") << "zona" << "";
}

// A long zone picked from the box's open list shows how it begins, as after a load: after the
// pick and after Search.
void TestContainerClienti::longZonePickedFromTheListShowsItsStart()
{
    QFETCH(QString, box);
    QFETCH(QString, then);
    // This zone is wider than either zone box and belongs only to D'Angelo Luca (id 3).
    const QString longZone = QStringLiteral("SUD - ZONA INDUSTRIALE E PORTO");
    QVERIFY(runSql(QStringLiteral("update clienti set zona='%1' where id=3").arg(longZone)));
    // Rebuilt so both boxes offer the new zone.
    m_page = std::make_unique<ContainerClienti>();
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    auto *zone = m_page->findChild<QComboBox *>(box);
    QVERIFY(zone);
    QLineEdit *edit = zone->lineEdit();
    QVERIFY(edit);

    pickFromList(zone, longZone);
    // pickFromList reports its failures through QTest macros, which return only from the helper,
    // so the test stops here itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(zone->currentText(), longZone);
    QVERIFY(edit->fontMetrics().horizontalAdvance(longZone) > edit->width());

    if (then == QLatin1String("search")) {
        QTest::mouseClick(m_page->BevelButton1(), Qt::LeftButton);
        // A search filtered by the picked zone lists only D'Angelo Luca.
        QCOMPARE(listColumn(m_page->ElencoClienti(), 0), QStringList{"D'Angelo Luca"});
    }
    QCOMPARE(zone->currentText(), longZone);
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY(m_db->shown.isEmpty());
}

void TestContainerClienti::confirmAddsCustomerWithZoneTrimmedUpperCase()
{
    m_page->nome()->setText(QStringLiteral(" Neri Paolo "));
    m_page->indirizzo()->setText(QStringLiteral("Via Garibaldi 2"));
    m_page->cap()->setText(QStringLiteral("00042"));
    m_page->comune()->setText(QStringLiteral("Anzio"));
    m_page->prov()->setText(QStringLiteral("RM"));
    m_page->tel()->setText(QStringLiteral("06 111"));
    m_page->note()->setPlainText(QStringLiteral("Cane in giardino\nCitofono rotto"));
    m_page->zona()->setEditText(QStringLiteral("  nord \t"));
    m_page->costoservizio()->setText(QStringLiteral("7.25"));
    QTest::mouseClick(m_page->BevelButton4(), Qt::LeftButton);

    QVERIFY(m_db->shown.isEmpty());
    QCOMPARE(customerCount(), 10);
    const StoredCustomer added = storedCustomers().last();
    // The name keeps its spaces as typed. Only the zone is trimmed and upper-cased: "  nord \t" is
    // stored as "NORD".
    QCOMPARE(added.nome.toString(), QStringLiteral(" Neri Paolo "));
    QCOMPARE(added.cap.toString(), QStringLiteral("00042"));
    QCOMPARE(added.note.toString(), QStringLiteral("Cane in giardino\nCitofono rotto"));
    QCOMPARE(added.zona.toString(), QStringLiteral("NORD"));
    // The cost goes in as a Double, not as the text typed.
    QCOMPARE(added.costoservizio.typeId(), QMetaType::Double);
    QCOMPARE(added.costoservizio.toDouble(), 7.25);

    // The form is cleared and the list searched again.
    QVERIFY(m_page->nome()->text().isEmpty());
    QVERIFY(m_page->prov()->text().isEmpty());
    QVERIFY(m_page->note()->toPlainText().isEmpty());
    QVERIFY(m_page->zona()->currentText().isEmpty());
    QVERIFY(m_page->IdClienteSelezionato.isEmpty());
    // After a successful Confirm the form is emptied and the list is searched again with the empty
    // text, so it shows all ten customers.
    QCOMPARE(m_page->ElencoClienti()->ListCount(), 10);
}

void TestContainerClienti::confirmWithEmptyFormAddsCustomerFoundAgain()
{
    // Clear first, then Confirm on the cleared form.
    m_page->BevelButton2_Action();
    m_page->BevelButton4_Action();
    QCOMPARE(customerCount(), 10);
    QSqlQuery nulls(appoggioSQLite::db());
    // Counts customer 10's NULL columns. Zero means each empty field was stored as a value (empty
    // text, or 0 for the cost) rather than NULL.
    QVERIFY(nulls.exec(QStringLiteral(
        "select count(*) from clienti where id=10 and (nome is null or indirizzo is null or cap "
        "is null or comune is null or prov is null or tel is null or note is null or zona is "
        "null or costoservizio is null)")));
    QVERIFY(nulls.next());
    QCOMPARE(nulls.value(0).toInt(), 0);
    QCOMPARE(storedCustomers().last().costoservizio.toDouble(), 0.0);
    // Found by the empty search and by the empty zone's filter.
    QCOMPARE(m_page->ElencoClienti()->ListCount(), 10);
    // Column 6 of the last row holds the new customer's id, "10".
    QCOMPARE(m_page->ElencoClienti()->Cell(9, 6), QStringLiteral("10"));
}

void TestContainerClienti::confirmChangesChosenCustomer()
{
    // Searching "Bari" lists Casa abc and Casa adc, and the first of them is then chosen.
    search(QStringLiteral("Bari"));
    choose(QStringLiteral("Casa abc"));
    m_page->tel()->setText(QStringLiteral("080 123"));
    m_page->zona()->setEditText(QStringLiteral("centro "));
    m_page->note()->setPlainText(QStringLiteral("Dopo le 8"));
    m_page->costoservizio()->setText(QStringLiteral("3"));
    m_page->BevelButton4_Action();

    QVERIFY(m_db->shown.isEmpty());
    // Still nine customers, so Confirm updated the chosen one instead of inserting.
    QCOMPARE(customerCount(), 9);
    const StoredCustomer changed = storedCustomers().at(5);
    QCOMPARE(changed.nome.toString(), QStringLiteral("Casa abc"));
    QCOMPARE(changed.tel.toString(), QStringLiteral("080 123"));
    // "centro " is stored trimmed and upper-cased as "CENTRO".
    QCOMPARE(changed.zona.toString(), QStringLiteral("CENTRO"));
    QCOMPARE(changed.note.toString(), QStringLiteral("Dopo le 8"));
    QCOMPARE(changed.costoservizio.toDouble(), 3.0);
    // The list is searched again with the kept "Bari" text; the selection, the chosen id and the
    // form are all cleared.
    QCOMPARE(listColumn(m_page->ElencoClienti(), 0), (QStringList{"Casa abc", "Casa adc"}));
    QCOMPARE(m_page->ElencoClienti()->ListIndex(), -1);
    QVERIFY(m_page->IdClienteSelezionato.isEmpty());
    QVERIFY(m_page->tel()->text().isEmpty());
}

void TestContainerClienti::doubleClickedConfirmStoresOnlyTheTypedCustomer_data()
{
    QTest::addColumn<QString>("chosen"); // empty: a new customer
    QTest::addColumn<int>("customers");

    // A new customer gives ten rows. For a chosen one the update leaves nine.
    QTest::newRow("new") << "" << 10;
    QTest::newRow("chosen") << "Casa abc" << 9;
}

// The first click of the double click stores the form and clears it; the second press must not
// store the cleared form as a blank customer.
void TestContainerClienti::doubleClickedConfirmStoresOnlyTheTypedCustomer()
{
    QFETCH(QString, chosen);
    QFETCH(int, customers);

    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    if (!chosen.isEmpty())
        choose(chosen);
    m_page->tel()->setText(QStringLiteral("080 123"));

    // QVERIFY checks that the helper managed to deliver the double click at all.
    QVERIFY(desktopDoubleClick(m_page->BevelButton4()));
    QVERIFY(m_db->shown.isEmpty());
    QCOMPARE(customerCount(), customers);
    QSqlQuery typed(appoggioSQLite::db());
    // Exactly one customer holds the typed phone, so the second press stored no other row with it.
    QVERIFY(typed.exec(QStringLiteral("select count(*) from clienti where tel='080 123'")));
    QVERIFY(typed.next());
    QCOMPARE(typed.value(0).toInt(), 1);
}

void TestContainerClienti::newZoneIsOfferedAtOnceAndFilterTextKept()
{
    // Sets and applies the lowercase "nord" filter before adding a customer.
    search(QString(), QStringLiteral("nord"));
    m_page->nome()->setText(QStringLiteral("Nuovo Ovest"));
    m_page->zona()->setEditText(QStringLiteral("ovest"));
    m_page->BevelButton4_Action();

    // The new zone "OVEST" appears in both zone boxes right after Confirm, without rebuilding the
    // page.
    QVERIFY(m_page->zona()->findText(QStringLiteral("OVEST")) >= 0);
    QVERIFY(m_page->ZonaRicerca()->findText(QStringLiteral("OVEST")) >= 0);
    // The new customer does not match the filter, which still reads as typed.
    QCOMPARE(m_page->ZonaRicerca()->currentText(), QStringLiteral("nord"));
    QCOMPARE(listColumn(m_page->ElencoClienti(), 0),
             (QStringList{"Rossi Mario", "Bianchi Anna", "Casa adc", "Pan\\dolce"}));
}

void TestContainerClienti::deleteRemovesOnlyTheCustomer()
{
    // Customer 5 is Verdi & Figli; it gets a weekday row to check what deleting it leaves behind.
    QVERIFY(runSql(QStringLiteral("insert into giornisettimana (idcliente,giornosett) values (5,2)")));
    choose(QStringLiteral("Verdi & Figli"));
    QTest::mouseClick(m_page->BevelButton3(), Qt::LeftButton);

    QVERIFY(m_db->shown.isEmpty());
    QCOMPARE(customerCount(), 8);
    QVERIFY(!listColumn(m_page->ElencoClienti(), 0).contains(QStringLiteral("Verdi & Figli")));
    QVERIFY(m_page->nome()->text().isEmpty());
    QVERIFY(m_page->IdClienteSelezionato.isEmpty());
    QSqlQuery rows(appoggioSQLite::db());
    QVERIFY(rows.exec(QStringLiteral("select count(*) from giornisettimana where idcliente=5")));
    QVERIFY(rows.next());
    // The weekday row survives: the deletion removed only the clienti row.
    QCOMPARE(rows.value(0).toInt(), 1);
}

void TestContainerClienti::deleteWithoutChoiceDeletesNothing()
{
    // The "Casa" search lists two rows, and a name is typed without choosing anyone.
    search(QStringLiteral("Casa"));
    m_page->nome()->setText(QStringLiteral("scritto"));
    m_page->BevelButton3_Action();
    QCOMPARE(customerCount(), 9);
    // Delete without a choice empties the form but deletes nothing and keeps the two listed rows.
    QVERIFY(m_page->nome()->text().isEmpty());
    QCOMPARE(m_page->ElencoClienti()->ListCount(), 2);
}

void TestContainerClienti::deleteOfCustomerWhoOwesAsksFirst_data()
{
    QTest::addColumn<QString>("answer"); // a button's text, or how the box was closed
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("more"); // unpaid purchases of 1.00 beside the two
    QTest::addColumn<QString>("question");

    // 12.50 + 85.30 = 97.80, written in the US format of init's default locale.
    const QString two =
        QStringLiteral("The customer has unpaid purchases: 2, for a total of 97.80.");
    QTest::newRow("No") << "No" << false << 0 << two;
    QTest::newRow("default button") << "default" << false << 0 << two;
    QTest::newRow("closed") << "closed" << false << 0 << two;
    QTest::newRow("Yes") << "Yes" << true << 0 << two;
    // Counted as the desktop writes numbers, as the total is.
    QTest::newRow("a thousand, No")
        << "No" << false << 1238
        << "The customer has unpaid purchases: 1,240, for a total of 1,335.80.";
}

// Verdi & Figli owes two purchases, 12,50 and 85,30 (one stored as text); a paid one and another
// customer's do not count.
void TestContainerClienti::deleteOfCustomerWhoOwesAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, deleted);
    QFETCH(int, more);
    QFETCH(QString, question);

    // A NULL pagato counts as unpaid, and the text '85,30' is read as 85.30. The paid 100 and
    // customer 6's 7 are left out of the question.
    QVERIFY(runSql(QStringLiteral(
        "insert into acquisti (idcli,anno,mese,giorno,totale,pagato) values "
        "(5,2026,12,1,12.5,NULL),(5,2026,12,2,'85,30',0),(5,2026,12,3,100,1),(6,2026,12,1,7,0)")));
    // The recursive CTE yields 1 to N. The "%1 > 0" condition makes more = 0 insert nothing,
    // because the CTE's base row would otherwise add one purchase.
    QVERIFY(runSql(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
        "insert into acquisti (idcli,anno,mese,giorno,totale,pagato) "
        "select 5, 2025, 1, 1, 1, 0 from n where %1 > 0").arg(more)));
    QList<Question> asked;
    // answerQuestions records every question into asked and answers it as the row says; the
    // returned guard is held until the test ends.
    const auto restore = answerQuestions(&asked, answer);

    choose(QStringLiteral("Verdi & Figli"));
    QTest::mouseClick(m_page->BevelButton3(), Qt::LeftButton);

    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].message, question);
    // The buttons are No then Yes, and No is both the default and the cancel answer. That is why
    // the default and closed rows keep the customer.
    QCOMPARE(asked[0].buttons, (QStringList{"No", "Yes"}));
    QCOMPARE(asked[0].buttons.value(asked[0].defaultIndex), QStringLiteral("No"));
    QCOMPARE(asked[0].buttons.value(asked[0].cancelIndex), QStringLiteral("No"));
    QVERIFY(m_db->shown.isEmpty());
    // Purchases are never deleted: customer 5 keeps its three plus the extras whatever the answer.
    QCOMPARE(purchaseCount(5), 3 + more);
    QCOMPARE(customerCount(), deleted ? 8 : 9);
    QCOMPARE(listColumn(m_page->ElencoClienti(), 0).contains(QStringLiteral("Verdi & Figli")),
             !deleted);
    if (deleted) {
        QVERIFY(m_page->IdClienteSelezionato.isEmpty());
        QVERIFY(m_page->nome()->text().isEmpty());
    } else {
        // On any answer but Yes the choice and the form stay as they were.
        QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("5"));
        QCOMPARE(m_page->nome()->text(), QStringLiteral("Verdi & Figli"));
    }
}

void TestContainerClienti::deleteOfCustomerWhoOwesNothingAsksNothing_data()
{
    QTest::addColumn<QString>("purchases");

    QTest::newRow("none") << "";
    // Both the number 1 and the text '1' in pagato count as paid, so no question is asked.
    QTest::newRow("all paid") << "(5,2026,12,1,12.5,1),(5,2026,11,3,4,'1')";
}

void TestContainerClienti::deleteOfCustomerWhoOwesNothingAsksNothing()
{
    QFETCH(QString, purchases);

    if (!purchases.isEmpty())
        QVERIFY(runSql(QStringLiteral("insert into acquisti (idcli,anno,mese,giorno,totale,pagato) "
                                      "values ")
                       + purchases));
    int asked = 0;
    // Counts the questions and answers each with its default button index.
    Messages::setAskHandler([&](const QString &, const QString &, const QStringList &, int d, int) {
        ++asked;
        return d;
    });
    // The scope guard removes the handler even when a check above fails.
    const auto restore = qScopeGuard([] { Messages::setAskHandler({}); });

    choose(QStringLiteral("Verdi & Figli"));
    QTest::mouseClick(m_page->BevelButton3(), Qt::LeftButton);

    QCOMPARE(asked, 0);
    QVERIFY(m_db->shown.isEmpty());
    QCOMPARE(customerCount(), 8);
    QVERIFY(!listColumn(m_page->ElencoClienti(), 0).contains(QStringLiteral("Verdi & Figli")));
    QVERIFY(m_page->IdClienteSelezionato.isEmpty());
}

// Three lines of 18.90 x 0.375 stored unrounded (7.0875) read 7.09 each on every list: the
// question names what the bills add up to.
void TestContainerClienti::deleteQuestionTotalsTheLinesAsTheyRead()
{
    // Each line is 18.9 x 0.375 = 7.0875, stored unrounded; the third one has pagato NULL and
    // still counts as unpaid.
    QVERIFY(runSql(QStringLiteral(
        "insert into acquisti (idcli,anno,mese,giorno,prezzo,quantita,totale,pagato) values "
        "(5,2026,12,1,18.9,0.375,7.0875,0),(5,2026,12,2,18.9,0.375,7.0875,0),"
        "(5,2026,12,3,18.9,0.375,7.0875,NULL)")));
    QStringList asked;
    Messages::setAskHandler([&](const QString &m, const QString &, const QStringList &, int d,
                                int) {
        asked.append(m);
        return d;
    });
    const auto restore = qScopeGuard([] { Messages::setAskHandler({}); });

    choose(QStringLiteral("Verdi & Figli"));
    QTest::mouseClick(m_page->BevelButton3(), Qt::LeftButton);

    // Each line reads 7.09, and 3 x 7.09 = 21.27. Summing the stored values gives 21.2625, which
    // would read 21.26.
    QCOMPARE(asked,
             QStringList{"The customer has unpaid purchases: 3, for a total of 21.27."});
    // The handler returned the default No, so the customer stays.
    QCOMPARE(customerCount(), 9);
}

void TestContainerClienti::clearKeepsListAndSearch()
{
    search(QStringLiteral("Casa"), QStringLiteral("sud"));
    choose(QStringLiteral("Casa abc"));
    QTest::mouseClick(m_page->BevelButton2(), Qt::LeftButton);
    QVERIFY(m_page->nome()->text().isEmpty());
    QVERIFY(m_page->note()->toPlainText().isEmpty());
    QVERIFY(m_page->zona()->currentText().isEmpty());
    QVERIFY(m_page->IdClienteSelezionato.isEmpty());
    // After Clear the row is still highlighted (index 0), but the chosen id is empty. The search
    // text and filter keep exactly what was typed.
    QCOMPARE(m_page->ElencoClienti()->ListIndex(), 0);
    QCOMPARE(m_page->CampoRicerca()->text(), QStringLiteral("Casa"));
    QCOMPARE(m_page->ZonaRicerca()->currentText(), QStringLiteral("sud"));

    // A Confirm now adds a customer although a row is still highlighted.
    m_page->nome()->setText(QStringLiteral("Casa nuova"));
    m_page->BevelButton4_Action();
    QCOMPARE(customerCount(), 10);
    // Casa abc is unchanged at index 5, so the Confirm inserted a customer instead of updating the
    // highlighted one.
    QCOMPARE(storedCustomers().at(5).nome.toString(), QStringLiteral("Casa abc"));
}

void TestContainerClienti::droppingSelectionKeepsFormAndConfirmAdds()
{
    choose(QStringLiteral("Bianchi Anna"));
    // Dropping the selection clears only the chosen id; the form keeps the loaded customer.
    m_page->ElencoClienti()->setListIndex(-1);
    QVERIFY(m_page->IdClienteSelezionato.isEmpty());
    QCOMPARE(m_page->nome()->text(), QStringLiteral("Bianchi Anna"));
    m_page->BevelButton4_Action();
    QCOMPARE(customerCount(), 10);
    // Confirm then stores a second customer with the same name and zone; duplicate names are
    // accepted.
    const StoredCustomer copy = storedCustomers().last();
    QCOMPARE(copy.nome.toString(), QStringLiteral("Bianchi Anna"));
    QCOMPARE(copy.zona.toString(), QStringLiteral("NORD-EST"));
}

void TestContainerClienti::serviceCostConversion_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // With an Italian default locale both the comma and the keypad point are read as the decimal
    // separator.
    QTest::newRow("12.50") << english << "12.50" << 12.5;
    QTest::newRow("12,50 in Italian") << italian << "12,50" << 12.5;
    QTest::newRow("12.50 in Italian, keypad point") << italian << "12.50" << 12.5;
    QTest::newRow("grouping") << english << "1,234.50" << 1234.5;
    // An empty or blank cost is stored as 0, not refused.
    QTest::newRow("empty stores 0") << english << "" << 0.0;
    QTest::newRow("blank stores 0") << english << "   " << 0.0;
    // A French desktop groups with U+202F; AltGr+Space types U+00A0, the space bar U+0020.
    const QLocale french(QLocale::French, QLocale::France);
    QTest::newRow("French, no-break space") << french << "1\u00a0234,50" << 1234.5;
    QTest::newRow("French, narrow no-break space") << french << "1\u202f234,50" << 1234.5;
    QTest::newRow("French, plain space") << french << "1 234,50" << 1234.5;
}

void TestContainerClienti::serviceCostConversion()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(double, stored);

    // The locale is changed after the page exists, so the cost is read with the locale in force at
    // Confirm.
    QLocale::setDefault(locale);
    m_page->nome()->setText(QStringLiteral("Costo"));
    m_page->costoservizio()->setText(typed);
    m_page->BevelButton4_Action();
    QVERIFY(m_db->shown.isEmpty());
    const QVariant cost = storedCustomers().last().costoservizio;
    // The cost is stored as a Double in every locale.
    QCOMPARE(cost.typeId(), QMetaType::Double);
    QCOMPARE(cost.toDouble(), stored);
}

void TestContainerClienti::storedCostShowsAsEditableText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("cost");
    QTest::addColumn<QString>("shown");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QTest::newRow("english") << english << 12.125 << "12.125";
    QTest::newRow("italian three decimals") << italian << 12.125 << "12,125";
    // An Italian 1500 shows as "1500" without a grouping dot, and 12.125 keeps all three decimals.
    QTest::newRow("italian thousands") << italian << 1500.0 << "1500";
}

void TestContainerClienti::storedCostShowsAsEditableText()
{
    QFETCH(QLocale, locale);
    QFETCH(double, cost);
    QFETCH(QString, shown);

    QLocale::setDefault(locale);
    QVERIFY(runSql(QStringLiteral("update clienti set costoservizio=%1 where id=2").arg(cost)));
    choose(QStringLiteral("Bianchi Anna"));
    QCOMPARE(m_page->costoservizio()->text(), shown);
    // Confirmed unchanged, the cost keeps its value.
    m_page->BevelButton4_Action();
    QVERIFY(m_db->shown.isEmpty());
    // Confirming the shown text unchanged stores the same value again, so display and reading
    // round-trip exactly.
    QCOMPARE(storedCustomers().at(1).costoservizio.toDouble(), cost);
}

void TestContainerClienti::badServiceCostIsRefusedAndFormKept()
{
    choose(QStringLiteral("D'Angelo Luca"));
    m_page->nome()->setText(QStringLiteral("D'Angelo Luca e figli"));
    m_page->costoservizio()->setText(QStringLiteral("abc"));
    m_page->BevelButton4_Action();

    // The only message is the refusal, and nothing is written: the stored name and the cost of 20
    // are unchanged.
    QCOMPARE(m_db->shown, QStringList{QStringLiteral(
                             "The monthly service cost entered is not a valid number!")});
    QCOMPARE(storedCustomers().at(2).nome.toString(), QStringLiteral("D'Angelo Luca"));
    QCOMPARE(storedCustomers().at(2).costoservizio.toDouble(), 20.0);
    QCOMPARE(m_page->nome()->text(), QStringLiteral("D'Angelo Luca e figli"));
    QCOMPARE(m_page->costoservizio()->text(), QStringLiteral("abc"));
    // The typed name and cost and the choice of id 3 all stay for the user to correct.
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("3"));
}

void TestContainerClienti::failedSelectOnConfirmKeepsFormAndChoice()
{
    choose(QStringLiteral("Casa adc"));
    m_page->tel()->setText(QStringLiteral("080 999"));
    // The table is renamed after choosing, so the form is already loaded when Confirm's first
    // query fails.
    QVERIFY(runSql(QStringLiteral("alter table clienti rename to clienti_altrove")));
    m_page->BevelButton4_Action();

    QCOMPARE(m_db->shown.size(), 1);
    QVERIFY2(m_db->shown.first().contains(QStringLiteral("no such table")),
             qPrintable(m_db->shown.first()));
    // Casa adc (id 7) stays chosen with the typed phone.
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("7"));
    QCOMPARE(m_page->tel()->text(), QStringLiteral("080 999"));
    QCOMPARE(m_page->nome()->text(), QStringLiteral("Casa adc"));
}

void TestContainerClienti::failedWriteKeepsForm_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("trigger");

    QTest::newRow("insert") << false << "before insert";
    QTest::newRow("update") << true << "before update";
}

void TestContainerClienti::failedWriteKeepsForm()
{
    QFETCH(bool, chosen);
    QFETCH(QString, trigger);

    // The trigger aborts the insert or the update with its own text, and the page shows exactly
    // that text.
    QVERIFY(runSql(QStringLiteral("create trigger chiuso %1 on clienti "
                                  "begin select raise(abort, 'registro chiuso'); end")
                       .arg(trigger)));
    if (chosen)
        choose(QStringLiteral("Rossi Mario"));
    // The id is saved before Confirm: empty for the insert row, "1" for the update row.
    const QString id = m_page->IdClienteSelezionato;
    m_page->nome()->setText(QStringLiteral("Scritto a mano"));
    m_page->zona()->setEditText(QStringLiteral("est"));
    m_page->BevelButton4_Action();

    QCOMPARE(m_db->shown, QStringList{QStringLiteral("registro chiuso")});
    QCOMPARE(customerCount(), 9);
    // In the update row Rossi Mario keeps his stored name.
    QCOMPARE(storedCustomers().first().nome.toString(), QStringLiteral("Rossi Mario"));
    QCOMPARE(m_page->nome()->text(), QStringLiteral("Scritto a mano"));
    QCOMPARE(m_page->zona()->currentText(), QStringLiteral("est"));
    QCOMPARE(m_page->IdClienteSelezionato, id);
}

void TestContainerClienti::confirmOfCustomerGoneMeanwhileKeepsForm()
{
    choose(QStringLiteral("Pan\\dolce"));
    // The customer is removed behind the page after being chosen.
    QVERIFY(runSql(QStringLiteral("delete from clienti where id=8")));
    m_page->tel()->setText(QStringLiteral("010 55"));
    m_page->BevelButton4_Action();

    QCOMPARE(m_db->shown, QStringList{QStringLiteral("This customer no longer exists: it was deleted meanwhile.")});
    // Eight customers: the Confirm did not add the vanished customer back as a new one.
    QCOMPARE(customerCount(), 8);
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("8"));
    QCOMPARE(m_page->tel()->text(), QStringLiteral("010 55"));
    // The register shows the customers the file holds.
    ListBase *list = m_page->ElencoClienti();
    QCOMPARE(list->ListCount(), 8);
    for (int row = 0; row < list->ListCount(); ++row)
        QVERIFY(list->Cell(row, list->ColumnCount()) != QLatin1String("8"));
}

void TestContainerClienti::failedDeleteKeepsFormAndChoice()
{
    // The trigger aborts every delete on clienti with its own text.
    QVERIFY(runSql(QStringLiteral("create trigger tieni before delete on clienti "
                                  "begin select raise(abort, 'non si cancella'); end")));
    choose(QStringLiteral("Casa abc"));
    m_page->BevelButton3_Action();

    QCOMPARE(m_db->shown, QStringList{QStringLiteral("non si cancella")});
    QCOMPARE(customerCount(), 9);
    // Casa abc (id 6) stays chosen with its form.
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("6"));
    QCOMPARE(m_page->nome()->text(), QStringLiteral("Casa abc"));
}

void TestContainerClienti::deleteOfCustomerGoneMeanwhileKeepsForm()
{
    choose(QStringLiteral("Casa abc"));
    // The chosen customer is removed before Delete is pressed.
    QVERIFY(runSql(QStringLiteral("delete from clienti where id=6")));
    m_page->tel()->setText(QStringLiteral("010 55"));
    m_page->BevelButton3_Action();

    QCOMPARE(m_db->shown, QStringList{QStringLiteral("The selected customer no longer exists!")});
    QCOMPARE(customerCount(), 8);
    QCOMPARE(m_page->IdClienteSelezionato, QStringLiteral("6"));
    // The choice and the typed phone are kept after the message.
    QCOMPARE(m_page->tel()->text(), QStringLiteral("010 55"));
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TestContainerClienti)
#include "tst_containerclienti.moc"
