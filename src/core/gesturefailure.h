// One gesture of the user (a click, a key, a page shown, and all it sets off, its message boxes
// included) that meets a data file it cannot use: another program holds it, or it can no longer
// be changed. From then on the gesture writes nothing more, reads nothing more where the file
// cannot be read either, and the user is told once.
#pragma once

#include <QString>

namespace GestureFailure {

// What the gesture can no longer do with the file: a file that may only be read is still read.
enum class Stop { Writes, ReadsAndWrites };

// Whether the gesture under way has met such a file: every later write of it is refused without
// touching the file.
bool met();
// Whether every later read of the gesture is refused too: what the pages show is then all that is
// known of the file.
bool readsStopped();
// What the user is told of it.
QString text();

// Records that the gesture met the file; the user is told text now when show is true and the
// gesture has said nothing of it yet. A gesture that has met it already keeps its first text.
void meet(const QString &text, Stop stop, bool show);
// Tells the user of the failure the gesture met, unless it was said already.
void sayOnce();

// Held while a message box is open: what happens in it (its timers, the click that closes it)
// belongs to the gesture that opened it. A box that tells something, shown once the gesture has
// met the file, was the one about it.
class Box
{
public:
    enum Kind { Tells, Asks };
    explicit Box(Kind kind);
    ~Box();
    Box(const Box &) = delete;
    Box &operator=(const Box &) = delete;
};

// Forgets the failure: the next gesture uses the file again. The program does it by itself when
// it is back in its event loop, or the user presses a key or a mouse button there; a start and a
// close do it too.
void forget();

// Held while a gesture means to change the file: a read that fails then tells the user that the
// change was not saved, not merely that the file could not be read.
class Change
{
public:
    Change();
    ~Change();
    Change(const Change &) = delete;
    Change &operator=(const Change &) = delete;
};
// Whether a Change is held.
bool changing();

} // namespace GestureFailure
