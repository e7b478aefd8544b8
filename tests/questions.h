// The program's questions answered as a user answers them, each one recorded.
#pragma once

#include <QList>
#include <QScopeGuard>
#include <QString>
#include <QStringList>

#include <optional>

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

// Each question about every name of a list, as "heading: name, name; heading: name".
inline QString describe(const Messages::TickQuestion &question)
{
    QStringList groups;
    for (const Messages::TickQuestion::Group &group : question.groups)
        groups.append(group.heading + QStringLiteral(": ") + group.names.join(QStringLiteral(", ")));
    return groups.join(QStringLiteral("; "));
}

// Answers every question about each of a list of names by ticking the names in ticked ("*" for
// every name) and pressing its first button, or by Cancel when ticked is empty, until the
// returned guard goes. Each question is recorded as describe() gives it.
[[nodiscard]] inline auto tickNames(QStringList *asked, const std::optional<QStringList> *ticked)
{
    Messages::setAskEachHandler(
        [asked, ticked](const Messages::TickQuestion &question) -> std::optional<QList<bool>> {
            asked->append(describe(question));
            if (!*ticked)
                return std::nullopt;
            QList<bool> ticks;
            for (const Messages::TickQuestion::Group &group : question.groups) {
                for (const QString &name : group.names)
                    ticks.append((*ticked)->contains(name) || (*ticked)->contains(QStringLiteral("*")));
            }
            return ticks;
        });
    return qScopeGuard([] { Messages::setAskEachHandler({}); });
}
