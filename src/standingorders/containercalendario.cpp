#include "containercalendario.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "controls/listbase.h"
#include "controls/listfill.h"
#include "controls/pageheading.h"
#include "controls/pagewidgets.h"
#include "controls/useract.h"
#include "core/anchorlayout.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/gesturefailure.h"
#include "core/lingua.h"
#include "core/messages.h"
#include "customers/monthgrid.h"
#include "products/finestraselezionearticolo.h"
#include "effectiveyear.h"
#include "monthfill.h"
#include "monthlisteditor.h"

#include <optional>

namespace {

using A = AnchorLayout;

const int WeekdayVisibleColumns = 5;
const int WeekdayTotalColumn = 4;
const int WeekdayIdColumn = 5;
const int WeekdayProductColumn = 6;
// Code, description, price, quantity and total stand where the month grid has them.
static_assert(WeekdayTotalColumn == MonthGrid::ColTotal);

const char *const BadNumberMessage =
    QT_TRANSLATE_NOOP("Marnu", "The price or quantity entered is not a valid number!");

// Places of a weekday's list and label, by list index (0 = Sunday).
struct WeekdayPlace
{
    QString (*labelText)(const QString &language);
    QPoint list;
    int height;
    QPoint label;
};

const WeekdayPlace WeekdayPlaces[7] = {
    {Lingua::kDomenica, {28, 528}, 46, {307, 528}},
    {Lingua::kLunedi, {28, 276}, 62, {28, 254}},
    {Lingua::kMartedi, {314, 276}, 62, {314, 254}},
    {Lingua::kMercoledi, {28, 365}, 62, {28, 343}},
    {Lingua::kGiovedi, {314, 365}, 62, {314, 343}},
    {Lingua::kVenerdi, {28, 454}, 62, {28, 432}},
    {Lingua::kSabato, {314, 454}, 62, {314, 432}},
};

// A cell's text, or the editor's while the cell is being typed in.
QString liveCell(const ListBase *list, int row, int column)
{
    if (list->editingRow() == row && list->editingColumn() == column && list->ActiveTextControl())
        return list->ActiveTextControl()->text();
    return list->Cell(row, column);
}

} // namespace

ContainerCalendarioListaGiorno::ContainerCalendarioListaGiorno(int index, QWidget *parent)
    : ListBoxModificabili(parent)
    , m_index(index)
{
    // Five columns share a narrow list: a price of a thousand or ten kilos weighed to the gram
    // would show cut short, and a value cut short cannot be read. Price and quantity take the
    // room they need from the description.
    const auto fitAmounts = [this] {
        for (int column : {2, 3})
            setColumnMinimumWidth(column, sizeHintForColumn(column));
    };
    connect(listModel(), &QAbstractItemModel::modelReset, this, fitAmounts);
    connect(listModel(), &QAbstractItemModel::rowsInserted, this, fitAmounts);
    connect(listModel(), &QAbstractItemModel::rowsRemoved, this, fitAmounts);
    connect(listModel(), &QAbstractItemModel::dataChanged, this, fitAmounts);
}

ContainerCalendario::ContainerCalendario(QWidget *parent)
    : QWidget(parent)
    , m_weekEdited(WeekdayIdColumn)
    , m_shownYear(effectiveYear(QString(), 0))
{
    Layout();
    CreateControls();
    Event_Open();
}

ContainerCalendario::~ContainerCalendario()
{
    ListBase::finishEditingIn(this);
}

void ContainerCalendario::Layout()
{
    setObjectName(QStringLiteral("ContainerCalendario"));
    resize(618, 600);
    setFocusPolicy(Qt::NoFocus);
}

void ContainerCalendario::CreateControls()
{
    _CreateControls0();
}

