// The standing-orders page: the customer search, each customer's default week (one list per
// weekday) and the customer's month of purchases.
#pragma once

#include <QString>
#include <QWidget>

#include "controls/listboxmodificabili.h"
#include "customers/monthgrid.h"
#include "products/articlereceiver.h"

#include <QSet>
#include <QVariant>

#include <array>

class AnchorLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class ListBase;
class MonthListEditor;

// One of the seven weekday lists; its index is the weekday number (1 = Sunday) minus one.
class ContainerCalendarioListaGiorno : public ListBoxModificabili
{
    Q_OBJECT

public:
    ContainerCalendarioListaGiorno(int index, QWidget *parent);

    int index() const { return m_index; }

private:
    int m_index;
};

class ContainerCalendario : public QWidget, public ArticleReceiver
{
    Q_OBJECT
    Q_INTERFACES(ArticleReceiver)

public:
    // Builds the page, prepares its lists, fills the year box and lists every customer.
    explicit ContainerCalendario(QWidget *parent = nullptr);
    // Writes back a weekday or month cell still being edited.
    ~ContainerCalendario() override;

    // The chosen customer's id as the customer list's hidden cell holds it; empty for none.
    QString IdClienteSelezionato;
    // The id of the weekday row selected last, and its weekday number (list index + 1).
    QString IdRigaGiorno;
    int NumeroGiorno = 0;
    // Set while a row is deleted and the lists reloaded: row saves then write nothing.
    bool CancellazioneRigaInCorso = false;
    // The id of the purchase row selected in the month list; empty for none.
    QString IdRigaMese;

    QLabel *StaticText1() const { return m_staticText1; }
    ListBase *ElencoClienti() const { return m_elencoClienti; }
    QLineEdit *CampoRicerca() const { return m_campoRicerca; }
    QPushButton *BevelButton1() const { return m_bevelButton1; }
    QTabWidget *TabPanel1() const { return m_tabPanel1; }
    // Weekday list of index 0 (Sunday) .. 6 (Saturday).
    ListBoxModificabili *ListaGiorno(int index) const;
    QLabel *StaticText2() const { return m_staticText2; }
    QLabel *StaticText3() const { return m_staticText3; }
    QLabel *StaticText4() const { return m_staticText4; }
    QLabel *StaticText5() const { return m_staticText5; }
    QLabel *StaticText6() const { return m_staticText6; }
    QLabel *StaticText7() const { return m_staticText7; }
    QLabel *StaticText8() const { return m_staticText8; }
    QPushButton *BevelButton2() const { return m_bevelButton2; }
    QPushButton *BottoneEliminaRigaGiorno() const { return m_bottoneEliminaRigaGiorno; }
    QPushButton *BevelButton4() const { return m_bevelButton4; }
    QPushButton *BevelButton5() const { return m_bevelButton5; }
    QPushButton *BevelButton6() const { return m_bevelButton6; }
    QPushButton *BevelButton7() const { return m_bevelButton7; }
    QPushButton *BevelButton8() const { return m_bevelButton8; }
    QPushButton *BevelButton9() const { return m_bevelButton9; }
    QPushButton *BottoneEliminaRigaGiorno1() const { return m_bottoneEliminaRigaGiorno1; }
    QPushButton *BottoneEliminaRigaGiorno11() const { return m_bottoneEliminaRigaGiorno11; }
    QPushButton *BottoneEliminaRigaGiorno111() const { return m_bottoneEliminaRigaGiorno111; }
    QPushButton *BottoneEliminaRigaGiorno1111() const { return m_bottoneEliminaRigaGiorno1111; }
    QPushButton *BottoneEliminaRigaGiorno11111() const { return m_bottoneEliminaRigaGiorno11111; }
    QPushButton *BottoneEliminaRigaGiorno111111() const { return m_bottoneEliminaRigaGiorno111111; }
    ListBoxModificabili *ListaMese() const { return m_listaMese; }
    QComboBox *MenuMese() const { return m_menuMese; }
    QComboBox *MenuAnno() const { return m_menuAnno; }
    QPushButton *BevelButton10() const { return m_bevelButton10; }
    QPushButton *BevelButton11() const { return m_bevelButton11; }
    QPushButton *BevelButton12() const { return m_bevelButton12; }
    QPushButton *BevelButton13() const { return m_bevelButton13; }
    QPushButton *BevelButton14() const { return m_bevelButton14; }
    QPushButton *BevelButton15() const { return m_bevelButton15; }
    QPushButton *BevelButton16() const { return m_bevelButton16; }
    QPushButton *BevelButton17() const { return m_bevelButton17; }

