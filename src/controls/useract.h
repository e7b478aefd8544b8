// One act of the user: each press, key, wheel turn and window close, with all it sets off, is
// opened where his input enters the program (the application's notify). What the act sets off
// belongs to it, the focus change of a press and the message boxes and dialogs it opens included;
// a press in such a dialog is an act of its own. A data file the act cannot use is told once, in
// a message box (core/gesturefailure.h).
#pragma once

#include "core/gesturefailure.h"

#include <QString>

class UserAct
{
public:
    // Tells the user text: the failure the act under way met, in the page's own words. The act
    // says nothing more of it.
    static void tellFailure(const QString &text);
};