void ContainerCalendario::_CreateControls0()
{
    auto *layout = new AnchorLayout(QSize(618, 600), this);

    m_staticText1 = addPageHeading(this, layout, QStringLiteral("StaticText1"),
                                   Lingua::kCalendarioHead());

    m_elencoClienti = new ListBase(this);
    m_elencoClienti->setObjectName(QStringLiteral("ElencoClienti"));
    m_elencoClienti->setHeadings(Lingua::kClientiTableHead());
    m_elencoClienti->setColumnCount(6);
    m_elencoClienti->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_elencoClienti, QRect(20, 46, 578, 138), A::Left | A::Top | A::Right);

    m_campoRicerca = new QLineEdit(this);
    m_campoRicerca->setObjectName(QStringLiteral("CampoRicerca"));
    layout->addWidget(m_campoRicerca, QRect(20, 188, 472, 22), A::Left | A::Top | A::Right);

    m_bevelButton1 = makePushButton(this, QStringLiteral("BevelButton1"), Lingua::kCercaBottone());
    layout->addWidget(m_bevelButton1, QRect(495, 188, 103, 22), A::Top | A::Right);
    fitCaption(m_bevelButton1);

    m_tabPanel1 = new QTabWidget(this);
    m_tabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    m_tabPanel1->setFocusPolicy(Qt::NoFocus);
    m_tabPanel1->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_tabPanel1->setDocumentMode(false);
    m_tabPanel1->setFont(systemFontOfSize(10));
    m_tabPanel1->addTab(new QWidget, Lingua::kListaSettiamanaHead());
    m_tabPanel1->addTab(new QWidget, Lingua::kImpostazioneMese());
    layout->addWidget(m_tabPanel1, QRect(20, 222, 578, 365), A::AllEdges);

    connect(m_elencoClienti, &ListBase::Change, this, &ContainerCalendario::ElencoClienti_Change);
    m_campoRicerca->installEventFilter(this);
    connect(m_bevelButton1, &QPushButton::clicked, this, &ContainerCalendario::BevelButton1_Action);

    createDefaultWeekTab(layout);
    createMonthTab(layout);

    // The tabs' controls stand on the page itself, in the page's coordinates, above the panel;
    // the panel's tab only decides which of them show.
    connect(m_tabPanel1, &QTabWidget::currentChanged, this, &ContainerCalendario::showTab);
    showTab(m_tabPanel1->currentIndex());

    // The customer list, the search, then the shown tab: Monday .. Saturday, Sunday, then the
    // month list and its two boxes.
    QWidget *previous = m_campoRicerca;
    setTabOrder(m_elencoClienti, m_campoRicerca);
    for (int index : {1, 2, 3, 4, 5, 6, 0}) {
        setTabOrder(previous, m_listaGiorno[index]);
        previous = m_listaGiorno[index];
    }
    setTabOrder(previous, m_listaMese);
    setTabOrder(m_listaMese, m_menuMese);
    setTabOrder(m_menuMese, m_menuAnno);
}

void ContainerCalendario::createDefaultWeekTab(AnchorLayout *layout)
{
    QList<QWidget *> &onTab = m_tabControls[0];
    std::array<QLabel **, 7> labels = {&m_staticText8, &m_staticText2, &m_staticText3,
                                       &m_staticText5, &m_staticText4, &m_staticText7,
                                       &m_staticText6};
    std::array<const char *, 7> labelNames = {"StaticText8", "StaticText2", "StaticText3",
                                              "StaticText5", "StaticText4", "StaticText7",
                                              "StaticText6"};

    const auto makeList = [&](int index) {
        auto *list = new ContainerCalendarioListaGiorno(index, this);
        list->setObjectName(QStringLiteral("ListaGiorno[%1]").arg(index));
        list->setHeadings(Lingua::kProdottiTableHead());
        list->setColumnCount(WeekdayVisibleColumns);
        list->setColumnWidths(QStringLiteral("10%,30%,20%,15%,*"));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFont(systemFontOfSize(10));
        const WeekdayPlace &place = WeekdayPlaces[index];
        layout->addWidget(list, QRect(place.list, QSize(261, place.height)), A::Left | A::Top);
        m_listaGiorno[index] = list;
        onTab.append(list);

        connect(list, &ListBase::Change, this, [this, list] { ListaGiorno_Change(list); });
        list->setCellKeyDown2Handler([this, list](int row, int column, const QString &key) {
            return ListaGiorno_CellKeyDown2(list, row, column, key);
        });
        connect(list, &ListBase::CellTextChange, this,
                [this, list](int row, int column) { ListaGiorno_CellTextChange(list, row, column); });
        connect(list, &ListBase::CellLostFocus, this,
                [this, list](int row, int column) { ListaGiorno_CellLostFocus(list, row, column); });
        connect(list, &ListBase::HeaderPressed, this,
                [this, list](int column) { ListaGiorno_HeaderPressed(list, column); });
    };
    const auto makeDayLabel = [&](int index) {
        const WeekdayPlace &place = WeekdayPlaces[index];
        QLabel *label = makeLabel(this, QString::fromLatin1(labelNames[index]), place.labelText({}));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFont(systemFontOfSize(10));
        layout->addWidget(label, QRect(place.label, QSize(100, 20)), A::Left | A::Top);
        fitCaption(label);
        *labels[index] = label;
        onTab.append(label);
    };

    makeList(1);
    makeDayLabel(1);
    makeList(2);
    makeDayLabel(2);
    makeDayLabel(4);
    makeList(3);
    makeDayLabel(3);
    makeList(4);
    makeDayLabel(6);
    makeDayLabel(5);
    makeList(5);
    makeList(6);
    makeDayLabel(0);
    makeList(0);

    struct DayButton
    {
        const char *name;
        bool plus;
        int index;
        QPushButton *ContainerCalendario::*member;
        void (ContainerCalendario::*handler)();
    };
    using C = ContainerCalendario;
    const DayButton buttons[] = {
        {"BevelButton2", true, 1, &C::m_bevelButton2, &C::BevelButton2_Action},
        {"BottoneEliminaRigaGiorno", false, 1, &C::m_bottoneEliminaRigaGiorno,
         &C::BottoneEliminaRigaGiorno_Action},
        {"BevelButton4", true, 2, &C::m_bevelButton4, &C::BevelButton4_Action},
        {"BevelButton5", true, 3, &C::m_bevelButton5, &C::BevelButton5_Action},
        {"BevelButton6", true, 4, &C::m_bevelButton6, &C::BevelButton6_Action},
        {"BevelButton7", true, 5, &C::m_bevelButton7, &C::BevelButton7_Action},
        {"BevelButton8", true, 6, &C::m_bevelButton8, &C::BevelButton8_Action},
        {"BevelButton9", true, 0, &C::m_bevelButton9, &C::BevelButton9_Action},
        {"BottoneEliminaRigaGiorno1", false, 2, &C::m_bottoneEliminaRigaGiorno1,
         &C::BottoneEliminaRigaGiorno1_Action},
        {"BottoneEliminaRigaGiorno11", false, 3, &C::m_bottoneEliminaRigaGiorno11,
         &C::BottoneEliminaRigaGiorno11_Action},
        {"BottoneEliminaRigaGiorno111", false, 4, &C::m_bottoneEliminaRigaGiorno111,
         &C::BottoneEliminaRigaGiorno111_Action},
        {"BottoneEliminaRigaGiorno1111", false, 5, &C::m_bottoneEliminaRigaGiorno1111,
         &C::BottoneEliminaRigaGiorno1111_Action},
        {"BottoneEliminaRigaGiorno11111", false, 6, &C::m_bottoneEliminaRigaGiorno11111,
         &C::BottoneEliminaRigaGiorno11111_Action},
        {"BottoneEliminaRigaGiorno111111", false, 0, &C::m_bottoneEliminaRigaGiorno111111,
         &C::BottoneEliminaRigaGiorno111111_Action},
    };
    for (const DayButton &b : buttons) {
        QPushButton *button = makePushButton(this, QString::fromLatin1(b.name),
                                             b.plus ? QStringLiteral("+") : QStringLiteral("-"));
        button->setFont(systemFontOfSize(10));
        // The pair of buttons is exactly as high as the list beside it, on its last pixel column.
        const WeekdayPlace &place = WeekdayPlaces[b.index];
        const int height = place.height / 2;
        const QPoint at = place.list + QPoint(260, b.plus ? 0 : height);
        layout->addWidget(button, QRect(at, QSize(13, height)), A::Left | A::Top);
        fitCaption(button);
        this->*b.member = button;
        onTab.append(button);
        connect(button, &QPushButton::clicked, this, b.handler);
    }
}

