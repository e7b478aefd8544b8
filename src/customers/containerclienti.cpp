#include "containerclienti.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>

#include "controls/campiperdatabase.h"
#include "controls/listbase.h"
#include "controls/listboxmodificabili.h"
#include "controls/listfill.h"
#include "controls/pageheading.h"
#include "controls/pagewidgets.h"
#include "controls/tabpagelayout.h"
#include "core/anchorlayout.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/gesturefailure.h"
#include "core/lingua.h"
#include "core/messages.h"
#include "customers/customerstatement.h"
#include "customers/monthgrid.h"

#include <optional>

namespace {

const char *const CostColumn = "costoservizio";
const char *const InvalidCostMessage =
    QT_TRANSLATE_NOOP("Marnu", "The monthly service cost entered is not a valid number!");
const char *const CustomerGoneMessage =
    QT_TRANSLATE_NOOP("Marnu", "The selected customer no longer exists!");

const QRect PanelRect(20, 221, 578, 321);

// A zone longer than its box shows how it begins ("SUD - ...", "NORD - ..."), not how it ends:
// after a load, a pick from its list, a search and a refill alike.
void showZoneStart(QComboBox *box)
{
    if (box->lineEdit())
        box->lineEdit()->setCursorPosition(0);
}

// Refills a zone box and keeps what it showed: a typed filter must not vanish after a save.
void fillZones(QComboBox *box)
{
    const QString shown = box->currentText();
    appoggioSQLite::RiempiElenchiPopup(QStringLiteral("zona"), QStringLiteral("clienti"),
                                       QStringLiteral("id>0 group by ifnull(zona,'') "
                                                      "order by ifnull(zona,'')"),
                                       box);
    const QSignalBlocker blocker(box);
    box->setEditText(shown);
    showZoneStart(box);
}

// Whether the customer is still stored; empty when the select failed (its text was shown).
// A customer deleted meanwhile is reported here, so the form keeps what the user typed.
std::optional<bool> customerStillThere(const std::optional<qint64> &id)
{
    if (!id)
        return false;
    auto query = appoggioSQLite::select(QStringLiteral("select id from clienti where id=?"), {*id});
    if (!query)
        return std::nullopt;
    if (query->next())
        return true;
    Messages::show(QCoreApplication::translate("Marnu", CustomerGoneMessage));
    return false;
}

// Asks before a customer who still owes money is deleted: his purchases would then show on no
// page. True when the customer may go; a customer without unpaid purchases goes unasked.
bool mayDeleteCustomer(qint64 id)
{
    auto query = appoggioSQLite::select(ContainerClienti::unpaidOfCustomerSelect(), {id});
    if (!query)
        return false;
    int count = 0;
    double total = 0;
    while (query->next()) {
        ++count;
        total += Marnu::roundedToCents(Marnu::storedAmountOrZero(query->value(0)));
    }
    if (count == 0)
        return true;
    const QStringList buttons{QCoreApplication::translate("Marnu", "No"),
                              QCoreApplication::translate("Marnu", "Yes")};
    const int pressed = Messages::ask(
        QCoreApplication::translate("Marnu",
                                    "The customer has unpaid purchases: %1, for a total of %2.")
            .arg(QLocale().toString(count), Marnu::moneyText(total)),
        QCoreApplication::translate("Marnu", "Once the customer is deleted, these purchases show "
                                             "on no page. Delete the customer?"),
        buttons, 0, 0, Messages::Icon::Caution);
    return pressed == 1;
}

QComboBox *makeComboBox(QWidget *parent, const QString &name, bool editable)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

ContainerClienti::ContainerClienti(QWidget *parent)
    : QWidget(parent)
{
    Layout();
    CreateControls();
    Event_Open();
}

ContainerClienti::~ContainerClienti()
{
    ListBase::finishEditingIn(this);
}

QString ContainerClienti::unpaidOfCustomerSelect()
{
    // Read through the index of each customer's unpaid purchases: his own debts alone, neither
    // every purchase of his years nor the whole file's debts.
    return QLatin1String("select totale from acquisti where idcli=? and ")
           + QLatin1String(appoggioSQLite::UnpaidCondition);
}

void ContainerClienti::Layout()
{
    setObjectName(QStringLiteral("ContainerClienti"));
    resize(618, 600);
    setFocusPolicy(Qt::NoFocus);
}

void ContainerClienti::CreateControls()
{
    using A = AnchorLayout;
    auto *layout = new AnchorLayout(QSize(618, 600), this);

    m_tabPanel1 = new QTabWidget(this);
    auto *tab1 = new QWidget;
    auto *tab2 = new QWidget;
    auto *tab1Layout = new TabPageLayout(m_tabPanel1, PanelRect.size(), tab1);
    auto *tab2Layout = new TabPageLayout(m_tabPanel1, PanelRect.size(), tab2);
    // Every rectangle is in page coordinates; a tab's controls keep to the panel's edges.
    const auto place = [&](QWidget *control, const QRect &rect, A::Edges edges) {
        if (control->parentWidget() == tab1)
            tab1Layout->addWidget(control, rect.translated(-PanelRect.topLeft()), edges);
        else if (control->parentWidget() == tab2)
            tab2Layout->addWidget(control, rect.translated(-PanelRect.topLeft()), edges);
        else
            layout->addWidget(control, rect, edges);
        fitCaption(control);
    };
    const auto smallText = [](QWidget *control) { control->setFont(systemFontOfSize(10)); };

    m_staticText1 = addPageHeading(this, layout, QStringLiteral("StaticText1"),
                                   Lingua::kClientiHead());

    m_elencoClienti = new ListBase(this);
    m_elencoClienti->setObjectName(QStringLiteral("ElencoClienti"));
    m_elencoClienti->setHeadings(Lingua::kClientiTableHead());
    m_elencoClienti->setColumnCount(6);
    m_elencoClienti->setColumnWidths(QStringLiteral("*,*,10%,20%,7%,*"));
    m_elencoClienti->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    smallText(m_elencoClienti);
    place(m_elencoClienti, QRect(20, 46, 578, 138), A::AllEdges);

    m_campoRicerca = new QLineEdit(this);
    m_campoRicerca->setObjectName(QStringLiteral("CampoRicerca"));
    place(m_campoRicerca, QRect(20, 188, 314, 22), A::Left | A::Right | A::Bottom);

    m_bevelButton1 = makePushButton(this, QStringLiteral("BevelButton1"), Lingua::kCercaBottone());
    place(m_bevelButton1, QRect(495, 188, 103, 22), A::Right | A::Bottom);

    m_bevelButton2 = makePushButton(this, QStringLiteral("BevelButton2"), Lingua::kAzzera());
    place(m_bevelButton2, QRect(20, 555, 104, 22), A::Left | A::Bottom);

    m_bevelButton3 = makePushButton(this, QStringLiteral("BevelButton3"), Lingua::kElimina());
    place(m_bevelButton3, QRect(136, 555, 104, 22), A::Left | A::Bottom);

    m_bevelButton4 = makePushButton(this, QStringLiteral("BevelButton4"), Lingua::kConferma());
    place(m_bevelButton4, QRect(257, 555, 104, 22), A::Left | A::Bottom);

    m_tabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    const QStringList tabs = {Lingua::kTabClientiDatiPrincipali(),
                              Lingua::kTabClientiStatoPagamenti()};
    m_tabPanel1->addTab(tab1, tabs.at(0));
    m_tabPanel1->addTab(tab2, tabs.at(1));
    m_tabPanel1->setDocumentMode(false);
    m_tabPanel1->setUsesScrollButtons(false);
    smallText(m_tabPanel1->tabBar());
    // The tab bar is no stop of the keyboard focus: Tab goes from the search into the form.
    m_tabPanel1->setFocusPolicy(Qt::NoFocus);
    m_tabPanel1->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_tabPanel1->setCurrentIndex(0);
    place(m_tabPanel1, PanelRect, A::Left | A::Right | A::Bottom);

    m_nome = new CampiPerDataBase(QStringLiteral("nome"), tab1);
    place(m_nome, QRect(40, 272, 538, 22), A::Left | A::Right | A::Bottom);

    m_staticText2 = makeLabel(tab1, QStringLiteral("StaticText2"), Lingua::kNome());
    place(m_staticText2, QRect(40, 253, 151, 20), A::Left | A::Right | A::Bottom);

    m_indirizzo = new CampiPerDataBase(QStringLiteral("indirizzo"), tab1);
    place(m_indirizzo, QRect(40, 315, 538, 22), A::Left | A::Right | A::Bottom);

    m_cap = new CampiPerDataBase(QStringLiteral("cap"), tab1);
    place(m_cap, QRect(40, 355, 87, 22), A::Left | A::Bottom);

    m_comune = new CampiPerDataBase(QStringLiteral("comune"), tab1);
    place(m_comune, QRect(139, 355, 381, 22), A::Left | A::Right | A::Bottom);

    m_prov = new CampiPerDataBase(QStringLiteral("prov"), tab1);
    m_prov->setText(QStringLiteral(" "));
    place(m_prov, QRect(532, 355, 46, 22), A::Right | A::Bottom);

    m_tel = new CampiPerDataBase(QStringLiteral("tel"), tab1);
    place(m_tel, QRect(40, 397, 374, 22), A::Left | A::Right | A::Bottom);

    m_staticText3 = makeLabel(tab1, QStringLiteral("StaticText3"), Lingua::kIndirizzo());
    place(m_staticText3, QRect(40, 296, 151, 20), A::Left | A::Right | A::Bottom);

    m_staticText4 = makeLabel(tab1, QStringLiteral("StaticText4"), Lingua::kCap());
    place(m_staticText4, QRect(40, 336, 47, 20), A::Left | A::Right | A::Bottom);

    m_staticText5 = makeLabel(tab1, QStringLiteral("StaticText5"), Lingua::kTown());
    place(m_staticText5, QRect(139, 336, 147, 20), A::Left | A::Right | A::Bottom);

    m_staticText6 = makeLabel(tab1, QStringLiteral("StaticText6"), Lingua::kProv());
    place(m_staticText6, QRect(532, 336, 46, 20), A::Right | A::Bottom);

    m_staticText7 = makeLabel(tab1, QStringLiteral("StaticText7"), Lingua::kTelefoni());
    place(m_staticText7, QRect(40, 377, 228, 20), A::Left | A::Right | A::Bottom);

    m_staticText8 = makeLabel(tab1, QStringLiteral("StaticText8"), Lingua::kNote());
    place(m_staticText8, QRect(40, 453, 228, 20), A::Left | A::Right | A::Bottom);

    m_staticText9 = makeLabel(tab1, QStringLiteral("StaticText9"), Lingua::kZona());
    place(m_staticText9, QRect(426, 377, 152, 20), A::Right | A::Bottom);

    m_zona = makeComboBox(tab1, QStringLiteral("zona"), true);
    place(m_zona, QRect(426, 397, 152, 20), A::Right | A::Bottom);

    m_note = new QTextEdit(tab1);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setAcceptRichText(true);
    m_note->setTabChangesFocus(true);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(m_note, QRect(40, 479, 538, 53), A::Left | A::Right | A::Bottom);

    m_menuAnno = makeComboBox(tab2, QStringLiteral("MenuAnno"), true);
    place(m_menuAnno, QRect(114, 251, 80, 20), A::Left | A::Top);

    m_menuMese = makeComboBox(tab2, QStringLiteral("MenuMese"), false);
    for (int month = 1; month <= 12; ++month)
        m_menuMese->addItem(QString::number(month));
    m_menuMese->setCurrentIndex(0);
    place(m_menuMese, QRect(35, 251, 58, 20), A::Left | A::Top);

    m_listaMese = new ListBoxModificabili(tab2);
    m_listaMese->setObjectName(QStringLiteral("ListaMese"));
    m_statement = new CustomerStatement(m_listaMese, m_menuMese, m_menuAnno, this);
    m_statement->setReadAgain([this] { reloadWhenShown(); });
    m_statement->setUpList();
    connect(m_statement, &CustomerStatement::purchaseGone, this,
            &ContainerClienti::RecuperadatidadbElencoMese);
    m_listaMese->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    smallText(m_listaMese);
    place(m_listaMese, QRect(35, 277, 548, 259), A::AllEdges);

    m_label1 = makeLabel(tab1, QStringLiteral("Label1"), Lingua::kCostoServizioMensile());
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_label1, QRect(203, 429, 211, 20), A::Left | A::Top);

