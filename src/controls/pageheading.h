// The heading at the top of a page of the main window's panel.
#pragma once

#include <QString>

class AnchorLayout;
class QLabel;
class QWidget;

// A centred heading across the page's top, keeping its margins when the page widens.
QLabel *addPageHeading(QWidget *page, AnchorLayout *layout, const QString &name,
                       const QString &text);