void ContainerCalendario::createMonthTab(AnchorLayout *layout)
{
    QList<QWidget *> &onTab = m_tabControls[1];

    m_listaMese = new ListBoxModificabili(this);
    m_listaMese->setObjectName(QStringLiteral("ListaMese"));
    MonthGrid::setUpList(m_listaMese);
    m_listaMese->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listaMese->setFont(systemFontOfSize(10));
    layout->addWidget(m_listaMese, QRect(35, 284, 548, 265), A::AllEdges);
    onTab.append(m_listaMese);

    m_menuMese = new QComboBox(this);
    m_menuMese->setObjectName(QStringLiteral("MenuMese"));
    for (int month = 1; month <= 12; ++month)
        m_menuMese->addItem(QString::number(month));
    m_menuMese->setCurrentIndex(0);
    layout->addWidget(m_menuMese, QRect(35, 258, 58, 20), A::Left | A::Top);
    fitCaption(m_menuMese);
    onTab.append(m_menuMese);

    m_menuAnno = new QComboBox(this);
    m_menuAnno->setObjectName(QStringLiteral("MenuAnno"));
    m_menuAnno->setEditable(true);
    // A typed year is read from the box's text; it does not become an item.
    m_menuAnno->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(m_menuAnno, QRect(114, 258, 80, 20), A::Left | A::Top);
    onTab.append(m_menuAnno);

    struct MonthButton
    {
        const char *name;
        QString (*caption)(const QString &language);
        QRect place;
        A::Edges edges;
        QPushButton *ContainerCalendario::*member;
        void (ContainerCalendario::*handler)();
        int tab;
    };
    using C = ContainerCalendario;
    const MonthButton buttons[] = {
        {"BevelButton10", Lingua::kAutoImpostaMese, {35, 555, 186, 22},
         A::Left | A::Right | A::Bottom, &C::m_bevelButton10, &C::BevelButton10_Action, 1},
        {"BevelButton11", Lingua::kAggiungiRiga, {233, 555, 81, 22}, A::Right | A::Bottom,
         &C::m_bevelButton11, &C::BevelButton11_Action, 1},
        {"BevelButton12", Lingua::kEliminaRiga, {326, 555, 81, 22}, A::Right | A::Bottom,
         &C::m_bevelButton12, &C::BevelButton12_Action, 1},
        {"BevelButton13", Lingua::kStampa, {534, 555, 49, 22}, A::Right | A::Bottom,
         &C::m_bevelButton13, &C::BevelButton13_Action, 1},
        // "Repeat for all week" stands on the default-week tab, though it is made here.
        {"BevelButton14", Lingua::kRipetiTuttaSettimana, {105, 259, 184, 15}, A::Left | A::Top,
         &C::m_bevelButton14, &C::BevelButton14_Action, 0},
        {"BevelButton15", Lingua::kOkTutti, {440, 258, 60, 20}, A::Left | A::Top,
         &C::m_bevelButton15, &C::BevelButton15_Action, 1},
        {"BevelButton16", Lingua::kPagatoTutti, {504, 258, 60, 20}, A::Left | A::Top,
         &C::m_bevelButton16, &C::BevelButton16_Action, 1},
        {"BevelButton17", Lingua::kStampaTutti, {455, 555, 67, 22}, A::Right | A::Bottom,
         &C::m_bevelButton17, &C::BevelButton17_Action, 1},
    };
    for (const MonthButton &b : buttons) {
        QPushButton *button = makePushButton(this, QString::fromLatin1(b.name), b.caption({}));
        button->setFont(systemFontOfSize(10));
        layout->addWidget(button, b.place, b.edges);
        fitCaption(button);
        this->*b.member = button;
        m_tabControls[b.tab].append(button);
        connect(button, &QPushButton::clicked, this, b.handler);
    }
    // "Print" and "Print all" stand side by side: one size for both.
    fitCaptionsTogether({m_bevelButton13, m_bevelButton17});
    m_bevelButton10->setToolTip(Lingua::kAutoImpostaMeseHelp());

    connectMonthList();
    connect(m_menuMese, &QComboBox::currentIndexChanged, this, &ContainerCalendario::MenuMese_Change);
    // Typed or chosen, the year's text is the year: the buttons take no focus, so a year typed
    // without Return must already be the one the list shows when one of them is pressed.
    connect(m_menuAnno, &QComboBox::editTextChanged, this, &ContainerCalendario::MenuAnno_Change);
}

