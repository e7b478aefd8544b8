// The mouse on a button as the desktop sends it: through the button's window, where the window
// system tells a double click from two clicks and every event filter of the button takes part.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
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

// One click at a point of the widget, its centre by default. Two in a row are two clicks, never
// one double click.
inline void desktopClick(QWidget *widget, QPoint at = {})
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, at.isNull() ? widget->rect().center() : at));
}

// One double click at a point of the widget, its centre by default: press, release,
// double-click, release.
inline void sendDesktopDoubleClick(QWidget *widget, QPoint at = {})
{
    QWidget *window = widget->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       widget->mapTo(window, at.isNull() ? widget->rect().center() : at));
}

// Clicks on the widget, the first at its centre, each press ms after the one before and moved by
// step, as a hand makes them: the window system makes a double click of two presses within the
// desktop's double-click time and distance, and a plain press of a third.
inline void desktopClicks(QWidget *widget, int clicks, int ms, QPoint step = {})
{
    QWindow *window = widget->window()->windowHandle();
    QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    int time = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
    for (int click = 0; click < clicks; ++click) {
        const QPointF global = window->mapToGlobal(QPointF(at));
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, time);
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, time + 1);
        QCoreApplication::processEvents();
        time += ms;
        at += step;
    }
    // What QTest sends next is a gesture of its own.
    QTest::lastMouseTimestamp = time + QTest::mouseDoubleClickInterval;
}

// One double click at the widget's centre. Answers whether the widget received just press,
// release, double-click and release.
[[nodiscard]] inline bool desktopDoubleClick(QWidget *widget)
{
    const MouseEventLog received(widget);
    sendDesktopDoubleClick(widget);
    return received.types
        == QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                               QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
}

// A double click, or a triple click, one of whose clicks closes the window it lands in (a message
// box's OK on the first, a list that chooses on a double click on the second). The desktop sends
// the rest to the window under the mouse once that one is gone: construct to click up to the
// closing click, finish once the window has closed.
class DesktopClosingDoubleClick
{
public:
    // At a point of the widget, its centre by default.
    explicit DesktopClosingDoubleClick(QWidget *widget, int clicks = 2, int closingClick = 1,
                                       QPoint at = {})
        : m_global(widget->mapToGlobal(at.isNull() ? widget->rect().center() : at))
        , m_time(QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval)
        , m_clicks(clicks)
        , m_sent(closingClick)
    {
        // A window closed by the click may be deleted as soon as events are processed.
        const QPointer<QWindow> window = widget->window()->windowHandle();
        for (int click = 1; click <= closingClick; ++click) {
            send(window, QEvent::MouseButtonPress);
            // Closed by the press: its release goes to the window beneath.
            if (!window || !window->isVisible()) {
                m_releaseLeft = true;
                break;
            }
            send(window, QEvent::MouseButtonRelease);
        }
    }

    // False where no window lies under the mouse.
    [[nodiscard]] bool finish()
    {
        QWindow *beneath = QGuiApplication::topLevelAt(m_global);
        if (!beneath)
            return false;
        if (m_releaseLeft)
            send(beneath, QEvent::MouseButtonRelease);
        for (int click = m_sent + 1; click <= m_clicks; ++click) {
            send(beneath, QEvent::MouseButtonPress);
            send(beneath, QEvent::MouseButtonRelease);
        }
        // What QTest sends next is a gesture of its own.
        QTest::lastMouseTimestamp = m_time + QTest::mouseDoubleClickInterval;
        return true;
    }

    // After finish: one click on the widget's centre, ms after the last click, as a quick hand
    // clicks the next row.
    void clickSoonAfter(QWidget *widget, int ms)
    {
        m_global = widget->mapToGlobal(widget->rect().center());
        m_time += ms - 1;
        send(widget->window()->windowHandle(), QEvent::MouseButtonPress);
        send(widget->window()->windowHandle(), QEvent::MouseButtonRelease);
        QTest::lastMouseTimestamp = m_time + QTest::mouseDoubleClickInterval;
    }

private:
    // Within the desktop's double-click time, as close together as a quick hand makes them.
    void send(QWindow *window, QEvent::Type type)
    {
        const bool press = type == QEvent::MouseButtonPress;
        qt_handleMouseEvent(window, window->mapFromGlobal(m_global), m_global,
                            press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type,
                            Qt::NoModifier, ++m_time);
        QCoreApplication::processEvents();
    }

    QPoint m_global;
    int m_time;
    int m_clicks;
    int m_sent;
    bool m_releaseLeft = false;
};

// One notch of the mouse wheel over the widget's centre, down (towards the next row) or up, as
// its window passes it on from the window system.
inline void wheelNotch(QWidget *widget, bool down = true)
{
    const QPointF at = widget->rect().center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(),
                      QPoint(0, down ? -QWheelEvent::DefaultDeltasPerStep
                                     : QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::instance()->notify(widget, &wheel);
}

// Types text into the widget with the keyboard focus, a key event a character with the
// character as its text: QTest::keyClicks types Latin-1 only, and a narrow no-break space
// (U+202F) reaches a field as such an event from a compose key or an input method.
inline void typeCharacters(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
