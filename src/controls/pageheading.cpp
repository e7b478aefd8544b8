/*
 * Adds a named, centred heading label to a page at a fixed rectangle, anchored left, top and right
 * so it stretches with the page, then shrinks its font until the text fits.
 */
#include "pageheading.h"

#include <QLabel>

#include "controls/pagewidgets.h"
#include "core/anchorlayout.h"

QLabel *addPageHeading(QWidget *page, AnchorLayout *layout, const QString &name,
                       const QString &text)
{
    QLabel *heading = makeLabel(page, name, text);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading, QRect(20, 14, 578, 20),
                      AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right);
    fitCaption(heading);
    return heading;
}
