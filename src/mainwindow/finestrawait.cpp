#include "finestrawait.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include "controls/pagewidgets.h"
#include "core/lingua.h"

FinestraWait *FinestraWait::instance()
{
    return opened(QString());
}

FinestraWait *FinestraWait::forStart()
{
    return opened(QCoreApplication::translate(
        "Marnu", "Getting the data file ready...\nPlease wait for a while"));
}

FinestraWait *FinestraWait::forPrintout()
{
    return opened(QCoreApplication::translate(
        "Marnu", "Preparing the printout...\nPlease wait for a while"));
}

FinestraWait *FinestraWait::forWork(StartupWait::Work work)
{
    return work == StartupWait::Work::Printout ? forPrintout() : forStart();
}

FinestraWait *FinestraWait::opened(const QString &text)
{
    static QPointer<FinestraWait> open;
    // A closed window is only waiting for its deletion: it no longer counts as open.
    if (!open || open->m_closed) {
        open = new FinestraWait;
        // Shown with its own words from the first paint.
        if (!text.isEmpty())
            open->StaticText1()->setText(text);
        open->show();
    }
    return open;
}

FinestraWait::FinestraWait(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FinestraWait"));
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

void FinestraWait::Layout()
{
    // A title and nothing else in the frame: the user cannot close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Attendere"));
    setModal(true);
    setFixedSize(239, 100);
}

void FinestraWait::CreateControls()
{
    _CreateControls0();
}

void FinestraWait::_CreateControls0()
{
    QLabel *label = makeLabel(this, QStringLiteral("StaticText1"), Lingua::kDownloadManuale());
    label->setGeometry(13, 31, 206, 39);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    setTextColour(label, Qt::black);
}

QLabel *FinestraWait::StaticText1() const
{
    return findChild<QLabel *>(QStringLiteral("StaticText1"), Qt::FindDirectChildrenOnly);
}

void FinestraWait::closeEvent(QCloseEvent *event)
{
    // Only the socket handlers close it; the window manager's close is refused.
    if (event->spontaneous())
        event->ignore();
    else {
        m_closed = true;
        QDialog::closeEvent(event);
    }
}

void FinestraWait::keyPressEvent(QKeyEvent *event)
{
    // Escape would reject the dialog and close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
