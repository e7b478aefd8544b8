#include "containerprodotti.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlQuery>

#include "controls/campiperdatabase.h"
#include "controls/listbase.h"
#include "controls/listfill.h"
#include "controls/pagewidgets.h"
#include "core/anchorlayout.h"
#include "core/database.h"
#include "core/formatting.h"
#include "core/gesturefailure.h"
#include "core/lingua.h"
#include "core/messages.h"

#include <optional>

namespace {

const char *const PriceField = "prezzo";
const char *const InvalidPriceMessage =
    QT_TRANSLATE_NOOP("Marnu", "The price entered is not a valid number!");

// The chosen product's id; empty when the text names no row.
std::optional<qint64> productId(const QString &idText)
{
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Standing rows keep being filled with a product deleted from the catalogue: a product they
// still order goes only when the user says so. False also when they cannot be counted.
bool mayDeleteProduct(qint64 id)
{
    // Rows of a customer gone are filled no more. A row orders the product its id names, also
    // after a rename.
    auto query = appoggioSQLite::select(
        QStringLiteral("select count(*), count(distinct g.idcliente) from giornisettimana g "
                       "join clienti c on c.id=g.idcliente where g.idprodotto=?"),
        {id});
    if (!query || !query->next())
        return false;
    const qint64 rows = query->value(0).toLongLong();
    const qint64 customers = query->value(1).toLongLong();
    if (rows == 0)
        return true;
    const QStringList buttons{QCoreApplication::translate("Marnu", "No"),
                              QCoreApplication::translate("Marnu", "Yes")};
    const int pressed = Messages::ask(
        QCoreApplication::translate(
            "Marnu", "The default weeks still order this product (rows: %1, customers: %2).")
            .arg(QLocale().toString(rows), QLocale().toString(customers)),
        QCoreApplication::translate("Marnu", "They keep being filled into every month until "
                                             "they are changed. Delete the product?"),
        buttons, 0, 0, Messages::Icon::Caution);
    return pressed == 1;
}

} // namespace

ContainerProdotti::ContainerProdotti(QWidget *parent)
    : QWidget(parent)
{
    Layout();
    CreateControls();
    Event_Open();
}

void ContainerProdotti::Layout()
{
    setObjectName(QStringLiteral("ContainerProdotti"));
    resize(618, 600);
    setFocusPolicy(Qt::NoFocus);
}

void ContainerProdotti::CreateControls()
{
    _CreateControls0();
}

void ContainerProdotti::_CreateControls0()
{
    using A = AnchorLayout;
    auto *layout = new AnchorLayout(QSize(618, 600), this);

    m_staticText1 = makeLabel(this, QStringLiteral("StaticText1"), Lingua::kProdottiHead());
    m_staticText1->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_staticText1, QRect(20, 14, 578, 20), A::Left | A::Top | A::Right);

