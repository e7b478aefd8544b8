#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QWindow>

namespace Messages {
namespace {

ShowHandler &showHandler()
{
    static ShowHandler handler;
    return handler;
}

AskHandler &askHandler()
{
    static AskHandler handler;
    return handler;
}

BeepHandler &beepHandler()
{
    static BeepHandler handler;
    return handler;
}

// The desktop sends the rest of a double or triple click whose click closed a window (a modal box,
// a dialog, the article picker chosen from by a double click) to whatever lies beneath once the
// window is gone, where a list takes it for clicks of its own: a cell editor opens, a tick
// toggles, another customer is chosen. It comes as a double-click or, when the box opened while a
// press was handled, as a plain press; so every press of that gesture is told by its time and
// place alone: within a double click's time and distance of the press before it. A click
// elsewhere, however soon, is the user's next one. The gesture is swallowed at its window, before
// any widget sees it: a widget takes the focus as the press reaches it.
class RestOfAClosingGesture : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            if (const auto *window = qobject_cast<QWidget *>(watched);
                window && window->isWindow() && closesOnAClick(window) && m_pressedIn
                && window->windowHandle() == m_pressedIn) {
                m_guarding = true;
                m_gestureAt = m_pressedAt;
                m_gestureAtPoint = m_pressedAtPoint;
                // A window closed by the press itself leaves its release to come.
                m_releaseSwallowed = true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool release = event->type() == QEvent::MouseButtonRelease;
            // A press is told at its window, before a widget takes the focus. A release is told
            // at the widget: the window still keeps its account of the mouse.
            if (watched->isWindowType())
                return !release && swallowed(static_cast<QWindow *>(watched), mouse);
            if (!watched->isWidgetType())
                break;
            // Told at its window already; a press sent to the widget alone is told here.
            if (!release && mouse->timestamp() == m_pressedAt
                && mouse->globalPosition().toPoint() == m_pressedAtPoint)
                break;
            return swallowed(static_cast<QWidget *>(watched)->window()->windowHandle(), mouse);
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A menu, a list dropped down or a tip closes on any click, as part of it.
    static bool closesOnAClick(const QWidget *window)
    {
        const Qt::WindowType type = window->windowType();
        return type != Qt::Popup && type != Qt::ToolTip;
    }

    bool nearTheGesture(quint64 at, const QPoint &point) const
    {
        const QStyleHints *hints = QGuiApplication::styleHints();
        const int distance = hints->mouseDoubleClickDistance();
        return at - m_gestureAt <= quint64(hints->mouseDoubleClickInterval())
            && qAbs(point.x() - m_gestureAtPoint.x()) <= distance
            && qAbs(point.y() - m_gestureAtPoint.y()) <= distance;
    }

    bool swallowed(QWindow *window, const QMouseEvent *event)
    {
        const quint64 at = event->timestamp();
        const QPoint point = event->globalPosition().toPoint();
        // Older than the gesture: the press that opened the box, still on its way, or its release.
        if (m_guarding && at < m_gestureAt)
            return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const bool swallow = m_guarding && m_releaseSwallowed;
            m_releaseSwallowed = false;
            return swallow;
        }
        if (m_guarding && nearTheGesture(at, point)) {
            m_gestureAt = at;
            m_gestureAtPoint = point;
            m_releaseSwallowed = true;
            return true;
        }
        m_guarding = false;
        m_releaseSwallowed = false;
        if (at >= m_pressedAt) {
            m_pressedAt = at;
            m_pressedAtPoint = point;
            m_pressedIn = window;
        }
        return false;
    }

    // The last press let through, where it was, and the window it landed in.
    quint64 m_pressedAt = 0;
    QPoint m_pressedAtPoint;
    QPointer<QWindow> m_pressedIn;
    // A window that press closed: the press of the gesture's last click.
    bool m_guarding = false;
    quint64 m_gestureAt = 0;
    QPoint m_gestureAtPoint;
    bool m_releaseSwallowed = false;
};

} // namespace

void ignoreTheRestOfClosingClicks()
{
    static QPointer<QObject> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new RestOfAClosingGesture(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void show(const QString &text)
{
    if (showHandler()) {
        showHandler()(text);
        return;
    }
    ignoreTheRestOfClosingClicks();
    QMessageBox box(QApplication::activeWindow());
    box.setText(displayText(text));
    box.exec();
}

int ask(const QString &message, const QString &explanation, const QStringList &buttons,
        int defaultIndex, int cancelIndex, Icon icon)
{
    if (askHandler())
        return askHandler()(message, explanation, buttons, defaultIndex, cancelIndex);

    ignoreTheRestOfClosingClicks();
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(icon == Icon::Caution ? QMessageBox::Warning : QMessageBox::Question);
    box.setText(displayText(message));
    box.setInformativeText(displayText(explanation));
    QList<QPushButton *> pushButtons;
    for (int i = 0; i < buttons.size(); ++i) {
        const auto role = i == cancelIndex ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        pushButtons.append(box.addButton(buttons.at(i), role));
    }
    if (defaultIndex >= 0 && defaultIndex < pushButtons.size())
        box.setDefaultButton(pushButtons.at(defaultIndex));
    if (cancelIndex >= 0 && cancelIndex < pushButtons.size())
        box.setEscapeButton(pushButtons.at(cancelIndex));
    box.exec();
    const int pressed = pushButtons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return pressed >= 0 ? pressed : cancelIndex;
}

void beep()
{
    if (beepHandler()) {
        beepHandler()();
        return;
    }
    QApplication::beep();
}

void setShowHandler(ShowHandler handler)
{
    showHandler() = std::move(handler);
}

void setAskHandler(AskHandler handler)
{
    askHandler() = std::move(handler);
}

void setBeepHandler(BeepHandler handler)
{
    beepHandler() = std::move(handler);
}

} // namespace Messages
