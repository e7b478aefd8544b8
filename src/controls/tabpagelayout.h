// Places the controls of one tab of a tab panel as AnchorLayout places a page's, by rectangles
// given relative to the panel: the tab bar's height, which the style decides, never shifts them.
#pragma once

#include <QPointer>
#include <QSize>

#include "core/anchorlayout.h"

class QTabWidget;

class TabPageLayout : public AnchorLayout
{
    Q_OBJECT
public:
    // tabPage is a page of panel; panelDesignSize is the panel's size in the design.
    TabPageLayout(QTabWidget *panel, const QSize &panelDesignSize, QWidget *tabPage);

    void setGeometry(const QRect &rect) override;

private:
    QPointer<QTabWidget> m_panel;
};
