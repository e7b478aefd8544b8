#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Messages {
namespace {

ShowHandler &showHandler()
{
    static ShowHandler handler;
    return handler;
}

AskHandler &askHandler()
{
    static AskHandler handler;
    return handler;
}

BeepHandler &beepHandler()
{
    static BeepHandler handler;
    return handler;
}

} // namespace

QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void show(const QString &text)
{
    if (showHandler()) {
        showHandler()(text);
        return;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setText(displayText(text));
    box.exec();
}

int ask(const QString &message, const QString &explanation, const QStringList &buttons,
        int defaultIndex, int cancelIndex, Icon icon)
{
    if (askHandler())
        return askHandler()(message, explanation, buttons, defaultIndex, cancelIndex);

    QMessageBox box(QApplication::activeWindow());
    box.setIcon(icon == Icon::Caution ? QMessageBox::Warning : QMessageBox::Question);
    box.setText(displayText(message));
    box.setInformativeText(displayText(explanation));
    QList<QPushButton *> pushButtons;
    for (int i = 0; i < buttons.size(); ++i) {
        const auto role = i == cancelIndex ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        pushButtons.append(box.addButton(buttons.at(i), role));
    }
    if (defaultIndex >= 0 && defaultIndex < pushButtons.size())
        box.setDefaultButton(pushButtons.at(defaultIndex));
    if (cancelIndex >= 0 && cancelIndex < pushButtons.size())
        box.setEscapeButton(pushButtons.at(cancelIndex));
    box.exec();
    const int pressed = pushButtons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return pressed >= 0 ? pressed : cancelIndex;
}

void beep()
{
    if (beepHandler()) {
        beepHandler()();
        return;
    }
    QApplication::beep();
}

void setShowHandler(ShowHandler handler)
{
    showHandler() = std::move(handler);
}

void setAskHandler(AskHandler handler)
{
    askHandler() = std::move(handler);
}

void setBeepHandler(BeepHandler handler)
{
    beepHandler() = std::move(handler);
}

} // namespace Messages
