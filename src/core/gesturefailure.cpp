#include "gesturefailure.h"

#include "messages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace GestureFailure {
namespace {

struct State
{
    bool met = false;
    bool readsStopped = false;
    bool said = false;
    QString text;
    // The event loop the gesture runs in. Its own message boxes and dialogs run loops of their
    // own within it: what happens in those belongs to the gesture.
    int loopLevel = 0;
    int changes = 0;
    int boxesOpen = 0;
};

State &state()
{
    static State value;
    return value;
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// Whether the program is back out of every box and dialog the gesture opened. Before the first
// loop runs (the start, a test driving the pages itself) the first loop is the one to be back in.
bool outOfTheGesture()
{
    return state().boxesOpen == 0 && loopLevel() <= std::max(state().loopLevel, 1);
}

// Ends the gesture's failure where the program is back in the loop the gesture began in: when
// that loop has nothing more to do, or runs what the gesture left for later, or the user presses
// a key or a mouse button there. A timer that fires in the gesture's own message box, or the
// click that closes it, leaves it be: the gesture still has to finish.
class EndOfGesture : public QObject
{
public:
    explicit EndOfGesture(QCoreApplication *application)
        : QObject(application)
    {
        application->installEventFilter(this);
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                    &EndOfGesture::endWhenOut);
    }

    void watch() { QTimer::singleShot(0, this, &EndOfGesture::endWhenOut); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
            // Only the user's own: a key the program sends itself is part of its gesture.
            if (event->spontaneous())
                endWhenOut();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void endWhenOut()
    {
        if (state().met && outOfTheGesture())
            forget();
    }
};

void watchForTheEnd()
{
    static QPointer<EndOfGesture> watcher;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    if (!watcher)
        watcher = new EndOfGesture(application);
    watcher->watch();
}

} // namespace

bool met()
{
    return state().met;
}

bool readsStopped()
{
    return state().met && state().readsStopped;
}

QString text()
{
    return state().text;
}

void meet(const QString &text, Stop stop, bool show)
{
    State &now = state();
    if (!now.met) {
        now.met = true;
        now.said = false;
        now.text = text;
        now.loopLevel = loopLevel();
        watchForTheEnd();
    }
    if (stop == Stop::ReadsAndWrites)
        now.readsStopped = true;
    if (show)
        sayOnce();
}

void sayOnce()
{
    State &now = state();
    if (!now.met || now.said)
        return;
    // Said before the box opens: what runs while it is open says nothing more.
    now.said = true;
    Messages::show(now.text);
}

Box::Box(Kind kind)
{
    if (kind == Tells && state().met)
        state().said = true;
    ++state().boxesOpen;
}

Box::~Box()
{
    // What fired while the box was open is past: the end is looked for again.
    if (--state().boxesOpen == 0 && state().met)
        watchForTheEnd();
}

void forget()
{
    State &now = state();
    now.met = false;
    now.readsStopped = false;
    now.said = false;
    now.text.clear();
}

Change::Change()
{
    ++state().changes;
}

Change::~Change()
{
    --state().changes;
}

bool changing()
{
    return state().changes > 0;
}

} // namespace GestureFailure
