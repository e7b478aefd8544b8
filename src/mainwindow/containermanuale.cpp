#include "containermanuale.h"

#include <QLabel>

#include "core/anchorlayout.h"
#include "core/lingua.h"

ContainerManuale::ContainerManuale(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerManuale"));
    resize(618, 600);
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new AnchorLayout(QSize(618, 600), this);

    m_staticText1 = new QLabel(Lingua::kManualeHead(), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setAlignment(Qt::AlignCenter);

    m_staticText2 = new QLabel(QStringLiteral("Coming soon"), this);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    m_staticText2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    for (QLabel *label : {m_staticText1, m_staticText2}) {
        label->setAutoFillBackground(true);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    const auto leftTop = AnchorLayout::Left | AnchorLayout::Top;
    layout->addWidget(m_staticText1, QRect(20, 14, 578, 20), leftTop);
    layout->addWidget(m_staticText2, QRect(94, 177, 497, 20), leftTop);
}
