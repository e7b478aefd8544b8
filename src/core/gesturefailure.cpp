#include "gesturefailure.h"

namespace GestureFailure {

struct Act
{
    Act *outer = nullptr;
    Scope::Tell tell;
    bool met = false;
    bool said = false;
    QString text;
    int changes = 0;
};

namespace {

// The innermost act open, or none.
Act *&current()
{
    static Act *value = nullptr;
    return value;
}

// The changes held with no act open.
int &changesOutsideActs()
{
    static int value = 0;
    return value;
}

// The changes the act under way holds. Acts and Changes both live on the stack: the act under way
// when a Change ends is the one it began in.
int &changes()
{
    return current() ? current()->changes : changesOutsideActs();
}

} // namespace

Scope::Scope(Tell tell)
    : m_act(new Act{current(), std::move(tell)})
{
    current() = m_act.get();
}

Scope::~Scope()
{
    current() = m_act->outer;
}

bool inAnAct()
{
    return current() != nullptr;
}

bool met()
{
    return current() && current()->met;
}

QString text()
{
    return current() ? current()->text : QString();
}

bool said()
{
    return current() && current()->said;
}

void meet(const QString &text)
{
    if (Act *act = current()) {
        act->met = true;
        act->text = text;
    }
}

void sayOnce()
{
    Act *act = current();
    if (!act || !act->met || act->said)
        return;
    // Said before the box opens: what runs while it is open says nothing more.
    act->said = true;
    if (act->tell)
        act->tell(act->text);
}

void told()
{
    if (met())
        current()->said = true;
}

Change::Change()
{
    ++changes();
}

Change::~Change()
{
    --changes();
}

bool changing()
{
    return changes() > 0;
}

} // namespace GestureFailure
