// The article picker: lists the products whose code or description holds a text and hands the
// chosen one back to the order row that asked for it.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "products/articlereceiver.h"

class QPushButton;
class ListBase;

class FinestraSelezioneArticolo : public QWidget
{
    Q_OBJECT

public:
    // The open picker, or a new one (visible, empty, Select disabled) when none is open.
    // A page's order row opens it with instance(), then Show(), then one search:
    //   picker->RicercaCodice(text, 1, weekdayIndex, {this, ArticleOrigin::WeekdayRow, rowId});
    static FinestraSelezioneArticolo *instance();
    ~FinestraSelezioneArticolo() override;

    // Told when the row a choice was for has left its list (deleted, paid, another customer or
    // month shown): the row may still be in the file, so it is not called deleted.
    static QString rowNotListedText();

    // Visible, in front and with the focus, also when the user had minimised it.
    void Show();

    ListBase *ElencoArticoli() const { return m_elencoArticoli; }
    QPushButton *BottoneSeleziona() const { return m_bottoneSeleziona; }
    QPushButton *PushButton2() const { return m_pushButton2; }

    // Lists the products whose code holds text (LIKE wildcards act as such); a single hit is
    // delivered to target at once.
    void RicercaCodice(const QString &testo, int stato, int indiceRitorno,
                       const ArticleTarget &target);
    // The same over the description.
    void RicercaDescrizione(const QString &testo, int stato, int indiceRitorno,
                            const ArticleTarget &target);

    // Delivers the selected product, as the catalogue holds it now, to the target of the last
    // search and closes the picker; says so when the target's row has left its list.
    void InviaDati();

    void ElencoArticoli_Change();
    void ElencoArticoli_DoubleClick();
    void BottoneSeleziona_Action();
    void PushButton2_Action();

    QString CodiceArticoloDaInviare;
    QString DescrizioneArticoloDaInviare;
    QString PrezzoArticoloDaInviare;
    qint64 StatoFinestra = 0;
    qint64 IndiceTabellaRitorno = 0;

protected:
    qint64 idArticoloSelezionato = 0;

    void closeEvent(QCloseEvent *event) override;

private:
    FinestraSelezioneArticolo();

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();

    void ricerca(const char *column, const QString &testo, int stato, int indiceRitorno,
                 const ArticleTarget &target);
    void ControlloSeUno();
    // Runs the selection step; true when a row is selected.
    bool selectionStep();
    void fitCodesAndPrices();

    ListBase *m_elencoArticoli = nullptr;
    QPushButton *m_bottoneSeleziona = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    ArticleTarget m_target;
};
