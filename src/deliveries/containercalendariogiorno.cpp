#include "containercalendariogiorno.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlQuery>

#include "controls/listfill.h"
#include "controls/pageheading.h"
#include "controls/pagewidgets.h"
#include "core/anchorlayout.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/gesturefailure.h"
#include "core/lingua.h"
#include "core/messages.h"
#include "customers/monthgrid.h"
#include "printing/listboxprinter.h"

#include <algorithm>
#include <optional>

// The line total and the stored row are the month grid's code, which finds code, description,
// price, quantity and total here too.
static_assert(int(ContainerCalendarioGiorno::ColCodice) == int(MonthGrid::ColCode)
              && int(ContainerCalendarioGiorno::ColDescrizione) == int(MonthGrid::ColDescription)
              && int(ContainerCalendarioGiorno::ColPrezzo) == int(MonthGrid::ColPrice)
              && int(ContainerCalendarioGiorno::ColQuantita) == int(MonthGrid::ColQuantity)
              && int(ContainerCalendarioGiorno::ColTotale) == int(MonthGrid::ColTotal));

namespace {

const char *const InvalidNumberMessage =
    QT_TRANSLATE_NOOP("Marnu", "The value entered is not a valid number!");
const char *const DashText = "-------";

// The group box's children are placed in page points like every other control.
const QPoint GroupOrigin(20, 45);
// Between the label settings' captions and their menus.
const int CaptionToMenu = 8;
// The most a caption beside a label setting takes: a longer one is drawn smaller.
const int CaptionWidth = 70;

// The calendar's "Geneva" at 10 px, or the system font where the machine has no Geneva.
QFont genevaFont(bool bold = false)
{
    QFont font = systemFontOfSize(10, bold);
    font.setFamilies({QStringLiteral("Geneva"), font.family()});
    return font;
}

void placeInGroup(QWidget *control, const QRect &pageRect)
{
    control->setGeometry(pageRect.translated(-GroupOrigin));
}

// The lines of a localised text that makes a menu's rows.
QStringList menuRows(const QString &text)
{
    return text.split(QLatin1Char('\r'));
}

QComboBox *makePopup(QWidget *parent, const QString &name, const QStringList &rows)
{
    auto *popup = new QComboBox(parent);
    popup->setObjectName(name);
    popup->addItems(rows);
    return popup;
}

// The label layouts' radio buttons share the page, so exactly one of them is on.
QRadioButton *makeRadio(QWidget *page, const QString &name, const QString &caption)
{
    auto *radio = new QRadioButton(caption, page);
    radio->setObjectName(name);
    radio->setFont(systemFontOfSize(10));
    return radio;
}

// A customer's heading and the closing rows: no cell of them opens for editing.
QHash<int, ListModel::CellStyle> readOnlyCells()
{
    QHash<int, ListModel::CellStyle> cells;
    for (int column = ContainerCalendarioGiorno::ColCodice;
         column <= ContainerCalendarioGiorno::ColConsegnato; ++column)
        cells[column].readOnly = true;
    return cells;
}

} // namespace

ContainerCalendarioGiorno::ContainerCalendarioGiorno(QWidget *parent)
    : QWidget(parent)
{
    Layout();
    CreateControls();
    Event_Open();
}

ContainerCalendarioGiorno::~ContainerCalendarioGiorno()
{
    ListBase::finishEditingIn(this);
}

void ContainerCalendarioGiorno::Layout()
{
    setObjectName(QStringLiteral("ContainerCalendarioGiorno"));
    resize(618, 600);
    setFocusPolicy(Qt::NoFocus);
}

void ContainerCalendarioGiorno::CreateControls()
{
    _CreateControls0();
}

