/*
 * Builds the single About window. instance() creates it on the first call and hands back the same
 * one while it exists. The constructor sets the title and fixed size, lays out the shared maker
 * heading and three buttons, then fills in the version line. The buttons open the contact mail,
 * open the web site, or close the window, which then deletes itself.
 */
#include "finestrainfo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/lingua.h"
#include "core/resources.h"
#include "linguainfo.h"
#include "makerheading.h"
#include "makerlinks.h"

FinestraInfo *FinestraInfo::instance()
{
    // The QPointer turns null once the window is deleted on close, so the next call builds a fresh
    // window rather than returning a dangling pointer.
    static QPointer<FinestraInfo> open;
    if (!open) {
        open = new FinestraInfo;
        open->show();
    }
    return open;
}

FinestraInfo::FinestraInfo()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FinestraInfo"));
    // Not a child of the main window: closing the main window leaves the About window open.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: Event_Open writes into the version label, which only exists once
    // CreateControls has built the heading.
    Layout();
    CreateControls();
    Event_Open();
}

void FinestraInfo::Layout()
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(600, 308);
}

void FinestraInfo::CreateControls()
{
    const MakerHeading heading = buildMakerHeading(this, QPoint(0, 0), QStringLiteral("Canvas1"));
    m_canvas1 = heading.logo;
    m_testoVersione = heading.version;
    m_staticText1 = heading.makerLine;
    m_staticText2 = heading.description;
    m_canvas1->setBackdrop(Pictures::logo_velcaro());

    m_bevelButton2 = makeBevelButton(this, QStringLiteral("BevelButton2"),
                                     LinguaInfo::kBottoneContatti(), QRect(128, 286, 129, 22),
                                     false);
    m_bevelButton3 = makeBevelButton(this, QStringLiteral("BevelButton3"),
                                     LinguaInfo::kAltriSoftware(), QRect(256, 286, 216, 22), true);
    m_bevelButton4 = makeBevelButton(this, QStringLiteral("BevelButton4"), Lingua::kChiudi(),
                                     QRect(471, 286, 129, 22), false);

    connect(m_bevelButton2, &QPushButton::clicked, this, [] { MakerLinks::openContactMail(); });
    connect(m_bevelButton3, &QPushButton::clicked, this, [] { MakerLinks::openWebSite(); });
    connect(m_bevelButton4, &QPushButton::clicked, this, &QWidget::close);
}

void FinestraInfo::Event_Open()
{
    m_testoVersione->setText(QLatin1Char('v') + programVersionText());
}
