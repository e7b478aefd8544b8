/*
 * Builds the manual page: a centred heading and a left-aligned "Coming soon" line, both opaque
 * with black text, placed at fixed rectangles by an AnchorLayout with a 618 by 600 design size.
 */
#include "containermanuale.h"

#include <QLabel>

#include "controls/pagewidgets.h"
#include "core/anchorlayout.h"
#include "core/lingua.h"

ContainerManuale::ContainerManuale(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerManuale"));
    resize(618, 600);
    setFocusPolicy(Qt::NoFocus);
    // The design size matches the resize above, so the label rectangles given below are measured
    // against the page as it is first built.
    auto *layout = new AnchorLayout(QSize(618, 600), this);

    m_staticText1 = makeLabel(this, QStringLiteral("StaticText1"), Lingua::kManualeHead());
    m_staticText1->setAlignment(Qt::AlignCenter);

    m_staticText2 = makeLabel(this, QStringLiteral("StaticText2"), QStringLiteral("Coming soon"));
    m_staticText2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    for (QLabel *label : {m_staticText1, m_staticText2}) {
        label->setAutoFillBackground(true);
        setTextColour(label, Qt::black);
    }
    const auto leftTop = AnchorLayout::Left | AnchorLayout::Top;
    layout->addWidget(m_staticText1, QRect(20, 14, 578, 20), leftTop);
    layout->addWidget(m_staticText2, QRect(94, 177, 497, 20), leftTop);
    fitCaption(m_staticText1);
    fitCaption(m_staticText2);
}
