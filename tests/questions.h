// The program's questions answered as a user answers them, each one recorded.
#pragma once

#include <QList>
#include <QScopeGuard>
#include <QString>
#include <QStringList>

#include "core/messages.h"

struct Question
{
    QString message, explanation;
    QStringList buttons;
    int defaultIndex = -1;
    int cancelIndex = -1;
};

// Answers every question with the button whose text is answer, "default" for the default button
// or "closed" for the box closed without a choice, until the returned guard goes.
[[nodiscard]] inline auto answerQuestions(QList<Question> *asked, const QString &answer)
{
    Messages::setAskHandler([asked, answer](const QString &m, const QString &e,
                                            const QStringList &b, int d, int c) {
        asked->append({m, e, b, d, c});
        if (answer == QLatin1String("default"))
            return d;
        if (answer == QLatin1String("closed"))
            return c;
        return int(b.indexOf(answer));
    });
    return qScopeGuard([] { Messages::setAskHandler({}); });
}