void ContainerCalendarioGiorno::_CreateControls0()
{
    using A = AnchorLayout;
    auto *layout = new AnchorLayout(QSize(618, 600), this);

    m_titolo = addPageHeading(this, layout, QStringLiteral("Titolo"),
                              Lingua::kCalendarioGiornoHead());

    m_groupBox1 = new QGroupBox(Lingua::kSelezionaData(), this);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(m_groupBox1, QRect(GroupOrigin, QSize(208, 224)), A::Left | A::Top);

    for (int i = 0; i < DayButtonCount; ++i) {
        QPushButton *day = makePushButton(m_groupBox1, QStringLiteral("BevelButton1[%1]").arg(i),
                                          QStringLiteral("1"));
        day->setProperty("Index", i);
        day->setFont(genevaFont());
        placeInGroup(day, QRect(30 + 27 * (i % 7), 123 + 19 * (i / 7), 24, 18));
        m_bevelButton1.append(day);
    }

    m_pushButton1 = makePushButton(m_groupBox1, QStringLiteral("PushButton1"), QStringLiteral(">"));
    m_pushButton1->setFont(systemFontOfSize(10));
    placeInGroup(m_pushButton1, QRect(190, 242, 26, 16));

    m_pushButton2 = makePushButton(m_groupBox1, QStringLiteral("PushButton2"), QStringLiteral("<"));
    m_pushButton2->setFont(systemFontOfSize(10));
    placeInGroup(m_pushButton2, QRect(30, 242, 26, 16));

    m_pushButton3 = makePushButton(m_groupBox1, QStringLiteral("PushButton3"), Lingua::kOggi());
    m_pushButton3->setFont(genevaFont());
    placeInGroup(m_pushButton3, QRect(84, 242, 78, 16));

    // Fixed Italian initials, Sunday first; the weekend in red.
    const QString letters[WeekdayCount] = {
        QStringLiteral("D"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("M"),
        QStringLiteral("G"), QStringLiteral("V"), QStringLiteral("S")};
    const QColor weekend(255, 0, 2);
    const QColor weekday(71, 80, 255);
    for (int i = 0; i < WeekdayCount; ++i) {
        QLabel *heading =
            makeLabel(m_groupBox1, QStringLiteral("StaticText1[%1]").arg(i), letters[i]);
        heading->setProperty("Index", i);
        heading->setFont(genevaFont(true));
        heading->setAlignment(Qt::AlignCenter);
        QPalette palette = heading->palette();
        palette.setColor(QPalette::WindowText, i == 0 || i == 6 ? weekend : weekday);
        heading->setPalette(palette);
        placeInGroup(heading, QRect(30 + 27 * i, 103, 24, 16));
        m_staticText1.append(heading);
    }

    m_popupMonth = makePopup(m_groupBox1, QStringLiteral("PopupMonth"),
                             menuRows(Lingua::kElencoMesi()));
    m_popupMonth->setFont(genevaFont());
    m_popupMonth->setCurrentIndex(0);
    placeInGroup(m_popupMonth, QRect(31, 75, 90, 16));

    m_popupYear = makePopup(m_groupBox1, QStringLiteral("PopupYear"), {});
    m_popupYear->setFont(genevaFont());
    placeInGroup(m_popupYear, QRect(129, 75, 79, 16));

    m_listaGiorno = new ListBoxModificabili(this);
    m_listaGiorno->setObjectName(QStringLiteral("ListaGiorno"));
    m_listaGiorno->setFont(systemFontOfSize(10));
    m_listaGiorno->setColumnCount(6);
    m_listaGiorno->setColumnWidths(QStringLiteral("10%,30%,20%,15%,*,5%"));
    m_listaGiorno->setHeadings(Lingua::kProdottiTableHead());
    m_listaGiorno->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listaGiorno->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_listaGiorno, QRect(20, 281, 578, 273), A::AllEdges);

    m_dataSelezionata = makeLabel(this, QStringLiteral("DataSelezionata"), QString());
    layout->addWidget(m_dataSelezionata, QRect(242, 249, 356, 20), A::Left | A::Top);

    m_canvasAnteprima = makeLabel(this, QStringLiteral("CanvasAnteprima"), QString());
    m_canvasAnteprima->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_canvasAnteprima->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_canvasAnteprima, QRect(292, 138, 252, 102), A::Left | A::Top);

    m_bevelButton2 = makePushButton(this, QStringLiteral("BevelButton2"), Lingua::kStampa());
    layout->addWidget(m_bevelButton2, QRect(494, 37, 106, 22), A::Top | A::Right);

    // The label options are the longest rows of the page ("One label per product with all
    // products"): their menu takes the whole width of the menus below, its caption above it.
    m_staticText2 = makeLabel(this, QStringLiteral("StaticText2"), Lingua::kEtichette());
    layout->addWidget(m_staticText2, QRect(242, 35, 240, 17), A::Left | A::Top);

    m_impostazioneEtichetta = makePopup(this, QStringLiteral("ImpostazioneEtichetta"),
                                        menuRows(Lingua::kOpzioniStampaEtichetta()));
    m_impostazioneEtichetta->setCurrentIndex(0);
    layout->addWidget(m_impostazioneEtichetta, QRect(242, 53, 240, 20), A::Left | A::Top);

    // The zone and the label style: captions as narrow as they read, their menus the room left.
    m_staticText3 = makeLabel(this, QStringLiteral("StaticText3"), Lingua::kZona());
    m_staticText4 = makeLabel(this, QStringLiteral("StaticText4"), Lingua::kStileEtichetta());
    const int captionWidth = std::min(CaptionWidth, std::max(m_staticText3->sizeHint().width(),
                                                             m_staticText4->sizeHint().width()));
    const int menuLeft = 242 + captionWidth + CaptionToMenu;
    layout->addWidget(m_staticText3, QRect(242, 79, captionWidth, 20), A::Left | A::Top);
    layout->addWidget(m_staticText4, QRect(242, 106, captionWidth, 20), A::Left | A::Top);

    m_zona = makePopup(this, QStringLiteral("Zona"), {});
    layout->addWidget(m_zona, QRect(menuLeft, 79, 482 - menuLeft, 20), A::Left | A::Top);

    m_stileEtichetta = makePopup(this, QStringLiteral("StileEtichetta"),
                                 menuRows(Lingua::kStileEtichettaElenco()));
    m_stileEtichetta->setCurrentIndex(0);
    layout->addWidget(m_stileEtichetta, QRect(menuLeft, 106, 482 - menuLeft, 20),
                      A::Left | A::Top);

    m_radioDymo = makeRadio(this, QStringLiteral("RadioDymo"), QStringLiteral("Dymo 99012"));
    m_radioDymo->setChecked(true);
    layout->addWidget(m_radioDymo, QRect(494, 65, 106, 20), A::Left | A::Top);

    // The sheet layouts' captions are longer than the form's width for them: they take the free
    // room up to the page's edge.
    m_radioA4 = makeRadio(this, QStringLiteral("RadioA4"), Lingua::kEtichetteA4());
    layout->addWidget(m_radioA4, QRect(494, 88, 124, 25), A::Left | A::Top);

    m_bevelButton3 = makePushButton(this, QStringLiteral("BevelButton3"), Lingua::kStampaLista());
    layout->addWidget(m_bevelButton3, QRect(492, 558, 106, 22), A::Right | A::Bottom);

    m_radioA5 = makeRadio(this, QStringLiteral("RadioA5"), Lingua::kEtichetteA4NEW());
    layout->addWidget(m_radioA5, QRect(494, 110, 124, 25), A::Left | A::Top);

    // The zones are the user's own texts.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_pushButton1, m_pushButton2, m_pushButton3, m_popupMonth, m_bevelButton2,
             m_staticText2, m_radioDymo, m_radioA4, m_bevelButton3, m_radioA5})
        fitCaption(control);
    for (QWidget *control : m_staticText1)
        fitCaption(control);
    fitCaptionsTogether({m_staticText3, m_staticText4});
    // Every row of the label settings shows whole, closed and open.
    for (QComboBox *menu : {m_impostazioneEtichetta, m_stileEtichetta}) {
        fitCaption(menu);
        fitRowsApart(menu);
        menu->view()->setMinimumWidth(menu->view()->sizeHintForColumn(0)
                                      + 2 * menu->view()->frameWidth());
    }

    for (QLabel *text : {m_dataSelezionata, m_staticText2, m_staticText3, m_staticText4})
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The arrows and Today, the calendar's menus, the list, then the label settings as they
    // stand.
    for (QPushButton *button : {m_pushButton1, m_pushButton2, m_pushButton3})
        button->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_pushButton1, m_pushButton2);
    setTabOrder(m_pushButton2, m_pushButton3);
    setTabOrder(m_pushButton3, m_popupMonth);
    setTabOrder(m_popupMonth, m_popupYear);
    setTabOrder(m_popupYear, m_listaGiorno);
    setTabOrder(m_listaGiorno, m_impostazioneEtichetta);
    setTabOrder(m_impostazioneEtichetta, m_zona);
    setTabOrder(m_zona, m_stileEtichetta);
    setTabOrder(m_stileEtichetta, m_radioDymo);
    setTabOrder(m_radioDymo, m_radioA4);
    setTabOrder(m_radioA4, m_radioA5);

    for (QPushButton *day : std::as_const(m_bevelButton1))
        connect(day, &QPushButton::clicked, this, [this, day] { BevelButton1_Action(day); });
    connect(m_pushButton1, &QPushButton::clicked, this,
            &ContainerCalendarioGiorno::PushButton1_Action);
    connect(m_pushButton2, &QPushButton::clicked, this,
            &ContainerCalendarioGiorno::PushButton2_Action);
    connect(m_pushButton3, &QPushButton::clicked, this,
            &ContainerCalendarioGiorno::PushButton3_Action);
    connect(m_popupMonth, &QComboBox::currentIndexChanged, this,
            &ContainerCalendarioGiorno::PopupMonth_Change);
    connect(m_popupYear, &QComboBox::currentIndexChanged, this,
            &ContainerCalendarioGiorno::PopupYear_Change);
    connect(m_listaGiorno, &ListBase::Change, this, &ContainerCalendarioGiorno::ListaGiorno_Change);
    connect(m_listaGiorno, &ListBase::CellAction, this,
            &ContainerCalendarioGiorno::ListaGiorno_CellAction);
    m_listaGiorno->setCellKeyDown2Handler([this](int row, int column, const QString &key) {
        return ListaGiorno_CellKeyDown2(row, column, key);
    });
    connect(m_listaGiorno, &ListBase::CellLostFocus, this,
            &ContainerCalendarioGiorno::ListaGiorno_CellLostFocus);
    connect(m_listaGiorno, &ListBase::CellTextChange, this,
            &ContainerCalendarioGiorno::ListaGiorno_CellTextChange);
    connect(m_listaGiorno, &ListBase::HeaderPressed, this,
            &ContainerCalendarioGiorno::ListaGiorno_HeaderPressed);
    connect(m_bevelButton2, &QPushButton::clicked, this,
            &ContainerCalendarioGiorno::BevelButton2_Action);
    connect(m_impostazioneEtichetta, &QComboBox::currentIndexChanged, this,
            &ContainerCalendarioGiorno::ImpostazioneEtichetta_Change);
    connect(m_zona, &QComboBox::currentIndexChanged, this, &ContainerCalendarioGiorno::Zona_Change);
    connect(m_stileEtichetta, &QComboBox::currentIndexChanged, this,
            &ContainerCalendarioGiorno::StileEtichetta_Change);
    connect(m_bevelButton3, &QPushButton::clicked, this,
            &ContainerCalendarioGiorno::BevelButton3_Action);
}

