#include "monthlisteditor.h"

MonthListEditor::MonthListEditor(ListBoxModificabili *list, QComboBox *month, QComboBox *year,
                                 QObject *parent)
    : CustomerStatement(list, month, year, parent, ArticleOrigin::MonthRow,
                        MonthGrid::EmptyProduct::Zero, MonthGrid::Purchases::All)
{
}