    m_costoservizio = new CampiPerDataBase(QString::fromLatin1(CostColumn), tab1);
    m_costoservizio->setText(QStringLiteral(" "));
    place(m_costoservizio, QRect(426, 427, 152, 22), A::Right | A::Bottom);

    m_bevelButton7 = makePushButton(tab2, QStringLiteral("BevelButton7"), Lingua::kStampa());
    smallText(m_bevelButton7);
    place(m_bevelButton7, QRect(534, 251, 49, 22), A::Top | A::Right);

    m_bevelButton5 = makePushButton(this, QStringLiteral("BevelButton5"), Lingua::kStampaElenco());
    m_bevelButton5->setToolTip(m_bevelButton5->text());
    place(m_bevelButton5, QRect(494, 555, 104, 22), A::Right | A::Bottom);

    m_bevelButton6 =
        makePushButton(this, QStringLiteral("BevelButton6"), Lingua::kStampaDettaglio());
    m_bevelButton6->setToolTip(m_bevelButton6->text());
    place(m_bevelButton6, QRect(378, 555, 104, 22), A::Right | A::Bottom);

    m_zonaRicerca = makeComboBox(this, QStringLiteral("ZonaRicerca"), true);
    place(m_zonaRicerca, QRect(334, 188, 157, 20), A::Right | A::Bottom);

