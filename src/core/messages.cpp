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

// The desktop sends the rest of a double click whose first click closed a modal box or dialog
// (the double-click and its release) to whatever lies beneath once the box is gone, where a list
// takes them for a press and a click of their own: a cell editor opens, a tick toggles.
class RestOfAClosingClick : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            if (const auto *window = qobject_cast<QWidget *>(watched);
                window && window->isWindow() && window->isModal()) {
                m_state = State::Closed;
                m_closedAt = m_lastMouseAt;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            // A widget's own, not the window's: the window still keeps its account of the mouse.
            if (watched->isWidgetType())
                return swallowed(static_cast<QMouseEvent *>(event));
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool swallowed(const QMouseEvent *event)
    {
        m_lastMouseAt = event->timestamp();
        switch (m_state) {
        case State::Idle:
            return false;
        case State::Closed: {
            // Only within a double click's time of the click that closed the box: a press starts
            // a gesture of its own.
            const bool sameGesture = event->type() != QEvent::MouseButtonPress
                && event->timestamp() - m_closedAt
                    <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            m_state = sameGesture && event->type() == QEvent::MouseButtonDblClick
                ? State::DoubleClickSwallowed
                : State::Idle;
            return sameGesture;
        }
        case State::DoubleClickSwallowed:
            if (event->type() == QEvent::MouseButtonDblClick)
                return true;
            // Its release, however late.
            m_state = State::Idle;
            return event->type() == QEvent::MouseButtonRelease;
        }
        return false;
    }

    enum class State { Idle, Closed, DoubleClickSwallowed };
    State m_state = State::Idle;
    quint64 m_lastMouseAt = 0;
    quint64 m_closedAt = 0;
};

} // namespace

void ignoreTheRestOfClosingClicks()
{
    static QPointer<QObject> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new RestOfAClosingClick(QCoreApplication::instance());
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