void ContainerCalendarioGiorno::Event_Open()
{
    m_listaGiorno->SettaggioParametri(QString(), QStringLiteral("4,5"));
    m_listaGiorno->setColumnType(ColConsegnato, ListModel::TypeCheckbox);
    {
        const QSignalBlocker blocker(m_popupYear);
        m_popupYear->clear();
        for (int year = FirstYear; year <= LastYear; ++year)
            m_popupYear->addItem(QString::number(year));
        m_popupYear->setCurrentIndex(-1);
    }
    fitCaption(m_popupYear);
    chooseToday();
    // Choosing "Select all" builds the day's list, whether or not the zones could be read: a
    // list built before it would be thrown away unseen, and it is the page's largest.
    RigeneraMenuZona();
    AzzeraAnteprima();
}

void ContainerCalendarioGiorno::chooseToday()
{
    whichDate = QDate::currentDate();
    m_chosenDay = whichDate.day();
    updateMonthGrid();
}

void ContainerCalendarioGiorno::showToday()
{
    chooseToday();
    RigeneraElencoGiorno();
}

void ContainerCalendarioGiorno::updateMonthGrid()
{
    const QDate first(whichDate.year(), whichDate.month(), 1);
    {
        // whichDate is already on the month shown: the menus only follow it.
        const QSignalBlocker monthBlocker(m_popupMonth);
        const QSignalBlocker yearBlocker(m_popupYear);
        m_popupMonth->setCurrentIndex(first.month() - 1);
        const int yearRow = first.year() - FirstYear;
        m_popupYear->setCurrentIndex(yearRow >= 0 && yearRow < m_popupYear->count() ? yearRow : -1);
    }
    const int days = first.daysInMonth();
    const int w = Marnu::weekdayNumber(first);
    for (int i = 0; i < DayButtonCount; ++i) {
        const int d = i - w + 2;
        QPushButton *day = m_bevelButton1.at(i);
        if (d >= 1 && d <= days) {
            day->setText(QString::number(d));
            fitCaption(day);
            day->setVisible(true);
        } else {
            day->setVisible(false);
        }
    }
}