    for (QLabel *text : {m_staticText2, m_staticText3, m_staticText4, m_staticText5,
                         m_staticText6, m_staticText7, m_staticText8, m_staticText9})
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The list and the search, the shown tab's controls, and the zone filter last. Qt skips
    // the controls of the hidden tab.
    QWidget *const focusOrder[] = {m_elencoClienti, m_campoRicerca, m_nome, m_indirizzo,
                                   m_cap, m_comune, m_prov, m_tel, m_zona, m_note,
                                   m_costoservizio, m_menuAnno, m_menuMese, m_listaMese,
                                   m_zonaRicerca};
    for (size_t i = 1; i < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);

    connect(m_elencoClienti, &ListBase::Change, this, &ContainerClienti::ElencoClienti_Change);
    for (QComboBox *zone : {m_zona, m_zonaRicerca})
        connect(zone, &QComboBox::textActivated, zone, [zone] { showZoneStart(zone); });
    m_campoRicerca->installEventFilter(this);
    connect(m_bevelButton1, &QPushButton::clicked, this, &ContainerClienti::BevelButton1_Action);
    connect(m_bevelButton2, &QPushButton::clicked, this, &ContainerClienti::BevelButton2_Action);
    connect(m_bevelButton3, &QPushButton::clicked, this, &ContainerClienti::BevelButton3_Action);
    connect(m_bevelButton4, &QPushButton::clicked, this, &ContainerClienti::BevelButton4_Action);
    connect(m_bevelButton5, &QPushButton::clicked, this, &ContainerClienti::BevelButton5_Action);
    connect(m_bevelButton6, &QPushButton::clicked, this, &ContainerClienti::BevelButton6_Action);
    connect(m_menuMese, &QComboBox::currentIndexChanged, this, &ContainerClienti::MenuMese_Change);
    connect(m_menuAnno, &QComboBox::currentTextChanged, this, &ContainerClienti::MenuAnno_Change);
    m_listaMese->setCellKeyDown2Handler([this](int row, int column, const QString &key) {
        return ListaMese_CellKeyDown2(row, column, key);
    });
    connect(m_listaMese, &ListBase::Change, this, &ContainerClienti::ListaMese_Change);
    connect(m_listaMese, &ListBase::CellLostFocus, this,
            &ContainerClienti::ListaMese_CellLostFocus);
    connect(m_listaMese, &ListBase::CellTextChange, this,
            &ContainerClienti::ListaMese_CellTextChange);
    connect(m_listaMese, &ListBase::CellAction, this, &ContainerClienti::ListaMese_CellAction);
    connect(m_listaMese, &ListBase::HeaderPressed, this,
            &ContainerClienti::ListaMese_HeaderPressed);
    connect(m_bevelButton7, &QPushButton::clicked, this, &ContainerClienti::BevelButton7_Action);
}

