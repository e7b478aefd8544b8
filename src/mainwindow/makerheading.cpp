/*
 * Supplies the pieces of the About window's heading. These are a widget that paints a picture at
 * its top left, the program's version as text, and font and button helpers. buildMakerHeading
 * places a 600-wide logo canvas with the version label inside it, then a maker line and a wrapped
 * description below it, all offset from origin. Callers set the canvas picture afterwards with
 * setBackdrop.
 */
#include "makerheading.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "controls/pagewidgets.h"
#include "core/app.h"
#include "core/lingua.h"
#include "core/messages.h"

BackdropCanvas::BackdropCanvas(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void BackdropCanvas::setBackdrop(const QPixmap &picture)
{
    m_backdrop = picture;
    // update schedules a repaint, so a picture set after the canvas is already shown still
    // appears.
    update();
}

void BackdropCanvas::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
}

QString versionText(qint64 major, qint64 minor, qint64 bug)
{
    // For example 2, 10, 3 gives "2.10.3"; no number is padded.
    return QString::number(major) + QLatin1Char('.') + QString::number(minor) + QLatin1Char('.')
        + QString::number(bug);
}

QString programVersionText()
{
    return versionText(App::MajorVersion, App::MinorVersion, App::BugVersion);
}

QFont arialFontOfSize(int size)
{
    QFont font(QStringLiteral("Arial"));
    // Set in pixels rather than points, so a size of 10 means text 10 pixels tall.
    font.setPixelSize(size);
    return font;
}

namespace {

QLabel *placeLabel(QWidget *parent, const QString &name, const QString &text,
                   const QRect &geometry, const QFont &font, Qt::Alignment alignment, bool opaque)
{
    QLabel *label = makeLabel(parent, name, text);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setAutoFillBackground(opaque);
    setTextColour(label, Qt::black);
    return label;
}

} // namespace

QPushButton *makeBevelButton(QWidget *parent, const QString &name, const QString &caption,
                             const QRect &geometry, bool bold)
{
    QPushButton *button = makePushButton(parent, name, caption);
    button->setGeometry(geometry);
    button->setFont(systemFontOfSize(10, bold));
    fitCaption(button);
    setTextColour(button, Qt::black);
    return button;
}

MakerHeading buildMakerHeading(QWidget *parent, const QPoint &origin, const QString &logoName)
{
    MakerHeading heading;
    heading.logo = new BackdropCanvas(parent);
    heading.logo->setObjectName(logoName);
    heading.logo->setGeometry(QRect(origin, QSize(600, 158)));

    // The version label is a child of the canvas, so its rectangle is in canvas coordinates, near
    // the bottom left of the 158-high logo. It stays transparent so the picture shows through, and
    // gets white text after placeLabel has set black.
    heading.version = placeLabel(heading.logo, QStringLiteral("TestoVersione"), QString(),
                                QRect(3, 135, 100, 20), arialFontOfSize(10),
                                Qt::AlignLeft | Qt::AlignVCenter, false);
    setTextColour(heading.version, Qt::white);

    // The labels below are children of parent, so origin is added to their rectangles; the maker
    // line starts 2 pixels under the 158-high canvas.
    heading.makerLine = placeLabel(parent, QStringLiteral("StaticText1"),
                                  QStringLiteral("Velcaro - Marnu"),
                                  QRect(origin + QPoint(0, 160), QSize(600, 20)),
                                  arialFontOfSize(10), Qt::AlignCenter, true);

    heading.description = placeLabel(parent, QStringLiteral("StaticText2"),
                                    Messages::displayText(Lingua::kTestoFinestraInfo()),
                                    QRect(origin + QPoint(20, 192), QSize(560, 82)),
                                    systemFontOfSize(12), Qt::AlignLeft | Qt::AlignTop, true);
    heading.description->setWordWrap(true);
    return heading;
}