    m_elencoProdotti = new ListBase(this);
    m_elencoProdotti->setObjectName(QStringLiteral("ElencoProdotti"));
    m_elencoProdotti->setHeadings(Lingua::kProdottiTableHead());
    m_elencoProdotti->setColumnCount(3);
    m_elencoProdotti->setColumnWidths(QStringLiteral("20%,*,20%"));
    m_elencoProdotti->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_elencoProdotti, QRect(20, 46, 578, 138), A::AllEdges);

    m_campoRicerca = new QLineEdit(this);
    m_campoRicerca->setObjectName(QStringLiteral("CampoRicerca"));
    layout->addWidget(m_campoRicerca, QRect(20, 188, 472, 22), A::Left | A::Right | A::Bottom);

    // The page's buttons act at the mouse press.
    m_bevelButton1 = makePushButton(this, QStringLiteral("BevelButton1"), Lingua::kCercaBottone(),
                                   ButtonActs::OnPress);
    layout->addWidget(m_bevelButton1, QRect(495, 188, 103, 22), A::Right | A::Bottom);

    m_codice = new CampiPerDataBase(QStringLiteral("codice"), this);
    layout->addWidget(m_codice, QRect(20, 262, 209, 22), A::Left | A::Right | A::Bottom);

    m_staticText2 = makeLabel(this, QStringLiteral("StaticText2"), Lingua::kCodice());
    layout->addWidget(m_staticText2, QRect(20, 236, 191, 20), A::Left | A::Right | A::Bottom);

    m_descrizione = new CampiPerDataBase(QStringLiteral("descrizione"), this);
    layout->addWidget(m_descrizione, QRect(20, 313, 578, 22), A::Left | A::Right | A::Bottom);

    m_prezzo = new CampiPerDataBase(QString::fromLatin1(PriceField), this);
    layout->addWidget(m_prezzo, QRect(421, 262, 177, 22), A::Right | A::Bottom);

    m_staticText3 = makeLabel(this, QStringLiteral("StaticText3"), Lingua::kDescrizione());
    layout->addWidget(m_staticText3, QRect(20, 290, 191, 20), A::Left | A::Right | A::Bottom);

    m_staticText4 = makeLabel(this, QStringLiteral("StaticText4"), Lingua::kPrezzo());
    layout->addWidget(m_staticText4, QRect(421, 239, 87, 20), A::Left | A::Right | A::Bottom);

    m_bevelButton2 = makePushButton(this, QStringLiteral("BevelButton2"), Lingua::kAzzera(),
                                   ButtonActs::OnPress);
    layout->addWidget(m_bevelButton2, QRect(20, 555, 170, 22), A::Left | A::Bottom);

    m_bevelButton3 = makePushButton(this, QStringLiteral("BevelButton3"), Lingua::kElimina(),
                                   ButtonActs::OnPress);
    layout->addWidget(m_bevelButton3, QRect(223, 555, 170, 22), A::Left | A::Right | A::Bottom);

    m_bevelButton4 = makePushButton(this, QStringLiteral("BevelButton4"), Lingua::kConferma(),
                                   ButtonActs::OnPress);
    layout->addWidget(m_bevelButton4, QRect(428, 555, 170, 22), A::Right | A::Bottom);

    for (QLabel *text : {m_staticText2, m_staticText3, m_staticText4})
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_staticText1, m_bevelButton1, m_staticText2, m_staticText3, m_staticText4,
             m_bevelButton2, m_bevelButton3, m_bevelButton4})
        fitCaption(control);

    // The list, the search, then the form as it reads: code, price, description.
    setTabOrder(m_elencoProdotti, m_campoRicerca);
    setTabOrder(m_campoRicerca, m_codice);
    setTabOrder(m_codice, m_prezzo);
    setTabOrder(m_prezzo, m_descrizione);

    connect(m_elencoProdotti, &ListBase::Change, this, &ContainerProdotti::ElencoProdotti_Change);
    m_campoRicerca->installEventFilter(this);
    connect(m_bevelButton1, &QPushButton::clicked, this, &ContainerProdotti::BevelButton1_Action);
    connect(m_bevelButton2, &QPushButton::clicked, this, &ContainerProdotti::BevelButton2_Action);
    connect(m_bevelButton3, &QPushButton::clicked, this, &ContainerProdotti::BevelButton3_Action);
    connect(m_bevelButton4, &QPushButton::clicked, this, &ContainerProdotti::BevelButton4_Action);
}

void ContainerProdotti::Event_Open()
{
    EseguiRicerca();
}

bool ContainerProdotti::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_campoRicerca && event->type() == QEvent::KeyPress)
        return CampoRicerca_KeyDown(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

bool ContainerProdotti::CampoRicerca_KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    EseguiRicerca();
    return true;
}

void ContainerProdotti::EseguiRicerca()
{
    // "%", "&", a quote and a backslash in the search text match themselves; "_" stays a
    // wildcard.
    const QString pattern = Marnu::containsPattern(m_campoRicerca->text());
    QScopedValueRollback<bool> refilling(m_refilling, true);
    appoggioSQLite::RiempiElenchi(
        QStringLiteral("codice,descrizione,prezzo,id"), QStringLiteral("prodotti"),
        QStringLiteral("codice like ? escape '\\' or descrizione like ? escape '\\'"),
        m_elencoProdotti, {pattern, pattern});
    // The chosen product stays in the form: its row shows what Confirm will change. The form is
    // not reloaded, so unsaved input stays.
    const int row = appoggioSQLite::rowOfId(m_elencoProdotti, IdProdottoSelezionato);
    if (row < 0)
        return;
    m_elencoProdotti->setListIndex(row);
    m_elencoProdotti->scrollTo(m_elencoProdotti->listModel()->index(row, 0));
}

