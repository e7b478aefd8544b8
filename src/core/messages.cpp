#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>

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

// The desktop sends the rest of a double or triple click whose first click closed a modal box or
// dialog to whatever lies beneath once the box is gone, where a list takes it for clicks of its
// own: a cell editor opens, a tick toggles. It comes as a double-click or, when the box opened
// while a press was handled, as a plain press; so every press of that gesture is told by its
// time alone: within a double click's time of the press before it.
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
                window && window->isWindow() && window->isModal() && window == m_pressedIn) {
                m_guarding = true;
                m_gestureAt = m_pressedAt;
                // A box closed by the press itself leaves its release to come.
                m_releaseSwallowed = true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            // A widget's own, not the window's: the window still keeps its account of the mouse.
            if (watched->isWidgetType())
                return swallowed(static_cast<QWidget *>(watched),
                                 static_cast<QMouseEvent *>(event));
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool swallowed(QWidget *receiver, const QMouseEvent *event)
    {
        const quint64 at = event->timestamp();
        // Older than the gesture: the press that opened the box, still on its way, or its release.
        if (m_guarding && at < m_gestureAt)
            return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const bool swallow = m_guarding && m_releaseSwallowed;
            m_releaseSwallowed = false;
            return swallow;
        }
        if (m_guarding
            && at - m_gestureAt
                <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval())) {
            m_gestureAt = at;
            m_releaseSwallowed = true;
            return true;
        }
        m_guarding = false;
        m_releaseSwallowed = false;
        if (at >= m_pressedAt) {
            m_pressedAt = at;
            m_pressedIn = receiver->window();
        }
        return false;
    }

    // The last press let through, and the window it landed in.
    quint64 m_pressedAt = 0;
    QPointer<QWidget> m_pressedIn;
    // A box that press closed: the press of the gesture's last click.
    bool m_guarding = false;
    quint64 m_gestureAt = 0;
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