void ContainerClienti::Event_Open()
{
    RecuperaDatiDaDB();
    appoggioSQLite::RiempiMenuAnni(m_menuAnno);
    MonthGrid::lockColumns(m_listaMese);
    RigeneraMenuZona();
    EseguiRicerca();
}

bool ContainerClienti::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_campoRicerca && event->type() == QEvent::KeyPress)
        return CampoRicerca_KeyDown(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

bool ContainerClienti::CampoRicerca_KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    EseguiRicerca();
    return true;
}

QString ContainerClienti::searchCondition()
{
    // NULL columns of older rows count as empty text.
    return QStringLiteral("(ifnull(nome,'') like ? escape '\\' or ifnull(indirizzo,'') like ? "
                          "escape '\\' or ifnull(comune,'') like ? escape '\\') and "
                          "ifnull(zona,'') like ? escape '\\'");
}

QVariantList ContainerClienti::searchValues() const
{
    // "%", "&", a quote and a backslash match themselves; "_" stays a wildcard.
    const QString pattern = Marnu::containsPattern(m_campoRicerca->text());
    return {pattern, pattern, pattern, Marnu::containsPattern(m_zonaRicerca->currentText())};
}

void ContainerClienti::EseguiRicerca()
{
    m_searchedValues = searchValues();
    runSearch();
    showZoneStart(m_zonaRicerca);
}

