// Message boxes, questions and the beep, behind one replaceable seam so tests run headless.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace Messages {

// Shows text in a modal message box (the program's MsgBox).
void show(const QString &text);
// The same, with details the box shows on request, in a list that scrolls: what does not fit.
void showWithDetails(const QString &text, const QString &details);

// The picture beside a question.
enum class Icon { Question, Caution };

// Asks a question with the given buttons; returns the index of the button pressed, or
// cancelIndex when the box is closed without a choice.
int ask(const QString &message, const QString &explanation, const QStringList &buttons,
        int defaultIndex, int cancelIndex, Icon icon = Icon::Question);

// A question about each of a list of names, set out in groups under their headings, every name
// with a tick of its own, unticked at first.
struct TickQuestion
{
    struct Group
    {
        QString heading;
        QString note; // a line under the heading, or none
        QStringList names;
    };
    QString message;
    QString explanation;
    QList<Group> groups;
    QString acceptButton; // the other button is Cancel
    Icon icon = Icon::Question;
};

// Asks it in a modal dialog; returns a tick for every name, group by group, or nothing when the
// baker cancels (Cancel, Escape, the window's close button).
std::optional<QList<bool>> askEach(const TickQuestion &question);

void beep();

// From now on the rest of a double or triple click whose click closed a window (a modal box, a
// dialog, the article picker) reaches nothing beneath it, whatever opened the window, nor moves
// the focus; a click elsewhere, however soon, and a double click that closes nothing act as ever.
// Once is enough: the program does it as it starts, show and ask before their box.
void ignoreTheRestOfClosingClicks();

// The text with carriage returns turned into line feeds: QLabel does not break lines on a lone
// carriage return.
QString displayText(QString text);

using ShowHandler = std::function<void(const QString &text)>;
using AskHandler = std::function<int(const QString &message, const QString &explanation,
                                     const QStringList &buttons, int defaultIndex,
                                     int cancelIndex)>;
using BeepHandler = std::function<void()>;
using DetailsHandler = std::function<void(const QString &details)>;
using AskEachHandler = std::function<std::optional<QList<bool>>(const TickQuestion &question)>;

// Replaces the real dialogs (tests); an empty handler restores them.
void setShowHandler(ShowHandler handler);
void setAskHandler(AskHandler handler);
void setBeepHandler(BeepHandler handler);
// Called beside the show handler with the details of every box shown, empty when it has none
// (tests).
void setDetailsHandler(DetailsHandler handler);
void setAskEachHandler(AskEachHandler handler);

} // namespace Messages
