// Where each label of a print job goes: the label printer's one label a page and the two A4
// sheets of ready-cut labels. No printer here, so the layouts can be checked alone.
#pragma once

#include <QPoint>
#include <QPointF>

#include <optional>

namespace Labels {

enum class Layout {
    LabelPrinter,  // one label a page, origin at the page's top left
    TwoColumnsA4,  // 89 mm x 36 mm labels, 14 a sheet
    ThreeColumnsA4 // 70 mm x 36 mm labels, 24 a sheet
};

// Point (where a name of style 0 begins) of position n of the two-column sheet, 1 to 14.
std::optional<QPoint> positionTwoColumns(int n);
// Point of position n of the three-column sheet, 1 to 24.
std::optional<QPoint> positionThreeColumns(int n);
// Labels on one sheet of the layout; 1 for the label printer.
int labelsPerPage(Layout layout);
// Width of a sheet's label, which no line may pass; none on the label printer, whose label is
// the page.
std::optional<int> labelWidth(Layout layout);

// A label's origin lies this far up and left of its point.
inline constexpr QPoint PointFromOrigin{5, 15};

// Hands out the places of a job's labels one after another.
class LabelPlacer
{
public:
    // pageHeight bounds the lines of a label-printer label; a sheet label holds what fits in
    // its own 36 mm.
    LabelPlacer(Layout layout, int pageHeight);

    struct Place
    {
        bool newPage = false; // a new page begins before this place
        QPointF origin;
        QPoint point; // origin + PointFromOrigin
        int position = 0; // on the sheet, from 1; 0 on the label printer
    };

    // The place of the next label.
    Place nextLabel();
    // Where the lines of the current label go on when they no longer fit.
    Place continuation();
    // Whether a product line in slot k still fits in the label's room.
    bool fits(int slot) const;

private:
    Place placeAt(int position) const;

    Layout m_layout;
    int m_room;
    bool m_started = false;
    int m_nextPosition = 1; // on the current sheet
};

} // namespace Labels