void ContainerCalendario::Event_Open()
{
    for (ContainerCalendarioListaGiorno *list : m_listaGiorno)
        list->SettaggioParametri(QString(), QStringLiteral("4"));
    // Only code, description, price and quantity open; the boxes of columns 5 and 6 are the
    // shared grid's, set when the list is made.
    MonthGrid::lockColumns(m_listaMese);
    CancellazioneRigaInCorso = false;
    appoggioSQLite::RiempiMenuAnni(m_menuAnno);
    // The newest year; choosing it reloads the page as any change of year does.
    if (m_menuAnno->count() > 0)
        m_menuAnno->setCurrentIndex(0);
    EseguiRicerca();
}

void ContainerCalendario::showTab(int index)
{
    for (int tab = 0; tab < int(m_tabControls.size()); ++tab) {
        for (QWidget *control : m_tabControls[tab])
            control->setVisible(tab == index);
    }
}

ListBoxModificabili *ContainerCalendario::ListaGiorno(int index) const
{
    if (index < 0 || index >= int(m_listaGiorno.size()))
        return nullptr;
    return m_listaGiorno[index];
}

bool ContainerCalendario::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_campoRicerca && event->type() == QEvent::KeyPress)
        return CampoRicerca_KeyDown(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

bool ContainerCalendario::CampoRicerca_KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    EseguiRicerca();
    return true;
}

void ContainerCalendario::BevelButton1_Action()
{
    EseguiRicerca();
}

void ContainerCalendario::EseguiRicerca()
{
    // "%", "&", a quote and a backslash in the search text match themselves; "_" stays a
    // wildcard.
    const QString pattern = Marnu::containsPattern(m_campoRicerca->text());
    m_searchedPatterns = {pattern, pattern, pattern};
    runSearch();
}

void ContainerCalendario::runSearch()
{
    // NULL columns (a customer saved with an empty form) count as empty text, so that every
    // customer can be found.
    appoggioSQLite::RiempiElenchi(
        QStringLiteral("nome,indirizzo,cap,comune,prov,tel,id"), QStringLiteral("clienti"),
        QStringLiteral("ifnull(nome,'') like ? escape '\\' or ifnull(indirizzo,'') like ? "
                       "escape '\\' or ifnull(comune,'') like ? escape '\\'"),
        m_elencoClienti, m_searchedPatterns);
}

