/*
 * The day-picker sheet. The constructor lays out a label, a combo box and an Ok button on an
 * anchor layout. ComposizioneMenuGIorno must run before the sheet is shown: it stores the month,
 * year and customer and fills the combo with that month's days. Ok turns the chosen day into one
 * "acquisti" record for that customer and accepts the sheet when the insert succeeds. execSheet
 * shows the sheet modally, or hands it to a static handler that every sheet shares.
 */
#include "finestraselezionagiorno.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "controls/pagewidgets.h"
#include "core/anchorlayout.h"
#include "core/database.h"
#include "core/lingua.h"

namespace {

// A function-local static, built on first use and shared by every sheet: setExecHandler writes it
// and execSheet reads it.
FinestraSelezionaGIorno::ExecHandler &execHandler()
{
    static FinestraSelezionaGIorno::ExecHandler handler;
    return handler;
}

} // namespace

FinestraSelezionaGIorno::FinestraSelezionaGIorno(QWidget *parent)
    : QDialog(parent, Qt::Sheet)
{
    setObjectName(QStringLiteral("FinestraSelezionaGIorno"));
    setWindowTitle(QStringLiteral("senza titolo"));
    setWindowModality(Qt::WindowModal);
    resize(150, 100);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    auto *layout = new AnchorLayout(QSize(150, 100), this);

    m_staticText1 = makeLabel(this, QStringLiteral("StaticText1"), Lingua::kSelezionaGiorno());
    m_staticText1->setAlignment(Qt::AlignCenter);
    m_staticText1->setFont(systemFontOfSize(10));
    layout->addWidget(m_staticText1, QRect(7, 7, 136, 20), AnchorLayout::Left | AnchorLayout::Top);
    fitCaption(m_staticText1);

    m_menuGiorno = new QComboBox(this);
    m_menuGiorno->setObjectName(QStringLiteral("MenuGiorno"));
    layout->addWidget(m_menuGiorno, QRect(35, 40, 80, 20), AnchorLayout::Left | AnchorLayout::Top);

    m_bevelButton1 = makePushButton(this, QStringLiteral("BevelButton1"), QStringLiteral("Ok"));
    layout->addWidget(m_bevelButton1, QRect(45, 72, 60, 22),
                      AnchorLayout::Left | AnchorLayout::Top);
    connect(m_bevelButton1, &QPushButton::clicked, this,
            &FinestraSelezionaGIorno::BevelButton1_Action);
}

void FinestraSelezionaGIorno::ComposizioneMenuGIorno(int month, int year,
                                                     const QString &customerId)
{
    IdClienteSelezionato = customerId;
    AnnoSelezionato = year;
    MeseSelezionato = month;
    const QDate first(year, month, 1);
    // Stops clear() and addItem() from emitting the combo's change signals while the list is
    // rebuilt; the signals resume when the blocker goes out of scope.
    const QSignalBlocker blocker(m_menuGiorno);
    m_menuGiorno->clear();
    // One entry per day, as text: February 2024 gives "1" to "29". The check below leaves an empty
    // list without a current index.
    for (int day = 1; day <= first.daysInMonth(); ++day)
        m_menuGiorno->addItem(QString::number(day));
    if (m_menuGiorno->count() > 0)
        m_menuGiorno->setCurrentIndex(0);
}

void FinestraSelezionaGIorno::BevelButton1_Action()
{
    // toInt() gives 0 for empty or non-numeric text, and month and year are 0 until
    // ComposizioneMenuGIorno runs; either case makes the date invalid, so Ok does nothing.
    const QDate day(AnnoSelezionato, MeseSelezionato, m_menuGiorno->currentText().toInt());
    if (!day.isValid())
        return;
    appoggioSQLite::DatabaseRecord record;
    record.setColumn(QStringLiteral("data"), day);
    record.setColumn(QStringLiteral("giorno"), day.day());
    record.setColumn(QStringLiteral("mese"), day.month());
    record.setColumn(QStringLiteral("anno"), day.year());
    record.setColumn(QStringLiteral("descrizione"), Lingua::kNuovaRiga());
    // toLongLong() gives 0 for an id that is not a number.
    const qint64 customer = IdClienteSelezionato.toLongLong();
    record.setColumn(QStringLiteral("idcli"), customer);
    // The customer's clienti row is passed with the insert; after a failure, recordWasGone()
    // separates a vanished customer, which closes the sheet, from other failures, which leave it
    // open.
    if (!appoggioSQLite::insertRecord(QStringLiteral("acquisti"), record,
                                      {QStringLiteral("clienti"), customer})) {
        // Another day would not bring back a customer deleted meanwhile.
        if (appoggioSQLite::recordWasGone())
            reject();
        return;
    }
    accept();
}

int FinestraSelezionaGIorno::execSheet()
{
    // With a handler set, the sheet is never shown, and the handler's return value stands in for
    // exec()'s result.
    if (execHandler())
        return execHandler()(*this);
    return exec();
}

void FinestraSelezionaGIorno::setExecHandler(ExecHandler handler)
{
    execHandler() = std::move(handler);
}
