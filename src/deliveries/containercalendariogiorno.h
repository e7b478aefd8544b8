// The daily deliveries page: a month calendar of day buttons, the purchases of one day customer
// by customer (every customer or one zone) with delivered marks and the day's total, the printed
// list, and the controls of the delivery labels.
#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QWidget>

#include "controls/listboxmodificabili.h"
#include "customers/monthgrid.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class ContainerCalendarioGiorno : public QWidget
{
    Q_OBJECT

public:
    // Cells of a day-list row; the purchase and customer ids are hidden cells past the six shown,
    // filled on purchase rows only.
    enum Colonna {
        ColCodice = 0,
        ColDescrizione = 1,
        ColPrezzo = 2,
        ColQuantita = 3,
        ColTotale = 4,
        ColConsegnato = 5,
        ColIdAcquisto = 6,
        ColIdCliente = 7,
    };
    static constexpr int DayButtonCount = 37;
    static constexpr int WeekdayCount = 7;
    // The years the year menu offers.
    static constexpr int FirstYear = 2010;
    static constexpr int LastYear = 2039;

    // Builds the page and opens it on today's deliveries.
    explicit ContainerCalendarioGiorno(QWidget *parent = nullptr);
    // Writes back a delivery cell still being edited.
    ~ContainerCalendarioGiorno() override;

    // The day chosen in the calendar; a change of month or year moves it without reading the
    // list again.
    QDate whichDate;
    // The purchase id of the selected purchase row; empty when none is selected.
    QString IdRigaGiorno;
    // The point of the label being drawn on an A4 sheet; only the label printing uses them.
    int xEtichettaA4 = 0;
    int yEtichettaA4 = 0;

    // The day the list's rows were read for (null before the first read). The labels use it, so
    // a calendar moved to another month without a new list never mixes two days.
    QDate listDate() const { return m_listDate; }
    // The selected row of the day list, -1 for none.
    int selectedRow() const { return m_listaGiorno->ListIndex(); }
    // A purchase row, as opposed to a customer heading, the dash or the sum row.
    bool isPurchaseRow(int row) const { return !purchaseId(row).isEmpty(); }
    // The hidden ids of a row; empty on every row but a purchase row.
    QString purchaseId(int row) const { return m_listaGiorno->Cell(row, ColIdAcquisto); }
    QString customerId(int row) const { return m_listaGiorno->Cell(row, ColIdCliente); }

    QLabel *Titolo() const { return m_titolo; }
    QGroupBox *GroupBox1() const { return m_groupBox1; }
    QPushButton *BevelButton1(int index) const { return m_bevelButton1.value(index); }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QPushButton *PushButton3() const { return m_pushButton3; }
    QLabel *StaticText1(int index) const { return m_staticText1.value(index); }
    QComboBox *PopupMonth() const { return m_popupMonth; }
    QComboBox *PopupYear() const { return m_popupYear; }
    ListBoxModificabili *ListaGiorno() const { return m_listaGiorno; }
    QLabel *DataSelezionata() const { return m_dataSelezionata; }
    // The label preview: the labels set its picture.
    QLabel *CanvasAnteprima() const { return m_canvasAnteprima; }
    QPushButton *BevelButton2() const { return m_bevelButton2; }
    QLabel *StaticText2() const { return m_staticText2; }
    QComboBox *ImpostazioneEtichetta() const { return m_impostazioneEtichetta; }
    QComboBox *Zona() const { return m_zona; }
    QLabel *StaticText3() const { return m_staticText3; }
    QComboBox *StileEtichetta() const { return m_stileEtichetta; }
    QLabel *StaticText4() const { return m_staticText4; }
    QRadioButton *RadioDymo() const { return m_radioDymo; }
    QRadioButton *RadioA4() const { return m_radioA4; }
    QPushButton *BevelButton3() const { return m_bevelButton3; }
    QRadioButton *RadioA5() const { return m_radioA5; }

    void BevelButton1_Action(QPushButton *button);
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void PopupMonth_Change();
    void PopupYear_Change();
    void ListaGiorno_Change();
    void ListaGiorno_CellAction(int row, int column);
    // True refuses the key.
    bool ListaGiorno_CellKeyDown2(int row, int column, const QString &key);
    void ListaGiorno_CellLostFocus(int row, int column);
    void ListaGiorno_CellTextChange(int row, int column);
    // True: the list keeps its order.
    bool ListaGiorno_HeaderPressed(int column);
    void BevelButton2_Action();
    void ImpostazioneEtichetta_Change();
    void Zona_Change();
    void StileEtichetta_Change();
    void BevelButton3_Action();

    // Shows the month of whichDate on the day buttons and in the two menus. (Named apart from
    // QWidget::update, which it would otherwise hide.)
    void updateMonthGrid();
    // Reads the list again for whichDate and the zone chosen in the zone menu; false when the file
    // could not be read, and the list of that day and zone keeps what it showed.
    bool RigeneraElencoGiorno();
    // The select of the day's list (year, month, day, then the zone unless all are listed).
    static QString dayListSelect(bool allZones);
    // Price times quantity as money text; a text that is no number counts as 0.
    static QString TotaleRiga(const QString &prezzo, const QString &quantita);
    // Label preview and label printing.
    void AzzeraAnteprima();
    void RidisegnaAnteprima();
    void StampaEtichetteDymo();
    QString TroncaRigaPerStampa(const QString &text);
    // Refills the zone menu and chooses "Select all", which reads the list again; the navigation
    // calls it each time the page is chosen.
    void RigeneraMenuZona();
    void StampaEtichetteA4();
    void ImpostaPosizioneEtichettaA4(int position);
    void StampaEtichetteA4NEW();
    void ImpostaPosizioneEtichettaA4NEW(int position);

signals:
    // The zone menu has been filled again.
    void menuZonaRigenerato();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
    // Sets whichDate to today and draws its month; showToday lists its purchases too.
    void chooseToday();
    void showToday();
    // Moves whichDate to another month, keeping the chosen day or the month's last day.
    void moveToMonth(int year, int month);
    // Stores the cells of a purchase row typed into; false when nothing was written. The row
    // then shows what is stored.
    bool savePurchaseRow(int row, const MonthGrid::TypedRow &typed);
    // The day's purchases as listed (the zone as when the list was read).
    std::optional<QSqlQuery> readDay();
    // The dash and the sum that close a list whose purchases add up to sum.
    static QList<ListModel::Row> sumRows(double sum);
    // The day's sum as the file gives it, after a stored change.
    void showDaySum();
    // After a failed write: when its purchase was gone, the list's day is read again.
    void rebuildWhenGone();
    // Reads the list's day again as the file holds it, keeping the chosen row and the scroll;
    // false when the file could not be read, and the list shows what it showed.
    bool readListedDayAgain();

    QLabel *m_titolo = nullptr;
    QGroupBox *m_groupBox1 = nullptr;
    QList<QPushButton *> m_bevelButton1;
    QPushButton *m_pushButton1 = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QPushButton *m_pushButton3 = nullptr;
    QList<QLabel *> m_staticText1;
    QComboBox *m_popupMonth = nullptr;
    QComboBox *m_popupYear = nullptr;
    ListBoxModificabili *m_listaGiorno = nullptr;
    QLabel *m_dataSelezionata = nullptr;
    QLabel *m_canvasAnteprima = nullptr;
    QPushButton *m_bevelButton2 = nullptr;
    QLabel *m_staticText2 = nullptr;
    QComboBox *m_impostazioneEtichetta = nullptr;
    QComboBox *m_zona = nullptr;
    QLabel *m_staticText3 = nullptr;
    QComboBox *m_stileEtichetta = nullptr;
    QLabel *m_staticText4 = nullptr;
    QRadioButton *m_radioDymo = nullptr;
    QRadioButton *m_radioA4 = nullptr;
    QPushButton *m_bevelButton3 = nullptr;
    QRadioButton *m_radioA5 = nullptr;

    QDate m_listDate;
    // The zone the list was read for; empty for all.
    QString m_listZone;
    MonthGrid::EditedRows m_edited{ColIdAcquisto};
    // The day last chosen with a day button or Today, kept across months that lack it.
    int m_chosenDay = 1;
};