void ContainerCalendarioGiorno::moveToMonth(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    whichDate = QDate(year, month, qMin(m_chosenDay, first.daysInMonth()));
    updateMonthGrid();
}

void ContainerCalendarioGiorno::BevelButton1_Action(QPushButton *button)
{
    const QDate day(whichDate.year(), whichDate.month(), int(Marnu::leadingNumber(button->text())));
    if (!day.isValid())
        return;
    whichDate = day;
    m_chosenDay = day.day();
    RigeneraElencoGiorno();
}

void ContainerCalendarioGiorno::PushButton1_Action()
{
    const int month = m_popupMonth->currentIndex() + 1;
    const int yearRow = m_popupYear->currentIndex();
    if (month == 12) {
        // A year outside the menu has no next row to go to.
        if (yearRow >= 0 && yearRow < m_popupYear->count() - 1) {
            m_popupYear->setCurrentIndex(yearRow + 1);
            m_popupMonth->setCurrentIndex(0);
        }
    } else if (month >= 1) {
        m_popupMonth->setCurrentIndex(month);
    }
}

void ContainerCalendarioGiorno::PushButton2_Action()
{
    const int month = m_popupMonth->currentIndex() + 1;
    const int yearRow = m_popupYear->currentIndex();
    if (month == 1) {
        if (yearRow > 0) {
            m_popupYear->setCurrentIndex(yearRow - 1);
            m_popupMonth->setCurrentIndex(11);
        }
    } else if (month > 1) {
        m_popupMonth->setCurrentIndex(month - 2);
    }
}

