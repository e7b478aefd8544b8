#include "labellayout.h"

#include "labelcontent.h"

namespace Labels {
namespace {

constexpr int kColumnX = 10;
constexpr int kRowY = 20;
constexpr int kRowStep = 104;
// 36 mm in whole points: the lines a sheet label holds end there.
constexpr int kSheetLabelHeight = 102;
// 89 mm and 70 mm in whole points.
constexpr int kTwoColumnsLabelWidth = 252;
constexpr int kThreeColumnsLabelWidth = 198;

std::optional<QPoint> sheetPosition(int n, int columns, int rows, int columnStep)
{
    if (n < 1 || n > columns * rows)
        return std::nullopt;
    const int column = (n - 1) % columns;
    const int row = (n - 1) / columns;
    return QPoint(kColumnX + columnStep * column, kRowY + kRowStep * row);
}

} // namespace

std::optional<QPoint> positionTwoColumns(int n)
{
    return sheetPosition(n, 2, 7, 297);
}

std::optional<QPoint> positionThreeColumns(int n)
{
    return sheetPosition(n, 3, 8, 198);
}

int labelsPerPage(Layout layout)
{
    switch (layout) {
    case Layout::TwoColumnsA4:
        return 14;
    case Layout::ThreeColumnsA4:
        return 24;
    case Layout::LabelPrinter:
        break;
    }
    return 1;
}

std::optional<int> labelWidth(Layout layout)
{
    switch (layout) {
    case Layout::TwoColumnsA4:
        return kTwoColumnsLabelWidth;
    case Layout::ThreeColumnsA4:
        return kThreeColumnsLabelWidth;
    case Layout::LabelPrinter:
        break;
    }
    return std::nullopt;
}

LabelPlacer::LabelPlacer(Layout layout, int pageHeight)
    : m_layout(layout)
    , m_room(layout == Layout::LabelPrinter ? pageHeight : kSheetLabelHeight)
{
}

LabelPlacer::Place LabelPlacer::placeAt(int position) const
{
    std::optional<QPoint> point;
    if (m_layout == Layout::TwoColumnsA4)
        point = positionTwoColumns(position);
    else if (m_layout == Layout::ThreeColumnsA4)
        point = positionThreeColumns(position);
    Place place;
    place.point = point.value_or(PointFromOrigin);
    place.origin = QPointF(place.point - PointFromOrigin);
    place.position = point ? position : 0;
    return place;
}

LabelPlacer::Place LabelPlacer::nextLabel()
{
    // The page break comes before a label, so a job never ends on an empty page.
    bool newPage = m_started;
    if (m_layout != Layout::LabelPrinter) {
        newPage = m_nextPosition > labelsPerPage(m_layout);
        if (newPage)
            m_nextPosition = 1;
    }
    m_started = true;
    Place place = placeAt(m_nextPosition);
    place.newPage = newPage;
    ++m_nextPosition;
    return place;
}

LabelPlacer::Place LabelPlacer::continuation()
{
    // On a sheet the lines go on at the next position rather than over the label below.
    return nextLabel();
}

bool LabelPlacer::fits(int slot) const
{
    return m_room >= slotOffset(slot).y();
}

} // namespace Labels
