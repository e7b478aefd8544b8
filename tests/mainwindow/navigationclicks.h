// The main window's navigation list clicked as a user clicks it.
#pragma once

#include "controls/navsourcelist.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace NavigationClicks {

// The row of the item (not a section title) with that caption; -1 when there is none.
inline int rowOfItem(NavSourceList *list, const QString &caption)
{
    for (int row = 0; row < list->ListCount(); ++row) {
        const NavSourceListItemPtr node = list->ItemAtRowNumber(row);
        if (node && !node->Section && node->Name == caption)
            return row;
    }
    return -1;
}

// A click at x in row, y from the row's top, after the mouse has moved there.
inline void clickRow(NavSourceList *list, int row, int x, int y = 10)
{
    const QPoint pos(x, row * 20 + y);
    QMouseEvent move(QEvent::MouseMove, pos, list->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list, &move);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, pos);
}

// A click on the item (not a section title) with that caption, as a user shows its page.
inline void clickItem(NavSourceList *list, const QString &caption)
{
    const int row = rowOfItem(list, caption);
    QVERIFY2(row >= 0, qPrintable(caption));
    clickRow(list, row, 60);
}

} // namespace NavigationClicks