void ContainerCalendarioGiorno::PushButton3_Action()
{
    showToday();
}

void ContainerCalendarioGiorno::PopupMonth_Change()
{
    const int row = m_popupMonth->currentIndex();
    if (row >= 0)
        moveToMonth(whichDate.year(), row + 1);
}

void ContainerCalendarioGiorno::PopupYear_Change()
{
    if (m_popupYear->currentIndex() < 0)
        return;
    const int year = int(Marnu::leadingNumber(m_popupYear->currentText()));
    moveToMonth(year, whichDate.month());
}

QString ContainerCalendarioGiorno::dayListSelect(bool allZones)
{
    QString sql = QStringLiteral(
        "select c.id, c.nome, a.id, a.codice, a.descrizione, a.prezzo, a.quantita, a.totale, "
        "a.consegnato from clienti c join acquisti a on a.idcli = c.id "
        "where a.anno = ? and a.mese = ? and a.giorno = ?");
    if (!allZones)
        sql += QStringLiteral(" and c.zona = ?");
    return sql + QStringLiteral(" order by c.nome, c.id, a.id");
}

std::optional<QSqlQuery> ContainerCalendarioGiorno::readDay()
{
    QVariantList values{m_listDate.year(), m_listDate.month(), m_listDate.day()};
    if (!m_listZone.isEmpty())
        values.append(m_listZone);
    return appoggioSQLite::select(dayListSelect(m_listZone.isEmpty()), values);
}

QList<ListModel::Row> ContainerCalendarioGiorno::sumRows(double sum)
{
    // Whole cents added up: what is left beyond them is the binary error of the sum.
    sum = Marnu::roundedToCents(sum);
    if (sum <= 0)
        return {};
    QHash<int, ListModel::CellStyle> closing = readOnlyCells();
    closing[ColTotale].bold = true;
    closing[ColConsegnato].kind = ListModel::TypeNormal;
    return {{{QString(), QString(), QString(), QString(), QString::fromLatin1(DashText), QString()},
             QVariant(),
             closing},
            {{QString(), QString(), QString(), QString(), Marnu::moneyText(sum), QString()},
             QVariant(),
             closing}};
}

