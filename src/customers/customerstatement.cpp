#include "customerstatement.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

#include "controls/listboxmodificabili.h"
#include "core/database.h"
#include "core/gesturefailure.h"
#include "core/formatting.h"
#include "products/finestraselezionearticolo.h"

CustomerStatement::CustomerStatement(ListBoxModificabili *list, QComboBox *month, QComboBox *year,
                                     QObject *parent, ArticleOrigin origin,
                                     MonthGrid::EmptyProduct emptyProduct,
                                     MonthGrid::Purchases purchases)
    : QObject(parent)
    , m_list(list)
    , m_month(month)
    , m_year(year)
    , m_origin(origin)
    , m_emptyProduct(emptyProduct)
    , m_purchases(purchases)
{
}

void CustomerStatement::setUpList()
{
    MonthGrid::setUpList(m_list);
    MonthGrid::lockColumns(m_list);
    MonthGrid::installBackgroundPainter(m_list);
}

void CustomerStatement::rebuild(const QString &customerId)
{
    if (keepShownMonth())
        return;
    const std::optional<int> month = MonthGrid::monthFromText(m_month->currentText());
    const std::optional<int> year = MonthGrid::yearFromText(m_year->currentText());
    if (!month || !year)
        return;
    showMonth(customerId, *year, *month);
}

bool CustomerStatement::showMonth(const QString &customerId, int year, int month)
{
    // The open edit belongs to a row about to go: it is saved first, not lost.
    m_list->finishEditing();
    m_edited.clear();
    const bool shownAlready = m_shown && m_shown->customerId == customerId
        && m_shown->year == year && m_shown->month == month;
    const bool read =
        MonthGrid::fillMonth(m_list, customerId, year, month, m_purchases);
    // A month the file could not give stays unshown: the list and the menus keep the one shown.
    if (!read && (shownAlready || GestureFailure::met())) {
        if (m_shown)
            nameShownMonth();
        return false;
    }
    m_shown = Shown{customerId, year, month};
    m_selectedPurchaseId.clear();
    return read;
}

bool CustomerStatement::keepShownMonth()
{
    m_list->finishEditing();
    if (!GestureFailure::met() || !m_shown)
        return false;
    nameShownMonth();
    return true;
}

void CustomerStatement::nameShownMonth()
{
    const QSignalBlocker monthBlocker(m_month);
    const QSignalBlocker yearBlocker(m_year);
    if (MonthGrid::monthFromText(m_month->currentText()) != m_shown->month)
        m_month->setCurrentIndex(m_month->findText(QString::number(m_shown->month)));
    // An empty year box stands for the year shown.
    const std::optional<int> year = MonthGrid::yearFromText(m_year->currentText());
    if (year && *year != m_shown->year)
        m_year->setEditText(QString::number(m_shown->year));
}

void CustomerStatement::showClosingRows()
{
    if (m_shown)
        MonthGrid::showClosingRows(m_list, m_shown->customerId, m_shown->year, m_shown->month,
                                   m_purchases);
}

void CustomerStatement::selectionChanged()
{
    const int row = m_list->ListIndex();
    const std::optional<qint64> id = row >= 0 && m_list->Selected(row)
        ? MonthGrid::purchaseId(m_list, row)
        : std::nullopt;
    m_selectedPurchaseId = id ? QString::number(*id) : QString();
}

void CustomerStatement::selectPurchase(const QString &purchaseId)
{
    const std::optional<qint64> id = Marnu::idFromText(purchaseId);
    if (!id)
        return;
    for (int row = 0; row < m_list->ListCount(); ++row) {
        if (MonthGrid::purchaseId(m_list, row) == *id) {
            m_list->setListIndex(row);
            break;
        }
    }
    selectionChanged();
}

bool CustomerStatement::keyDown(int row, int column, const QString &key)
{
    if (MonthGrid::rowKind(m_list, row) != MonthGrid::RowKind::Purchase)
        return true;
    if (key == QString(QChar(13))
        && (column == MonthGrid::ColCode || column == MonthGrid::ColDescription)) {
        openPicker(row, column);
        return true;
    }
    return false;
}

void CustomerStatement::textChanged(int row, int column)
{
    m_edited.mark(m_list, row, column);
    MonthGrid::updateLineTotal(m_list, row);
}

void CustomerStatement::saveRow(int row)
{
    // A refused or failed row shows what is stored again: nothing of it is left to write.
    const std::optional<MonthGrid::TypedRow> typed = m_edited.take(m_list, row);
    if (!typed)
        return;
    switch (MonthGrid::saveRow(m_list, row, *typed, m_emptyProduct)) {
    case MonthGrid::SaveResult::Saved:
        showClosingRows();
        break;
    case MonthGrid::SaveResult::Failed:
        reportWhenGone();
        break;
    default:
        break;
    }
}

