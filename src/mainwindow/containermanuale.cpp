#include "containermanuale.h"

#include <QLabel>

#include "core/lingua.h"

ContainerManuale::ContainerManuale(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContainerManuale"));
    resize(618, 600);
    setFocusPolicy(Qt::NoFocus);

    m_staticText1 = new QLabel(Lingua::kManualeHead(), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(20, 14, 578, 20);
    m_staticText1->setAlignment(Qt::AlignCenter);

    m_staticText2 = new QLabel(QStringLiteral("Coming soon"), this);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    m_staticText2->setGeometry(94, 177, 497, 20);
    m_staticText2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    for (QLabel *label : {m_staticText1, m_staticText2}) {
        label->setAutoFillBackground(true);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
}
