/*
 * Fills the start page with the shared maker heading, writes the version on the logo and adds the
 * two buttons; the caller connects the buttons and sets the logo's picture.
 */
#include "startpage.h"

#include <QLabel>
#include <QPushButton>

#include "linguainfo.h"
#include "makerheading.h"

StartPage buildStartPage(QWidget *page)
{
    StartPage start;
    // The logo's top-left corner goes at (9, 14) in the page's own coordinates.
    const MakerHeading heading = buildMakerHeading(page, QPoint(9, 14), QStringLiteral("Canvas2"));
    start.Canvas2 = heading.logo;
    start.TestoVersione = heading.version;
    start.StaticText1 = heading.makerLine;
    start.StaticText2 = heading.description;
    // The label on the logo shows the version, as the About window does.
    start.TestoVersione->setText(QLatin1Char('v') + programVersionText());

    start.BevelButton2 = makeBevelButton(page, QStringLiteral("BevelButton2"),
                                         LinguaInfo::kAltriSoftware(), QRect(265, 539, 216, 22),
                                         true);
    start.BevelButton1 = makeBevelButton(page, QStringLiteral("BevelButton1"),
                                         LinguaInfo::kBottoneContatti(), QRect(137, 539, 129, 22),
                                         false);
    return start;
}