void CustomerStatement::cellAction(int row, int column)
{
    if (!MonthGrid::writeMark(m_list, row, column))
        reportWhenGone();
    else if (column == MonthGrid::ColPaid && MonthGrid::purchaseId(m_list, row))
        showClosingRows();
}

void CustomerStatement::reportWhenGone()
{
    if (appoggioSQLite::recordWasGone(QStringLiteral("clienti")))
        readAgainWhenGone();
    else if (appoggioSQLite::recordWasGone())
        emit purchaseGone();
}

void CustomerStatement::readAgainWhenGone()
{
    // The customer deleted meanwhile leaves the page, which reads everything again.
    if (m_readAgain)
        m_readAgain();
    else
        emit purchaseGone();
}

void CustomerStatement::print(int textSize)
{
    // A customer deleted meanwhile is billed on no paper: he is named as gone, and the page reads
    // everything again, as after a write refused for him.
    if (const std::optional<qint64> id =
            Marnu::idFromText(m_shown ? m_shown->customerId : QString());
        id && !appoggioSQLite::requireRecord(QStringLiteral("clienti"), *id)) {
        if (appoggioSQLite::recordWasGone(QStringLiteral("clienti")))
            readAgainWhenGone();
        return;
    }
    // Read again first: a purchase ticked paid since is billed no more. A month that cannot be
    // read is printed nowhere.
    if (m_shown && !showMonth(m_shown->customerId, m_shown->year, m_shown->month))
        return;
    // Before any month is built the list is empty: the title names the month chosen.
    const int month = m_shown ? m_shown->month
                              : MonthGrid::monthFromText(m_month->currentText()).value_or(1);
    const int year = m_shown ? m_shown->year
                             : MonthGrid::yearFromText(m_year->currentText()).value_or(0);
    // The name as the file holds it now, not as the list showed it when it was built.
    QString name;
    if (const std::optional<qint64> id =
            Marnu::idFromText(m_shown ? m_shown->customerId : QString())) {
        auto query = appoggioSQLite::select(QStringLiteral("select nome from clienti where id=?"),
                                            {*id});
        if (!query)
            return;
        if (query->next())
            name = EstensioniUtili::definisciCodificaCampo(query->value(0));
    }
    const QString monthText =
        QLocale().toString(QDate(year, month, 1), QStringLiteral("MMMM yyyy"));
    MonthGrid::printMonth(*m_list, MonthGrid::printTitle(month, year, name),
                          printoutName(name, monthText).simplified(), textSize);
}

QString CustomerStatement::printoutName(const QString &customer, const QString &monthText) const
{
    return QCoreApplication::translate("Marnu", "Statement %1 %2").arg(customer, monthText);
}

ArticlePlacement CustomerStatement::receiveArticle(const ArticleTarget &target, int listIndex,
                                                   const ChosenArticle &article)
{
    Q_UNUSED(listIndex);
    if (target.origin != m_origin || !m_list)
        return ArticlePlacement::NotWritten;
    // A list not on screen may show what the file no longer holds: it is read again first.
    const bool onScreen = m_list->isVisible();
    if (!onScreen) {
        if (m_readAgain)
            m_readAgain();
        else if (m_shown)
            showMonth(m_shown->customerId, m_shown->year, m_shown->month);
    }
    for (int row = 0; row < m_list->ListCount(); ++row) {
        if (MonthGrid::purchaseId(m_list, row) != target.rowId)
            continue;
        m_edited.take(m_list, row);
        const MonthGrid::SaveResult result =
            MonthGrid::putArticle(m_list, row, article.codice, article.descrizione,
                                  article.prezzo, article.idProdotto, m_emptyProduct);
        if (result != MonthGrid::SaveResult::Saved) {
            if (result == MonthGrid::SaveResult::Failed)
                reportWhenGone();
            return ArticlePlacement::NotWritten;
        }
        showClosingRows();
        // Typing replaces the quantity at once.
        if (onScreen) {
            m_list->setListIndex(row);
            m_list->openWithTextSelected(row, MonthGrid::ColQuantity);
        }
        return ArticlePlacement::Written;
    }
    return ArticlePlacement::RowNotListed;
}

QString CustomerStatement::shownText(int row, int column) const
{
    if (m_list->editingRow() == row && m_list->editingColumn() == column
        && m_list->ActiveTextControl())
        return m_list->ActiveTextControl()->text();
    return m_list->Cell(row, column);
}

void CustomerStatement::openPicker(int row, int column)
{
    const QString text = shownText(row, column);
    const std::optional<qint64> id = MonthGrid::purchaseId(m_list, row);
    // The typed text is the cell's like any other edit, before the picker answers for the row.
    m_list->finishEditing();
    const ArticleTarget target{this, m_origin, id.value_or(0)};
    FinestraSelezioneArticolo *picker = FinestraSelezioneArticolo::instance();
    picker->Show();
    if (column == MonthGrid::ColCode)
        picker->RicercaCodice(text, 1, -1, target);
    else
        picker->RicercaDescrizione(text, 1, -1, target);
}