bool ContainerCalendarioGiorno::RigeneraElencoGiorno()
{
    // An edit still open belongs to the rows about to go: store it first.
    m_listaGiorno->finishEditing();
    m_edited.clear();
    const QDate shownDate = m_listDate;
    const QString shownZone = m_listZone;
    m_listDate = whichDate;
    m_dataSelezionata->setText(QLocale().toString(m_listDate, QLocale::LongFormat));

    const QString zone = m_zona->currentText();
    m_listZone = zone == Lingua::kSelezionaTutti() ? QString() : zone;
    std::optional<QSqlQuery> records = readDay();
    if (!records) {
        // While the file cannot be read, what the list showed of this very day and zone is all
        // that is known of them; another day's rows never stand under this day's date.
        if (!GestureFailure::met() || m_listDate != shownDate
            || m_listZone != shownZone)
            m_listaGiorno->DeleteAllRows();
        return false;
    }

    // Rows of a kind share one style table (implicitly shared) and the list takes them in one
    // reset: the whole day is a few thousand rows, and a signal per styled cell costs more than
    // the read.
    using Styles = QHash<int, ListModel::CellStyle>;
    Styles heading = readOnlyCells();
    heading[ColDescrizione].bold = true;
    heading[ColConsegnato].kind = ListModel::TypeNormal;
    const Styles delivered{{ColConsegnato, {.check = true}}};
    QList<ListModel::Row> rows;
    double sum = 0;
    QString lastCustomer;
    while (records->next()) {
        const QString customer = records->value(0).toString();
        if (rows.isEmpty() || customer != lastCustomer) {
            lastCustomer = customer;
            rows.append({{QString(), EstensioniUtili::definisciCodificaCampo(records->value(1)),
                          QString(), QString(), QString(), QString()},
                         QVariant(),
                         heading});
        }
        const double total = Marnu::storedAmountOrZero(records->value(7));
        sum += Marnu::roundedToCents(total);
        rows.append({{EstensioniUtili::definisciCodificaCampo(records->value(3)),
                      EstensioniUtili::definisciCodificaCampo(records->value(4)),
                      Marnu::amountText(Marnu::storedAmountOrZero(records->value(5))),
                      Marnu::amountText(Marnu::storedAmountOrZero(records->value(6))),
                      Marnu::moneyText(total),
                      QString(), records->value(2).toString(), customer},
                     QVariant(),
                     records->value(8).toBool() ? delivered : Styles()});
    }
    rows.append(sumRows(sum));
    m_listaGiorno->replaceStyledRows(std::move(rows));
    return true;
}

void ContainerCalendarioGiorno::showDaySum()
{
    std::optional<QSqlQuery> records = readDay();
    if (!records)
        return;
    double sum = 0;
    while (records->next())
        sum += Marnu::roundedToCents(Marnu::storedAmountOrZero(records->value(7)));
    // The sum rows follow the day's last purchase.
    int closing = m_listaGiorno->ListCount();
    while (closing > 0 && !isPurchaseRow(closing - 1))
        --closing;
    m_listaGiorno->replaceStyledRowsFrom(closing, sumRows(sum));
}

QString ContainerCalendarioGiorno::TotaleRiga(const QString &prezzo, const QString &quantita)
{
    return MonthGrid::lineTotal(prezzo, quantita);
}

void ContainerCalendarioGiorno::RigeneraMenuZona()
{
    // A failed read keeps the menu as it was, without a second separator and "Select all".
    if (std::optional<QSqlQuery> records = appoggioSQLite::select(
            QStringLiteral("select zona from clienti where id>0 group by zona order by zona"))) {
        const QSignalBlocker blocker(m_zona);
        m_zona->clear();
        appoggioSQLite::popolalistapopupNoID(*records, m_zona);
        m_zona->insertSeparator(m_zona->count());
        m_zona->addItem(Lingua::kSelezionaTutti());
    }
    const int last = m_zona->count() - 1;
    if (last >= 0) {
        {
            // Choosing "Select all" always counts as a change, so the list is read again.
            const QSignalBlocker blocker(m_zona);
            m_zona->setCurrentIndex(-1);
        }
        m_zona->setCurrentIndex(last);
    } else {
        RigeneraElencoGiorno();
    }
    emit menuZonaRigenerato();
}

void ContainerCalendarioGiorno::Zona_Change()
{
    RigeneraElencoGiorno();
}

void ContainerCalendarioGiorno::ListaGiorno_Change()
{
    const int row = m_listaGiorno->ListIndex();
    if (row >= 0 && m_listaGiorno->Selected(row) && isPurchaseRow(row)) {
        IdRigaGiorno = purchaseId(row);
        RidisegnaAnteprima();
    } else {
        IdRigaGiorno.clear();
        AzzeraAnteprima();
    }
}