void ContainerCalendario::ElencoClienti_Change()
{
    const int row = m_elencoClienti->ListIndex();
    if (row >= 0 && m_elencoClienti->Selected(row)) {
        // The weekday lists show one customer's rows under that customer's id, or the choice
        // stays as it was: a customer whose rows could not be read is not chosen.
        const QString previous = IdClienteSelezionato;
        IdClienteSelezionato = m_elencoClienti->Cell(row, m_elencoClienti->ColumnCount());
        const std::optional<bool> stored = appoggioSQLite::isStored(
            QStringLiteral("clienti"), Marnu::idFromText(IdClienteSelezionato).value_or(0));
        if (stored != true || !loadDefaultWeek()) {
            IdClienteSelezionato = previous;
            const QSignalBlocker blocker(m_elencoClienti);
            if (stored == false) {
                // Deleted by another program: he leaves the list, as on the customers page.
                const QString goneText = appoggioSQLite::recordGoneText(QStringLiteral("clienti"));
                Messages::show(goneText);
                runSearch();
            }
            m_elencoClienti->setListIndex(appoggioSQLite::rowOfId(m_elencoClienti, previous));
            return;
        }
        loadMonth();
    } else {
        // The tabs keep showing the former customer until another is chosen.
        IdClienteSelezionato.clear();
    }
}

void ContainerCalendario::reloadWhenShown()
{
    // Cells still open are written as any reload writes them, before anything is read.
    ListBase::finishEditingIn(this);
    appoggioSQLite::refreshYearItems(m_menuAnno);
    // The rows chosen in the weekday lists and the month list, chosen again once read.
    std::array<std::optional<qint64>, 7> weekdayRows;
    for (int index = 0; index < int(weekdayRows.size()); ++index) {
        const ListBase *list = m_listaGiorno[index];
        const int row = list->ListIndex();
        if (list->Selected(row))
            weekdayRows[index] = Marnu::idFromText(list->Cell(row, WeekdayIdColumn));
    }
    const QString chosenWeekdayRow = IdRigaGiorno;
    const int chosenWeekday = NumeroGiorno;
    const QString chosenMonthRow = IdRigaMese;
    {
        // The search the user ran last, not a text typed and never searched. The refill drops
        // the selection; a customer the list no longer shows, or the file no longer holds, is
        // chosen no more, so that nothing is done for him.
        const QSignalBlocker blocker(m_elencoClienti);
        runSearch();
        if (!appoggioSQLite::selectStoredRowAgain(m_elencoClienti, QStringLiteral("clienti"),
                                                  IdClienteSelezionato))
            IdClienteSelezionato.clear();
    }
    Recuperadatidadb();

    for (int index = 0; index < int(weekdayRows.size()); ++index) {
        int row = -1;
        if (weekdayRows[index] && findWeekdayRow(index, *weekdayRows[index], &row)) {
            const QSignalBlocker blocker(m_listaGiorno[index]);
            m_listaGiorno[index]->setListIndex(row);
        }
    }
    // The page's chosen weekday row is the one it was, while it is listed.
    ListBoxModificabili *chosenList = ListaGiorno(chosenWeekday - 1);
    const std::optional<qint64> weekdayRowId = Marnu::idFromText(chosenWeekdayRow);
    int row = -1;
    if (chosenList && weekdayRowId && findWeekdayRow(chosenWeekday - 1, *weekdayRowId, &row)) {
        ListaGiorno_Change(chosenList);
    } else {
        IdRigaGiorno.clear();
        NumeroGiorno = 0;
    }
    m_monthEditor->selectPurchase(chosenMonthRow);
    IdRigaMese = m_monthEditor->selectedPurchaseId();
}

void ContainerCalendario::Recuperadatidadb()
{
    loadDefaultWeek();
    loadMonth();
}

void ContainerCalendario::loadMonth()
{
    // What is being typed belongs to a row about to go: it is saved first, not lost.
    m_listaMese->finishEditing();
    const int shown = m_shownYear;
    m_shownYear = effectiveYear(m_menuAnno->currentText(), m_shownYear);
    // A month the file could not give leaves the list, and the menus, on the month shown.
    if (!m_monthEditor->showMonth(IdClienteSelezionato, shownYear(), shownMonth())
        && GestureFailure::met())
        m_shownYear = shown;
}