void ContainerProdotti::ElencoProdotti_Change()
{
    if (m_refilling)
        return;
    const int row = m_elencoProdotti->ListIndex();
    if (row >= 0 && m_elencoProdotti->Selected(row)) {
        chooseProduct(m_elencoProdotti->Cell(row, m_elencoProdotti->ColumnCount()));
    } else {
        IdProdottoSelezionato.clear();
    }
}

void ContainerProdotti::chooseProduct(const QString &chosen)
{
    // The form shows one product's values under that product's id, or the choice stays as it
    // was: a product that could not be read is not chosen.
    const QString previous = IdProdottoSelezionato;
    IdProdottoSelezionato = chosen;
    bool gone = false;
    if (RecuperaDatiDaDB(&gone))
        return;
    IdProdottoSelezionato = previous;
    QScopedValueRollback<bool> refilling(m_refilling, true);
    if (gone) {
        // Deleted by another program: it leaves the list.
        const QString goneText = appoggioSQLite::recordGoneText(QStringLiteral("prodotti"));
        Messages::show(goneText);
        EseguiRicerca();
    }
    m_elencoProdotti->setListIndex(appoggioSQLite::rowOfId(m_elencoProdotti, previous));
}

bool ContainerProdotti::RecuperaDatiDaDB(bool *gone)
{
    const std::optional<qint64> id = productId(IdProdottoSelezionato);
    if (!id)
        return false;
    if (!CampiPerDataBaseForm::loadBoundFields(this, QStringLiteral("prodotti"), *id, gone))
        return false;
    m_prezzo->setText(Marnu::editableNumberText(m_prezzo->text()));
    return true;
}

void ContainerProdotti::AzzeraCampi()
{
    CampiPerDataBaseForm::clearBoundFields(this);
    IdProdottoSelezionato.clear();
}

void ContainerProdotti::BevelButton1_Action()
{
    EseguiRicerca();
}

void ContainerProdotti::BevelButton2_Action()
{
    AzzeraCampi();
}

void ContainerProdotti::BevelButton3_Action()
{
    // A kept product or a failed delete keeps the form and the list as they are.
    if (const std::optional<qint64> id = productId(IdProdottoSelezionato)) {
        // The looks before the delete are part of it: one that fails is a delete not made.
        const GestureFailure::Change change;
        if (!mayDeleteProduct(*id)
            || !appoggioSQLite::execute(QStringLiteral("delete from prodotti where id=?"), {*id}))
            return;
    }
    AzzeraCampi();
    EseguiRicerca();
}

void ContainerProdotti::BevelButton4_Action()
{
    const QString priceColumn = QString::fromLatin1(PriceField);
    // An empty price field stores 0, so that a product with empty fields can still be added.
    const bool noPrice = m_prezzo->text().trimmed().isEmpty();
    std::optional<appoggioSQLite::DatabaseRecord> record =
        CampiPerDataBaseForm::recordFromBoundFields(this, noPrice ? QStringList()
                                                                  : QStringList{priceColumn});
    if (!record) {
        Messages::show(QCoreApplication::translate("Marnu", InvalidPriceMessage));
        return;
    }
    if (noPrice)
        record->setColumn(priceColumn, 0.0);

    // Every failure is reported where it happens and leaves the form with the user's input.
    if (IdProdottoSelezionato.isEmpty()) {
        if (!appoggioSQLite::insertRecord(QStringLiteral("prodotti"), *record))
            return;
    } else if (const std::optional<qint64> id = productId(IdProdottoSelezionato)) {
        if (!appoggioSQLite::updateRecord(QStringLiteral("prodotti"), *id, *record)) {
            // A product deleted meanwhile leaves the list; the form keeps the typing.
            if (appoggioSQLite::recordWasGone())
                EseguiRicerca();
            return;
        }
    }
    AzzeraCampi();
    EseguiRicerca();
}
