// The editing of the standing-orders page's month list: the statement's row editing, with the
// picker's choice going back to the month row it was opened from, and a row without a product
// saved with product 0.
#pragma once

#include "customers/customerstatement.h"

class MonthListEditor : public CustomerStatement
{
    Q_OBJECT

public:
    MonthListEditor(ListBoxModificabili *list, QComboBox *month, QComboBox *year,
                    QObject *parent);

protected:
    QString printoutName(const QString &customer, const QString &monthText) const override;
};