bool ContainerCalendario::loadDefaultWeek()
{
    const std::optional<qint64> customer = Marnu::idFromText(IdClienteSelezionato);
    if (!customer) {
        for (ListBase *list : m_listaGiorno)
            list->DeleteAllRows();
        return true;
    }
    // Every weekday is read before any list changes: the seven lists show one customer's rows.
    std::array<std::optional<QSqlQuery>, 7> weekdays;
    for (int giornosett = 1; giornosett <= 7; ++giornosett) {
        std::optional<QSqlQuery> &rows = weekdays[giornosett - 1];
        rows = appoggioSQLite::select(
            appoggioSQLite::selectStatement(
                QStringLiteral("codice,descrizione,prezzo,quantita,totale,id,idprodotto"),
                QStringLiteral("giornisettimana"), QStringLiteral("idcliente=? and giornosett=?")),
            {*customer, giornosett});
        if (!rows)
            return false;
    }
    for (int index = 0; index < int(weekdays.size()); ++index) {
        if (weekdays[index]->next())
            appoggioSQLite::popolalista(*weekdays[index], m_listaGiorno[index]);
        else
            m_listaGiorno[index]->DeleteAllRows();
    }
    return true;
}

QString ContainerCalendario::TotaleRiga(const QString &prezzo, const QString &quantita) const
{
    return MonthGrid::lineTotal(prezzo, quantita);
}

void ContainerCalendario::ListaGiorno_Change(ListBoxModificabili *list)
{
    const int row = list->ListIndex();
    if (row >= 0 && list->Selected(row)) {
        IdRigaGiorno = list->Cell(row, WeekdayIdColumn);
        NumeroGiorno = static_cast<ContainerCalendarioListaGiorno *>(list)->index() + 1;
    } else {
        IdRigaGiorno.clear();
        NumeroGiorno = 0;
    }
}

bool ContainerCalendario::ListaGiorno_CellKeyDown2(ListBoxModificabili *list, int row,
                                                   int column, const QString &key)
{
    const bool enter = key == QString(QChar(13)) || key == QString(QChar(3));
    if (!enter || (column != 0 && column != 1))
        return false;
    // The code cell searches by code, the description cell by its own text.
    openArticlePicker(list, row, column, liveCell(list, row, column));
    return true;
}

void ContainerCalendario::openArticlePicker(ListBoxModificabili *list, int row, int column,
                                            const QString &text)
{
    const int index = static_cast<ContainerCalendarioListaGiorno *>(list)->index();
    const qint64 rowId = Marnu::idFromText(list->Cell(row, WeekdayIdColumn)).value_or(0);
    // What was typed is saved before the picker can write into the row.
    list->finishEditing();
    FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance();
    picker->Show();
    const ArticleTarget target{this, ArticleOrigin::WeekdayRow, rowId};
    if (column == 0)
        picker->RicercaCodice(text, 1, index, target);
    else
        picker->RicercaDescrizione(text, 1, index, target);
}

void ContainerCalendario::ListaGiorno_CellTextChange(ListBoxModificabili *list, int row,
                                                     int column)
{
    m_weekEdited.mark(list, row, column);
    list->setCell(row, WeekdayTotalColumn,
                  TotaleRiga(liveCell(list, row, 2), liveCell(list, row, 3)));
}

void ContainerCalendario::ListaGiorno_CellLostFocus(ListBoxModificabili *list, int row,
                                                    int column)
{
    Q_UNUSED(column);
    if (row < 0 || row >= list->ListCount())
        return;
    if (const std::optional<MonthGrid::TypedRow> typed = m_weekEdited.take(list, row))
        ModificaRigaSettimana(static_cast<ContainerCalendarioListaGiorno *>(list)->index(), row,
                              *typed);
}

bool ContainerCalendario::ListaGiorno_HeaderPressed(ListBoxModificabili *list, int column)
{
    Q_UNUSED(list);
    Q_UNUSED(column);
    return true;
}

bool ContainerCalendario::ModificaRigaSettimana(int index, int row,
                                               const MonthGrid::TypedRow &typed)
{
    if (CancellazioneRigaInCorso)
        return false;
    ListBoxModificabili *list = ListaGiorno(index);
    if (!list || row < 0 || row >= list->ListCount())
        return false;
    // The row's own id names its record, whichever row is selected.
    const std::optional<qint64> id = Marnu::idFromText(list->Cell(row, WeekdayIdColumn));
    if (!id)
        return false;

    // Written or not, the row then shows what is stored: the next save would read it.
    const MonthGrid::LineStore store{QStringLiteral("giornisettimana"), WeekdayIdColumn,
                                     WeekdayProductColumn, MonthGrid::EmptyProduct::Kept,
                                     QCoreApplication::translate("Marnu", BadNumberMessage)};
    const MonthGrid::SaveResult result = MonthGrid::saveLine(list, row, typed, store);
    // A row deleted meanwhile leaves its list; a customer deleted meanwhile leaves the page.
    if (result == MonthGrid::SaveResult::Failed && appoggioSQLite::recordWasGone()) {
        if (appoggioSQLite::recordWasGone(QStringLiteral("clienti")))
            reloadWhenShown();
        else
            loadDefaultWeek();
    }
    return result == MonthGrid::SaveResult::Saved;
}

