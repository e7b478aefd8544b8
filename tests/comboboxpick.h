// A row taken from a combo box's open list with the keyboard, as the user does: the list opened
// with Alt+Down, the row reached with the arrow keys, Return.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

// The gestures alone: what the box shows after them is the caller's to look at.
inline void chooseFromList(QComboBox *box, const QString &text)
{
    const int row = box->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    for (int step = 0; step <= box->count() && list->currentIndex().row() != row; ++step)
        QTest::keyClick(list, list->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(list->currentIndex().row(), row);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}

inline void pickFromList(QComboBox *box, const QString &text)
{
    chooseFromList(box, text);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(box->currentText(), text);
}
