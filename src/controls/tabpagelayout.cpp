#include "tabpagelayout.h"

#include <QTabWidget>

TabPageLayout::TabPageLayout(QTabWidget *panel, const QSize &panelDesignSize, QWidget *tabPage)
    : AnchorLayout(panelDesignSize, tabPage)
    , m_panel(panel)
{
}

void TabPageLayout::setGeometry(const QRect &rect)
{
    QWidget *tabPage = parentWidget();
    if (!m_panel || !tabPage || !m_panel->isAncestorOf(tabPage)) {
        AnchorLayout::setGeometry(rect);
        return;
    }
    // The panel's rectangle seen from the tab page: the children are anchored to the panel.
    const QPoint origin = tabPage->mapTo(m_panel, QPoint(0, 0));
    AnchorLayout::setGeometry(QRect(-origin, m_panel->size()));
}