void ContainerClienti::runSearch()
{
    QScopedValueRollback<bool> refilling(m_refilling, true);
    appoggioSQLite::RiempiElenchi(QStringLiteral("nome,indirizzo,cap,comune,prov,tel,id"),
                                  QStringLiteral("clienti"), searchCondition(), m_elencoClienti,
                                  m_searchedValues);
}

void ContainerClienti::ElencoClienti_Change()
{
    if (m_refilling)
        return;
    const int row = m_elencoClienti->ListIndex();
    if (row >= 0 && m_elencoClienti->Selected(row)) {
        if (!chooseCustomer(m_elencoClienti->Cell(row, m_elencoClienti->ColumnCount())))
            return;
        // The statement and its printout belong to the customer in the form.
        RecuperadatidadbElencoMese();
    } else {
        IdClienteSelezionato.clear();
        RecuperadatidadbElencoMese();
    }
}

bool ContainerClienti::chooseCustomer(const QString &chosen)
{
    // The form shows one customer's values under that customer's id, or the choice stays as it
    // was: a customer who could not be read is not chosen.
    const QString previous = IdClienteSelezionato;
    IdClienteSelezionato = chosen;
    bool gone = false;
    if (RecuperaDatiDaDB(&gone))
        return true;
    IdClienteSelezionato = previous;
    QScopedValueRollback<bool> refilling(m_refilling, true);
    if (gone) {
        // Deleted by another program: he leaves the register.
        const QString goneText = appoggioSQLite::recordGoneText(QStringLiteral("clienti"));
        Messages::show(goneText);
        runSearch();
    }
    m_elencoClienti->setListIndex(appoggioSQLite::rowOfId(m_elencoClienti, previous));
    return false;
}

bool ContainerClienti::RecuperaDatiDaDB(bool *gone)
{
    const std::optional<qint64> id = Marnu::idFromText(IdClienteSelezionato);
    if (!id)
        return false;
    // One read for the whole form: no field is left showing the customer before.
    const std::optional<QSqlRecord> record =
        CampiPerDataBaseForm::loadBoundFields(this, QStringLiteral("clienti"), *id, gone);
    if (!record)
        return false;
    m_costoservizio->setText(Marnu::editableNumberText(m_costoservizio->text()));
    m_note->setPlainText(
        EstensioniUtili::definisciCodificaCampo(record->value(QStringLiteral("note"))));
    const QString zone =
        EstensioniUtili::definisciCodificaCampo(record->value(QStringLiteral("zona")));
    EstensioniUtili::SelezionaTestoInPopup(zone, m_zona);
    // A zone the box does not offer yet (another program stored it since) is shown all the same.
    if (m_zona->currentText() != zone)
        m_zona->setEditText(zone);
    showZoneStart(m_zona);
    return true;
}

void ContainerClienti::AzzeraCampi()
{
    CampiPerDataBaseForm::clearBoundFields(this);
    m_note->clear();
    m_zona->setCurrentIndex(-1);
    m_zona->setEditText(QString());
    IdClienteSelezionato.clear();
    RigeneraMenuZona();
    // No customer is chosen now: the statement must not go on billing the one that was.
    RecuperadatidadbElencoMese();
}

void ContainerClienti::reloadWhenShown()
{
    // A cell still open is written as any rebuild writes it, before anything is read.
    m_listaMese->finishEditing();
    RigeneraMenuZona();
    // A month filled on the calendar page can bring a year the box does not offer yet.
    appoggioSQLite::refreshYearItems(m_menuAnno);
    const QString chosenRow = IdRigaMese;
    {
        // The search the user ran last, not a text typed and never searched. The form keeps
        // what was typed into it: choosing the row again here is no choice.
        QScopedValueRollback<bool> refilling(m_refilling, true);
        runSearch();
        appoggioSQLite::selectStoredRowAgain(m_elencoClienti, QStringLiteral("clienti"),
                                             IdClienteSelezionato);
    }
    RecuperadatidadbElencoMese();
    m_statement->selectPurchase(chosenRow);
    IdRigaMese = m_statement->selectedPurchaseId();
}

void ContainerClienti::RigeneraMenuZona()
{
    fillZones(m_zona);
    fillZones(m_zonaRicerca);
}

