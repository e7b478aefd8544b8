#include "monthlisteditor.h"

#include "controls/listboxmodificabili.h"

MonthListEditor::MonthListEditor(ListBoxModificabili *list, QComboBox *month, QComboBox *year,
                                 QObject *parent)
    : CustomerStatement(list, month, year, parent, ArticleOrigin::MonthRow,
                        MonthGrid::EmptyProduct::Zero, MonthGrid::Purchases::All)
    , m_list(list)
{
}

ArticlePlacement MonthListEditor::receiveArticle(const ArticleTarget &target, int listIndex,
                                                 const ChosenArticle &article)
{
    const ArticlePlacement placed = CustomerStatement::receiveArticle(target, listIndex, article);
    if (placed != ArticlePlacement::Written || !m_list->isVisible())
        return placed;
    for (int row = 0; row < m_list->ListCount(); ++row) {
        if (MonthGrid::purchaseId(m_list, row) != target.rowId)
            continue;
        m_list->setListIndex(row);
        m_list->openWithTextSelected(row, MonthGrid::ColQuantity);
        break;
    }
    return placed;
}
