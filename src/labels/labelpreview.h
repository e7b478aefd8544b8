// The label preview card of the daily page: a light grey rounded card, empty or with the label
// of one list row drawn as it will be printed, up to its fifth product line.
#pragma once

#include <QDate>
#include <QImage>
#include <QSize>

#include <optional>

#include "labelcontent.h"

namespace Labels {

// The empty card, as large as size.
QImage emptyCard(const QSize &size);

// The card with the label of row: reads the customer and the day in every option. Empty when
// option is none of the items (nothing is to be drawn).
std::optional<QImage> labelCard(const QSize &size, const ListRow &row, int option, int style,
                                const QDate &day);

} // namespace Labels
