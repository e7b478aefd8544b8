#include "finestraselezionearticolo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QSqlQuery>

#include "controls/listbase.h"
#include "controls/pagewidgets.h"
#include "core/anchorlayout.h"
#include "core/database.h"
#include "core/gesturefailure.h"
#include "core/formatting.h"
#include "core/lingua.h"
#include "core/messages.h"

#include <optional>

namespace {

QPointer<FinestraSelezioneArticolo> &openPicker()
{
    static QPointer<FinestraSelezioneArticolo> picker;
    return picker;
}

const int IdColumn = 3;

// Code, description and price as money text of the record at the query's row, fields in this
// order, as the list shows them.
QStringList articleCells(const QSqlQuery &query)
{
    return {EstensioniUtili::definisciCodificaCampo(query.value(0)),
            EstensioniUtili::definisciCodificaCampo(query.value(1)),
            Marnu::amountText(Marnu::storedAmountOrZero(query.value(2)))};
}

} // namespace

FinestraSelezioneArticolo *FinestraSelezioneArticolo::instance()
{
    if (!openPicker())
        openPicker() = new FinestraSelezioneArticolo;
    return openPicker();
}

FinestraSelezioneArticolo::FinestraSelezioneArticolo()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowMinimizeButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // An open picker must not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    Layout();
    CreateControls();
    Event_Open();
    show();
}

FinestraSelezioneArticolo::~FinestraSelezioneArticolo() = default;

