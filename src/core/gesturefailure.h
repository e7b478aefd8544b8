// One act of the user (a press, a key, a click on a list, a page chosen, a menu command, and all
// it sets off, the focus change it causes and the message boxes and dialogs it opens included)
// that meets a data file it cannot use: another program holds it, or it can no longer be changed.
// From then on the act reads and writes nothing more, the pages keep what they showed, and the
// user is told once. The act is opened and closed where the user's input enters the program (the
// application's notify), which tells the user through it; with no act open (the start, a caller
// of its own) every failure is told on its own.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace GestureFailure {

// One act of the user, from where he acts until it is done. One opened while another is open (a
// press in a dialog the other opened) is an act of its own until it closes.
class Scope
{
public:
    // Shows the user the text of the failure the act met.
    using Tell = std::function<void(const QString &text)>;

    explicit Scope(Tell tell);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    std::unique_ptr<struct Act> m_act;
};

// Whether an act of the user is under way.
bool inAnAct();
// Whether the act under way has met such a file: every later read and write of it is refused
// without touching the file, and what the pages show is all that is known of it.
bool met();
// What the user is told of it.
QString text();
// Whether the user has been told of it.
bool said();

// Records that the act under way met the file, and what the user is to be told of it. Nothing is
// recorded outside an act.
void meet(const QString &text);
// Tells the user of the failure the act met, unless it was said already.
void sayOnce();
// The page has told the user of the act's failure in words of its own: nothing more is said of it.
void told();

// Held while the code means to change the file: a read that fails then tells the user that the
// change was not saved, not merely that the file could not be read. It belongs to the act under
// way: an act opened meanwhile (a press in a box the change asks) reads as ever.
class Change
{
public:
    Change();
    ~Change();
    Change(const Change &) = delete;
    Change &operator=(const Change &) = delete;
};
// Whether the act under way (or, with none open, the code outside acts) holds a Change.
bool changing();

} // namespace GestureFailure
