// The mouse on a button as the desktop sends it: through the button's window, where the window
// system tells a double click from two clicks and every event filter of the button takes part.
#pragma once

#include <QList>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// The mouse events a widget receives, in order.
class MouseEventLog : public QObject
{
public:
    explicit MouseEventLog(QWidget *widget)
    {
        widget->installEventFilter(this);
    }

    QList<QEvent::Type> types;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            types.append(event->type());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// One click at the widget's centre. Two in a row are two clicks, never one double click.
inline void desktopClick(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}

// One double click at the widget's centre: press, release, double-click, release. Answers whether
// the widget received just these.
[[nodiscard]] inline bool desktopDoubleClick(QWidget *widget)
{
    const MouseEventLog received(widget);
    QWidget *window = widget->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       widget->mapTo(window, widget->rect().center()));
    return received.types
        == QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                               QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
}