void ContainerClienti::BevelButton1_Action()
{
    EseguiRicerca();
}

void ContainerClienti::BevelButton2_Action()
{
    AzzeraCampi();
}

void ContainerClienti::BevelButton3_Action()
{
    // What is being typed into the statement is stored, or refused with its own message, before
    // the question counts the customer's purchases.
    m_listaMese->finishEditing();
    // A kept customer or a failed delete keeps the form and the choice as they are.
    if (!IdClienteSelezionato.isEmpty()) {
        // The looks before the delete are part of it: one that fails is a delete not made.
        const GestureFailure::Change change;
        const std::optional<qint64> id = Marnu::idFromText(IdClienteSelezionato);
        if (customerStillThere(id) != true || !mayDeleteCustomer(*id))
            return;
        if (!appoggioSQLite::execute(QStringLiteral("delete from clienti where id=?"), {*id}))
            return;
    }
    AzzeraCampi();
    EseguiRicerca();
    RigeneraMenuZona();
}

void ContainerClienti::BevelButton4_Action()
{
    const QString costColumn = QString::fromLatin1(CostColumn);
    // An empty or blank cost stores 0, so that a customer with empty fields can still be added.
    const bool noCost = m_costoservizio->text().trimmed().isEmpty();
    std::optional<appoggioSQLite::DatabaseRecord> bound =
        CampiPerDataBaseForm::recordFromBoundFields(this, noCost ? QStringList()
                                                                 : QStringList{costColumn});
    if (!bound) {
        Messages::show(QCoreApplication::translate("Marnu", InvalidCostMessage));
        return;
    }
    appoggioSQLite::DatabaseRecord record;
    for (const auto &[column, value] : bound->columns())
        record.setColumn(column, value.typeId() == QMetaType::QString
                                     ? QVariant(Marnu::storedText(value.toString()))
                                     : value);
    if (noCost)
        record.setColumn(costColumn, 0.0);
    record.setColumn(QStringLiteral("note"), Marnu::storedText(m_note->toPlainText()));
    record.setColumn(QStringLiteral("zona"),
                     Marnu::storedText(m_zona->currentText().trimmed().toUpper()));

    // Every failure is reported where it happens and leaves the form with the user's input.
    if (IdClienteSelezionato.isEmpty()) {
        if (!appoggioSQLite::insertRecord(QStringLiteral("clienti"), record))
            return;
    } else {
        const std::optional<qint64> id = Marnu::idFromText(IdClienteSelezionato);
        if (!id)
            return;
        if (!appoggioSQLite::updateRecord(QStringLiteral("clienti"), *id, record)) {
            // A customer deleted meanwhile is not brought back, nor is the typing lost; he
            // leaves the register.
            if (appoggioSQLite::recordWasGone()) {
                EseguiRicerca();
                RigeneraMenuZona();
            }
            return;
        }
    }
    AzzeraCampi();
    EseguiRicerca();
    RigeneraMenuZona();
}

void ContainerClienti::RecuperadatidadbElencoMese()
{
    m_statement->rebuild(IdClienteSelezionato);
    IdRigaMese = m_statement->selectedPurchaseId();
}

void ContainerClienti::MenuMese_Change()
{
    RecuperadatidadbElencoMese();
}

void ContainerClienti::MenuAnno_Change()
{
    RecuperadatidadbElencoMese();
}

bool ContainerClienti::ListaMese_CellKeyDown2(int row, int column, const QString &key)
{
    return m_statement->keyDown(row, column, key);
}

void ContainerClienti::ListaMese_Change()
{
    m_statement->selectionChanged();
    IdRigaMese = m_statement->selectedPurchaseId();
}

void ContainerClienti::ListaMese_CellLostFocus(int row, int column)
{
    Q_UNUSED(column);
    ModificaRigaMese(row);
}

void ContainerClienti::ModificaRigaMese(int row)
{
    m_statement->saveRow(row);
}

void ContainerClienti::ListaMese_CellTextChange(int row, int column)
{
    m_statement->textChanged(row, column);
}

QString ContainerClienti::TotaleRiga(const QString &prezzo, const QString &quantita)
{
    return MonthGrid::lineTotal(prezzo, quantita);
}

void ContainerClienti::ListaMese_CellAction(int row, int column)
{
    m_statement->cellAction(row, column);
}

bool ContainerClienti::ListaMese_HeaderPressed(int column)
{
    Q_UNUSED(column);
    return true;
}

void ContainerClienti::BevelButton7_Action()
{
    m_statement->print(10);
}
