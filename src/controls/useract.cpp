#include "useract.h"

#include "core/messages.h"

void UserAct::tellFailure(const QString &text)
{
    // An act that said its failure already says nothing more of it.
    if (GestureFailure::met() && GestureFailure::said())
        return;
    GestureFailure::told();
    Messages::show(text);
}