void ContainerCalendarioGiorno::ListaGiorno_CellAction(int row, int column)
{
    if (column != ColConsegnato || !isPurchaseRow(row))
        return;
    const bool ticked = m_listaGiorno->CellCheck(row, ColConsegnato);
    appoggioSQLite::DatabaseRecord record;
    record.setColumn(QStringLiteral("consegnato"), ticked ? 1 : 0);
    // The box shows what is stored.
    if (!appoggioSQLite::updateRecord(QStringLiteral("acquisti"), purchaseId(row).toLongLong(),
                                      record)) {
        m_listaGiorno->setCellCheck(row, ColConsegnato, !ticked);
        rebuildWhenGone();
    }
}

void ContainerCalendarioGiorno::rebuildWhenGone()
{
    if (!appoggioSQLite::recordWasGone())
        return;
    // A purchase deleted meanwhile leaves the list and its total. The list's own day is read,
    // also when the calendar has moved to another month since.
    const QScopedValueRollback<QDate> day(whichDate, m_listDate);
    RigeneraElencoGiorno();
}

bool ContainerCalendarioGiorno::readListedDayAgain()
{
    const QString chosen = IdRigaGiorno;
    const int scrolled = m_listaGiorno->verticalScrollBar()->value();
    {
        // The list's own day, also when the calendar has moved to another month since.
        const QScopedValueRollback<QDate> day(whichDate, m_listDate);
        if (!RigeneraElencoGiorno())
            return false;
    }
    for (int row = 0; !chosen.isEmpty() && row < m_listaGiorno->ListCount(); ++row) {
        if (isPurchaseRow(row) && purchaseId(row) == chosen) {
            m_listaGiorno->setListIndex(row);
            break;
        }
    }
    m_listaGiorno->verticalScrollBar()->setValue(scrolled);
    return true;
}

bool ContainerCalendarioGiorno::ListaGiorno_CellKeyDown2(int row, int column, const QString &key)
{
    Q_UNUSED(column);
    Q_UNUSED(key);
    return !isPurchaseRow(row);
}

void ContainerCalendarioGiorno::ListaGiorno_CellLostFocus(int row, int column)
{
    Q_UNUSED(column);
    // The row left is the one stored, by its own id, whichever row is selected.
    const std::optional<MonthGrid::TypedRow> typed = m_edited.take(m_listaGiorno, row);
    if (!typed || !isPurchaseRow(row) || !savePurchaseRow(row, *typed))
        return;
    showDaySum();
    // The card of the selected row shows what is now stored, not what it showed before the edit.
    if (row == m_listaGiorno->ListIndex() && purchaseId(row) == IdRigaGiorno)
        RidisegnaAnteprima();
}

bool ContainerCalendarioGiorno::savePurchaseRow(int row, const MonthGrid::TypedRow &typed)
{
    const MonthGrid::LineStore store{QStringLiteral("acquisti"), ColIdAcquisto, std::nullopt,
                                     MonthGrid::EmptyProduct::Kept,
                                     QCoreApplication::translate("Marnu", InvalidNumberMessage)};
    const MonthGrid::SaveResult result = MonthGrid::saveLine(m_listaGiorno, row, typed, store);
    if (result == MonthGrid::SaveResult::Failed)
        rebuildWhenGone();
    return result == MonthGrid::SaveResult::Saved;
}

void ContainerCalendarioGiorno::ListaGiorno_CellTextChange(int row, int column)
{
    // Price, quantity and total stand where the month grid has them.
    if (!isPurchaseRow(row))
        return;
    m_edited.mark(m_listaGiorno, row, column);
    MonthGrid::updateLineTotal(m_listaGiorno, row);
}

bool ContainerCalendarioGiorno::ListaGiorno_HeaderPressed(int column)
{
    Q_UNUSED(column);
    return true;
}

void ContainerCalendarioGiorno::BevelButton3_Action()
{
    m_listaGiorno->finishEditing();
    // The paper shows what the file holds now, not what another program has deleted or changed
    // since the list was read; when the file cannot be read, nothing is printed.
    if (!readListedDayAgain())
        return;
    ListboxPrinter printer;
    printer.jobName = QCoreApplication::translate("Marnu", "Deliveries %1")
                          .arg(QLocale().toString(m_listDate, QLocale::LongFormat));
    printer.printColonne(*m_listaGiorno, true, ColTotale, 10);
}
