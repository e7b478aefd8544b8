// Printing a day's labels in one of the three layouts: the print job, the walk over the day
// list under the label option, and each label drawn at its place.
#pragma once

#include <QDate>
#include <QList>
#include <QPoint>

#include <optional>

#include "labelcontent.h"
#include "labellayout.h"

class QPrinter;

namespace Labels {

// What a print job reads from the daily page, as it stands when Print is pressed.
struct PrintRequest
{
    Layout layout = Layout::LabelPrinter;
    QList<ListRow> rows;
    int option = OnePerProduct;
    int style = NameAndAddress;
    QDate day; // the day the list was built for
};

struct PrintOutcome
{
    int labels = 0;
    std::optional<QPoint> lastPoint; // of the last label made
    int lastPosition = 0;            // the last label's on its sheet; 0 on the label printer
};

// After the stored page setup and the print dialog, prints a label for each row the option
// picks; nothing at all when the dialog is cancelled, no row gives a label or a label's read
// fails. Every label is read before the first is printed.
PrintOutcome printLabels(const PrintRequest &request);

// Whether the file still holds every customer a label of request is for. Otherwise the first one
// deleted meanwhile is named as gone (appoggioSQLite::recordWasGone), or the failed read is
// shown, and false.
bool customersStored(const PrintRequest &request);

} // namespace Labels