    void ElencoClienti_Change();
    // True when the key is consumed.
    bool CampoRicerca_KeyDown(int key);
    void BevelButton1_Action();
    void ListaGiorno_Change(ListBoxModificabili *list);
    // True when the key is consumed.
    bool ListaGiorno_CellKeyDown2(ListBoxModificabili *list, int row, int column,
                                  const QString &key);
    void ListaGiorno_CellTextChange(ListBoxModificabili *list, int row, int column);
    void ListaGiorno_CellLostFocus(ListBoxModificabili *list, int row, int column);
    bool ListaGiorno_HeaderPressed(ListBoxModificabili *list, int column);
    void BevelButton2_Action();
    void BottoneEliminaRigaGiorno_Action();
    void BevelButton4_Action();
    void BevelButton5_Action();
    void BevelButton6_Action();
    void BevelButton7_Action();
    void BevelButton8_Action();
    void BevelButton9_Action();
    void BottoneEliminaRigaGiorno1_Action();
    void BottoneEliminaRigaGiorno11_Action();
    void BottoneEliminaRigaGiorno111_Action();
    void BottoneEliminaRigaGiorno1111_Action();
    void BottoneEliminaRigaGiorno11111_Action();
    void BottoneEliminaRigaGiorno111111_Action();
    // True when the key is consumed.
    bool ListaMese_CellKeyDown2(int row, int column, const QString &key);
    void ListaMese_Change();
    void ListaMese_CellLostFocus(int row, int column);
    void ListaMese_CellTextChange(int row, int column);
    void ListaMese_CellAction(int row, int column);
    bool ListaMese_HeaderPressed(int column);
    void MenuMese_Change();
    void MenuAnno_Change();
    void BevelButton10_Action();
    void BevelButton11_Action();
    void BevelButton12_Action();
    void BevelButton13_Action();
    void BevelButton14_Action();
    void BevelButton15_Action();
    void BevelButton16_Action();
    // The write of Ok all (column "consegnato") and Paid all ("pagato"): customer, month, year.
    static QString markWholeMonthStatement(const QString &column);
    void BevelButton17_Action();

    // Searches the customers for the text of the search field.
    void EseguiRicerca();
    // Reads the customer list again by the search last run, the weekday lists and the month
    // list, keeping the search text, the chosen customer while the list shows him, the rows
    // chosen in the lists while they are listed, the month, the year and the tab.
    void reloadWhenShown();
    // Reloads the seven weekday lists and the month list for the chosen customer.
    void Recuperadatidadb();
    // Price times quantity as money text; an empty text counts as 0.
    QString TotaleRiga(const QString &prezzo, const QString &quantita) const;
    // Deletes the row selected in the weekday list of that index; a beep when it shows none.
    void CancellaRigaSettimana(int index);
    void NuovaRigaSettimana(int index);
    // Writes the cells typed into of one row of a weekday list to the record its own hidden id
    // names. True when written.
    bool ModificaRigaSettimana(int index, int row, const MonthGrid::TypedRow &typed);
    // Writes one row of the month list into its own purchase; nothing while a delete reloads.
    void ModificaRigaMese(int row);
    // Whether the customer (id as text) holds a purchase in the month and year shown.
    bool ControlloSeGiaInseritoMese(const QString &idCliente);

    ArticlePlacement receiveArticle(const ArticleTarget &target, int listIndex,
                                    const ChosenArticle &article) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void createDefaultWeekTab(AnchorLayout *layout);
    void createMonthTab(AnchorLayout *layout);
    void Event_Open();

