/*
 * The month list's row editor: the constructor fixes month-row origin, zero for product-less rows
 * and all purchases shown; it changes only the printout's name.
 */
#include "monthlisteditor.h"

#include <QCoreApplication>

MonthListEditor::MonthListEditor(ListBoxModificabili *list, QComboBox *month, QComboBox *year,
                                 QObject *parent)
    : CustomerStatement(list, month, year, parent, ArticleOrigin::MonthRow,
                        MonthGrid::EmptyProduct::Zero, MonthGrid::Purchases::All)
{
}

QString MonthListEditor::printoutName(const QString &customer, const QString &monthText) const
{
    // For example: "Month Rossi March 2024".
    return QCoreApplication::translate("Marnu", "Month %1 %2").arg(customer, monthText);
}