void ContainerCalendario::NuovaRigaSettimana(int index)
{
    ListBoxModificabili *list = ListaGiorno(index);
    const std::optional<qint64> customer = Marnu::idFromText(IdClienteSelezionato);
    if (!list || !customer) {
        Messages::beep();
        return;
    }
    commitOpenEditors();
    appoggioSQLite::DatabaseRecord record;
    record.setColumn(QStringLiteral("idcliente"), *customer);
    record.setColumn(QStringLiteral("giornosett"), index + 1);
    record.setColumn(QStringLiteral("descrizione"), Lingua::kNuovaRiga());
    // The file gives the id, one no row of it ever held. No row for a customer deleted
    // meanwhile, and he leaves the page.
    const std::optional<qint64> newId = appoggioSQLite::insertRecord(
        QStringLiteral("giornisettimana"), record, {QStringLiteral("clienti"), *customer});
    if (!newId) {
        if (appoggioSQLite::recordWasGone())
            reloadWhenShown();
        return;
    }

    QStringList cells(WeekdayProductColumn + 1);
    cells[1] = Lingua::kNuovaRiga();
    cells[WeekdayIdColumn] = QString::number(*newId);
    const int row = list->AddRow(cells);
    // Selected first, so the page's chosen row is the new one while its code cell is open.
    list->setListIndex(row);
    list->SelezionaUltimaRIgaInserita(row, 0);
}

void ContainerCalendario::CancellaRigaSettimana(int index)
{
    // The row this weekday's list shows selected, never one chosen last in another list: a
    // standing order the user did not point at is not lost.
    const ListBoxModificabili *list = ListaGiorno(index);
    const int row = list ? list->ListIndex() : -1;
    const std::optional<qint64> id = list && list->Selected(row)
        ? Marnu::idFromText(list->Cell(row, WeekdayIdColumn))
        : std::nullopt;
    if (!id) {
        Messages::beep();
        CancellazioneRigaInCorso = false;
        return;
    }
    commitOpenEditors();
    CancellazioneRigaInCorso = true;
    appoggioSQLite::execute(QStringLiteral("delete from giornisettimana where id=?"), {*id});
    Recuperadatidadb();
    CancellazioneRigaInCorso = false;
}

void ContainerCalendario::commitOpenEditors()
{
    for (ContainerCalendarioListaGiorno *list : m_listaGiorno)
        list->finishEditing();
}

void ContainerCalendario::BevelButton14_Action()
{
    const std::optional<qint64> customer = Marnu::idFromText(IdClienteSelezionato);
    if (!customer)
        return;
    commitOpenEditors();
    if (!copyMondayToTheWeek(*customer)) {
        // A customer deleted meanwhile leaves the page.
        if (appoggioSQLite::recordWasGone()) {
            Messages::show(appoggioSQLite::lastErrorText());
            reloadWhenShown();
            return;
        }
        // The file could not be used: what it says of a read or a write alone does not tell.
        const QString text = appoggioSQLite::lastErrorText();
        UserAct::tellFailure(GestureFailure::met()
                                 ? QCoreApplication::translate("Marnu", "Nothing was copied. %1")
                                       .arg(text)
                                 : text);
    }
    Recuperadatidadb();
}

bool ContainerCalendario::copyMondayToTheWeek(qint64 customer)
{
    // The Monday is read for the copy: a Monday that cannot be read is a copy not made.
    const GestureFailure::Change change;
    auto monday = appoggioSQLite::select(
        QStringLiteral("select idprodotto,codice,descrizione,prezzo,quantita "
                       "from giornisettimana where idcliente=? and giornosett=2"),
        {customer}, appoggioSQLite::Report::Quiet);
    if (!monday)
        return false;
    QList<QVariantList> rows;
    while (monday->next()) {
        const double prezzo = Marnu::storedAmountOrZero(monday->value(3));
        const double quantita = Marnu::storedAmountOrZero(monday->value(4));
        // The copy's total is worked out, not the fraction of a cent an older version kept.
        rows.append({monday->value(0).toLongLong(), MonthFill::fieldText(monday->value(1)),
                     MonthFill::fieldText(monday->value(2)), prezzo, quantita,
                     Marnu::lineTotal(prezzo, quantita)});
    }
    monday->finish();
    // Tuesday to Saturday get every copy or none; Sunday is never written.
    appoggioSQLite::Transaction transaction;
    if (!transaction.isActive())
        return false;
    for (int giornosett = 3; giornosett <= 7; ++giornosett) {
        for (const QVariantList &row : std::as_const(rows)) {
            appoggioSQLite::DatabaseRecord copy;
            copy.setColumn(QStringLiteral("idcliente"), customer);
            copy.setColumn(QStringLiteral("idprodotto"), row.at(0));
            copy.setColumn(QStringLiteral("giornosett"), giornosett);
            copy.setColumn(QStringLiteral("codice"), row.at(1));
            copy.setColumn(QStringLiteral("descrizione"), row.at(2));
            copy.setColumn(QStringLiteral("prezzo"), row.at(3));
            copy.setColumn(QStringLiteral("quantita"), row.at(4));
            copy.setColumn(QStringLiteral("totale"), row.at(5));
            if (!appoggioSQLite::insertRecord(QStringLiteral("giornisettimana"), copy,
                                              {QStringLiteral("clienti"), customer},
                                              appoggioSQLite::Report::Quiet))
                return false;
        }
    }
    return transaction.commit(appoggioSQLite::Report::Quiet);
}

