// One act of the user, opened where he acts and closed when it is done: a press of a page button,
// a key or a click on a list, a page chosen, a menu command. What the act sets off belongs to it,
// the message boxes and dialogs it opens included; a press in such a dialog is an act of its own.
// A data file the act cannot use is told once, in a message box (core/gesturefailure.h).
#pragma once

#include "core/gesturefailure.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class UserAct
{
public:
    // Where the user acts himself, an act begins anew. What follows from an act without being
    // one (a cell left as the focus moves) belongs to the act under way, and is one of its own
    // only where none is.
    enum class Begins { Anew, UnlessUnderWay };

    explicit UserAct(Begins begins = Begins::Anew);
    Q_DISABLE_COPY_MOVE(UserAct)

    // Tells the user text: the failure the act under way met, in the page's own words. The act
    // says nothing more of it.
    static void tellFailure(const QString &text);

private:
    std::optional<GestureFailure::Scope> m_scope;
};