void FinestraSelezioneArticolo::Show()
{
    // show() and raise() leave a minimised window minimised, and the new hits unseen.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void FinestraSelezioneArticolo::Layout()
{
    setObjectName(QStringLiteral("FinestraSelezioneArticolo"));
    setWindowTitle(QStringLiteral("Found items"));
    resize(400, 300);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void FinestraSelezioneArticolo::CreateControls()
{
    _CreateControls0();
}

void FinestraSelezioneArticolo::_CreateControls0()
{
    auto *layout = new AnchorLayout(QSize(400, 300), this);

    m_elencoArticoli = new ListBase(this);
    m_elencoArticoli->setObjectName(QStringLiteral("ElencoArticoli"));
    m_elencoArticoli->setHeadings(Lingua::kProdottiTableHead());
    m_elencoArticoli->setColumnCount(3);
    m_elencoArticoli->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_elencoArticoli->setFont(systemFontOfSize(12));
    layout->addWidget(m_elencoArticoli, QRect(20, 42, 360, 238), AnchorLayout::AllEdges);

    m_bottoneSeleziona = makePushButton(this, QStringLiteral("BottoneSeleziona"),
                                        QStringLiteral("Select"));
    m_bottoneSeleziona->setEnabled(false);
    layout->addWidget(m_bottoneSeleziona, QRect(302, 9, 78, 24),
                      AnchorLayout::Top | AnchorLayout::Right);

    m_pushButton2 = makePushButton(this, QStringLiteral("PushButton2"), QStringLiteral("Cancel"));
    layout->addWidget(m_pushButton2, QRect(20, 9, 69, 24), AnchorLayout::Top | AnchorLayout::Left);

    // Return and Escape press neither button; unlike a page's buttons these two are in the
    // window's tab order.
    for (QPushButton *button : {m_bottoneSeleziona, m_pushButton2}) {
        button->setFont(systemFontOfSize(10));
        button->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(m_elencoArticoli, m_bottoneSeleziona);
    setTabOrder(m_bottoneSeleziona, m_pushButton2);

    connect(m_elencoArticoli, &ListBase::Change, this,
            &FinestraSelezioneArticolo::ElencoArticoli_Change);
    connect(m_elencoArticoli, &ListBase::doubleClicked, this,
            &FinestraSelezioneArticolo::ElencoArticoli_DoubleClick);
    connect(m_bottoneSeleziona, &QPushButton::clicked, this,
            &FinestraSelezioneArticolo::BottoneSeleziona_Action);
    connect(m_pushButton2, &QPushButton::clicked, this,
            &FinestraSelezioneArticolo::PushButton2_Action);
}

void FinestraSelezioneArticolo::Event_Open()
{
    m_elencoArticoli->setColumnWidths(QStringLiteral("10%,70%,*"));
}

void FinestraSelezioneArticolo::RicercaCodice(const QString &testo, int stato, int indiceRitorno,
                                              const ArticleTarget &target)
{
    ricerca("codice", testo, stato, indiceRitorno, target);
}

void FinestraSelezioneArticolo::RicercaDescrizione(const QString &testo, int stato,
                                                   int indiceRitorno, const ArticleTarget &target)
{
    ricerca("descrizione", testo, stato, indiceRitorno, target);
}

void FinestraSelezioneArticolo::ricerca(const char *column, const QString &testo, int stato,
                                        int indiceRitorno, const ArticleTarget &target)
{
    IndiceTabellaRitorno = indiceRitorno;
    m_target = target;
    // The text goes in as the caller typed it: "%" and "_" stay wildcards, and being bound a
    // quote in it matches a quote.
    const QString sql = QStringLiteral("select codice,descrizione,prezzo,id from prodotti "
                                       "where %1 like ? order by descrizione")
                            .arg(QLatin1String(column));
    const QString pattern = QLatin1Char('%') + testo + QLatin1Char('%');
    auto query = appoggioSQLite::select(sql, {pattern});

    // Rows of an earlier search must never reach the target of this one, also when it failed.
    QList<QStringList> rows;
    if (query) {
        while (query->next())
            rows.append(articleCells(*query) << query->value(3).toString());
    }
    m_elencoArticoli->replaceRows(rows);
    fitCodesAndPrices();
    selectionStep();
    StatoFinestra = stato;
    ControlloSeUno();
}

void FinestraSelezioneArticolo::fitCodesAndPrices()
{
    // A tenth of the list is too narrow for a code of six characters; a code or price cut short
    // cannot be told from the next one.
    for (int column : {0, 2})
        m_elencoArticoli->setColumnMinimumWidth(column,
                                                m_elencoArticoli->columnContentWidth(column));
}

void FinestraSelezioneArticolo::ControlloSeUno()
{
    if (m_elencoArticoli->ListCount() != 1)
        return;
    m_elencoArticoli->setListIndex(0);
    InviaDati();
}

bool FinestraSelezioneArticolo::selectionStep()
{
    const int row = m_elencoArticoli->ListIndex();
    if (row >= 0 && m_elencoArticoli->Selected(row)) {
        idArticoloSelezionato = Marnu::idFromText(m_elencoArticoli->Cell(row, IdColumn)).value_or(0);
        m_bottoneSeleziona->setEnabled(true);
        CodiceArticoloDaInviare = m_elencoArticoli->Cell(row, 0);
        DescrizioneArticoloDaInviare = m_elencoArticoli->Cell(row, 1);
        PrezzoArticoloDaInviare = m_elencoArticoli->Cell(row, 2);
        return true;
    }
    idArticoloSelezionato = 0;
    m_bottoneSeleziona->setEnabled(false);
    CodiceArticoloDaInviare.clear();
    DescrizioneArticoloDaInviare.clear();
    return false;
}

void FinestraSelezioneArticolo::ElencoArticoli_Change()
{
    selectionStep();
}

void FinestraSelezioneArticolo::ElencoArticoli_DoubleClick()
{
    if (selectionStep())
        InviaDati();
}

void FinestraSelezioneArticolo::BottoneSeleziona_Action()
{
    InviaDati();
}

void FinestraSelezioneArticolo::PushButton2_Action()
{
    close();
}

void FinestraSelezioneArticolo::InviaDati()
{
    const int row = m_elencoArticoli->ListIndex();
    if (row < 0 || !m_elencoArticoli->Selected(row)) {
        Messages::show(QStringLiteral("Non hai selezionato nessun articolo!"));
        return;
    }
    // The product as the catalogue holds it now: a change made since the search never mixes
    // a new price with an old name. It is read to be written into the row: a file that cannot
    // be read leaves the choice unsaved.
    std::optional<QSqlQuery> product;
    {
        const GestureFailure::Change change;
        product = appoggioSQLite::select(
            QStringLiteral("select codice,descrizione,prezzo from prodotti where id=?"),
            {idArticoloSelezionato});
    }
    if (!product)
        return;
    // A product deleted meanwhile is not written into any row, and leaves the list.
    if (!product->next()) {
        const QString gone = appoggioSQLite::recordGoneText(QStringLiteral("prodotti"));
        Messages::show(gone);
        m_elencoArticoli->RemoveRow(row);
        selectionStep();
        return;
    }
    const QStringList cells = articleCells(*product);
    product->finish();
    // A page that has gone (with the main window that held it) gets nothing.
    auto *receiver = qobject_cast<ArticleReceiver *>(m_target.receiver.data());
    if (receiver) {
        const ChosenArticle article{cells.at(0), cells.at(1), cells.at(2),
                                    QString::number(idArticoloSelezionato)};
        // The row the search was for has left its list: the choice has nowhere to go.
        if (receiver->receiveArticle(m_target, int(IndiceTabellaRitorno), article)
            == ArticlePlacement::RowNotListed)
            Messages::show(rowNotListedText());
    }
    close();
}

QString FinestraSelezioneArticolo::rowNotListedText()
{
    return QCoreApplication::translate(
        "Marnu", "The row this product was chosen for is no longer in its list: nothing was saved.");
}

void FinestraSelezioneArticolo::closeEvent(QCloseEvent *event)
{
    // From here on the accessor makes a new picker, even before this one is deleted.
    if (openPicker() == this)
        openPicker() = nullptr;
    QWidget::closeEvent(event);
}