bool ContainerCalendario::findWeekdayRow(int listIndex, qint64 rowId, int *row) const
{
    const ListBoxModificabili *list = ListaGiorno(listIndex);
    if (!list || rowId <= 0)
        return false;
    const QString idText = QString::number(rowId);
    for (int r = 0; r < list->ListCount(); ++r) {
        if (list->Cell(r, WeekdayIdColumn) == idText) {
            *row = r;
            return true;
        }
    }
    return false;
}

ArticlePlacement ContainerCalendario::receiveArticle(const ArticleTarget &target, int listIndex,
                                                     const ChosenArticle &article)
{
    if (target.origin != ArticleOrigin::WeekdayRow)
        return ArticlePlacement::NotWritten;
    // A list not on screen may show what the file no longer holds: the page is read again as
    // when it is shown, and no cell opens in it. A cell still being typed in is saved before
    // the row is written.
    ListBoxModificabili *list = ListaGiorno(listIndex);
    const bool onScreen = list && list->isVisible();
    if (onScreen)
        commitOpenEditors();
    else
        reloadWhenShown();
    int row = -1;
    if (!findWeekdayRow(listIndex, target.rowId, &row))
        return ArticlePlacement::RowNotListed;
    list->setListIndex(row);
    const QStringList shownBefore = list->rowCells(row);
    list->setCell(row, 0, article.codice);
    list->setCell(row, 1, article.descrizione);
    const QString price = MonthGrid::storedPriceText(article.idProdotto, article.prezzo);
    list->setCell(row, 2, price);
    list->setCell(row, WeekdayProductColumn, article.idProdotto);
    list->setCell(row, 3, QStringLiteral("1"));
    list->setCell(row, WeekdayTotalColumn, TotaleRiga(price, QStringLiteral("1")));
    m_weekEdited.take(list, row);
    const bool written = ModificaRigaSettimana(
        listIndex, row, {{0, 1, 2, 3, WeekdayProductColumn}, shownBefore});
    // A row deleted meanwhile has left the list; the failed write has said so.
    if (!findWeekdayRow(listIndex, target.rowId, &row))
        return ArticlePlacement::NotWritten;
    // Typing replaces the quantity at once.
    if (onScreen)
        list->openWithTextSelected(row, 3);
    return written ? ArticlePlacement::Written : ArticlePlacement::NotWritten;
}

void ContainerCalendario::BevelButton2_Action() { NuovaRigaSettimana(1); }
void ContainerCalendario::BevelButton4_Action() { NuovaRigaSettimana(2); }
void ContainerCalendario::BevelButton5_Action() { NuovaRigaSettimana(3); }
void ContainerCalendario::BevelButton6_Action() { NuovaRigaSettimana(4); }
void ContainerCalendario::BevelButton7_Action() { NuovaRigaSettimana(5); }
void ContainerCalendario::BevelButton8_Action() { NuovaRigaSettimana(6); }
void ContainerCalendario::BevelButton9_Action() { NuovaRigaSettimana(0); }

void ContainerCalendario::BottoneEliminaRigaGiorno_Action() { CancellaRigaSettimana(1); }
void ContainerCalendario::BottoneEliminaRigaGiorno1_Action() { CancellaRigaSettimana(2); }
void ContainerCalendario::BottoneEliminaRigaGiorno11_Action() { CancellaRigaSettimana(3); }
void ContainerCalendario::BottoneEliminaRigaGiorno111_Action() { CancellaRigaSettimana(4); }
void ContainerCalendario::BottoneEliminaRigaGiorno1111_Action() { CancellaRigaSettimana(5); }
void ContainerCalendario::BottoneEliminaRigaGiorno11111_Action() { CancellaRigaSettimana(6); }
void ContainerCalendario::BottoneEliminaRigaGiorno111111_Action() { CancellaRigaSettimana(0); }

void ContainerCalendario::MenuMese_Change()
{
    if (m_monthEditor->keepShownMonth())
        return;
    Recuperadatidadb();
}

void ContainerCalendario::MenuAnno_Change()
{
    // A text that names no year yet (a year half typed) leaves the page on the year it shows.
    if (!MonthGrid::yearFromText(m_menuAnno->currentText()))
        return;
    if (m_monthEditor->keepShownMonth())
        return;
    Recuperadatidadb();
}