    void showTab(int index);
    // Fills the customer list by the search last run.
    void runSearch();
    // Commits every weekday cell being edited, so a reload loses no typing.
    void commitOpenEditors();
    // Fills the seven weekday lists with the chosen customer's rows, all of them or, when one
    // cannot be read (its text was shown), none: the lists are then as they were.
    bool loadDefaultWeek();
    void loadMonth();
    // The weekday row (list, row) whose hidden id is rowId; false when it is gone.
    bool findWeekdayRow(int listIndex, qint64 rowId, int *row) const;
    void openArticlePicker(ListBoxModificabili *list, int row, int column, const QString &text);

    void connectMonthList();
    // The month of the month menu, and the one year the page works in: that of the rows shown.
    int shownMonth() const;
    int shownYear() const;
    void markWholeMonth(const QString &column);
    // Copies the customer's Monday to Tuesday .. Saturday, every copy or none; false, with the
    // failure in lastErrorText(), when nothing was copied.
    bool copyMondayToTheWeek(qint64 customer);
    void printMonth();

    QLabel *m_staticText1 = nullptr;
    ListBase *m_elencoClienti = nullptr;
    QLineEdit *m_campoRicerca = nullptr;
    QPushButton *m_bevelButton1 = nullptr;
    QTabWidget *m_tabPanel1 = nullptr;
    std::array<ContainerCalendarioListaGiorno *, 7> m_listaGiorno{};
    // The weekday rows typed into, by their ids (one table for the seven lists).
    MonthGrid::EditedRows m_weekEdited;
    QLabel *m_staticText2 = nullptr;
    QLabel *m_staticText3 = nullptr;
    QLabel *m_staticText4 = nullptr;
    QLabel *m_staticText5 = nullptr;
    QLabel *m_staticText6 = nullptr;
    QLabel *m_staticText7 = nullptr;
    QLabel *m_staticText8 = nullptr;
    QPushButton *m_bevelButton2 = nullptr;
    QPushButton *m_bottoneEliminaRigaGiorno = nullptr;
    QPushButton *m_bevelButton4 = nullptr;
    QPushButton *m_bevelButton5 = nullptr;
    QPushButton *m_bevelButton6 = nullptr;
    QPushButton *m_bevelButton7 = nullptr;
    QPushButton *m_bevelButton8 = nullptr;
    QPushButton *m_bevelButton9 = nullptr;
    QPushButton *m_bottoneEliminaRigaGiorno1 = nullptr;
    QPushButton *m_bottoneEliminaRigaGiorno11 = nullptr;
    QPushButton *m_bottoneEliminaRigaGiorno111 = nullptr;
    QPushButton *m_bottoneEliminaRigaGiorno1111 = nullptr;
    QPushButton *m_bottoneEliminaRigaGiorno11111 = nullptr;
    QPushButton *m_bottoneEliminaRigaGiorno111111 = nullptr;
    ListBoxModificabili *m_listaMese = nullptr;
    QComboBox *m_menuMese = nullptr;
    QComboBox *m_menuAnno = nullptr;
    QPushButton *m_bevelButton10 = nullptr;
    QPushButton *m_bevelButton11 = nullptr;
    QPushButton *m_bevelButton12 = nullptr;
    QPushButton *m_bevelButton13 = nullptr;
    QPushButton *m_bevelButton14 = nullptr;
    QPushButton *m_bevelButton15 = nullptr;
    QPushButton *m_bevelButton16 = nullptr;
    QPushButton *m_bevelButton17 = nullptr;

    // The bound patterns of the search last run.
    QVariantList m_searchedPatterns;
    MonthListEditor *m_monthEditor = nullptr;
    // The year of the month list's rows, which every month command acts on; read from the year
    // box at each load, and kept while the box's text names no year.
    int m_shownYear;

    // The controls standing on each tab; only those of the shown tab are visible.
    std::array<QList<QWidget *>, 2> m_tabControls;
};
