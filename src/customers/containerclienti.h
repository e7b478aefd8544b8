// The customer register page: search by text and zone, the customer form, the printed customer
// list and customer sheets; its second tab holds the chosen customer's month statement.
#pragma once

#include <QString>
#include <QVariantList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQuery;
class QTabWidget;
class QTextEdit;
class CampiPerDataBase;
class ListBase;
class ListBoxModificabili;
class CustomerStatement;

class ContainerClienti : public QWidget
{
    Q_OBJECT

public:
    // Builds the page, lists every customer and fills the zone and year choices.
    explicit ContainerClienti(QWidget *parent = nullptr);
    // Writes back a statement cell still being edited.
    ~ContainerClienti() override;

    // The id of the customer in the form, as the list's hidden cell holds it; empty when none is
    // chosen, and the next Confirm adds a customer.
    QString IdClienteSelezionato;
    // The purchase id of the statement row chosen in ListaMese; empty when none is.
    QString IdRigaMese;

    // The unpaid purchases of one customer (bound: his id), which the question before his
    // deletion counts and adds up.
    static QString unpaidOfCustomerSelect();

    QLabel *StaticText1() const { return m_staticText1; }
    ListBase *ElencoClienti() const { return m_elencoClienti; }
    QLineEdit *CampoRicerca() const { return m_campoRicerca; }
    QPushButton *BevelButton1() const { return m_bevelButton1; }
    QPushButton *BevelButton2() const { return m_bevelButton2; }
    QPushButton *BevelButton3() const { return m_bevelButton3; }
    QPushButton *BevelButton4() const { return m_bevelButton4; }
    QTabWidget *TabPanel1() const { return m_tabPanel1; }
    CampiPerDataBase *nome() const { return m_nome; }
    QLabel *StaticText2() const { return m_staticText2; }
    CampiPerDataBase *indirizzo() const { return m_indirizzo; }
    CampiPerDataBase *cap() const { return m_cap; }
    CampiPerDataBase *comune() const { return m_comune; }
    CampiPerDataBase *prov() const { return m_prov; }
    CampiPerDataBase *tel() const { return m_tel; }
    QLabel *StaticText3() const { return m_staticText3; }
    QLabel *StaticText4() const { return m_staticText4; }
    QLabel *StaticText5() const { return m_staticText5; }
    QLabel *StaticText6() const { return m_staticText6; }
    QLabel *StaticText7() const { return m_staticText7; }
    QLabel *StaticText8() const { return m_staticText8; }
    QLabel *StaticText9() const { return m_staticText9; }
    QComboBox *zona() const { return m_zona; }
    QTextEdit *note() const { return m_note; }
    QComboBox *MenuAnno() const { return m_menuAnno; }
    QComboBox *MenuMese() const { return m_menuMese; }
    ListBoxModificabili *ListaMese() const { return m_listaMese; }
    QLabel *Label1() const { return m_label1; }
    CampiPerDataBase *costoservizio() const { return m_costoservizio; }
    QPushButton *BevelButton7() const { return m_bevelButton7; }
    QPushButton *BevelButton5() const { return m_bevelButton5; }
    QPushButton *BevelButton6() const { return m_bevelButton6; }
    QComboBox *ZonaRicerca() const { return m_zonaRicerca; }

    void EseguiRicerca();
    // Loads the customer IdClienteSelezionato into the form, every field or none. False when he
    // could not be read (the database's text was shown) or, with *gone set, the file no longer
    // holds him; the form is then as it was.
    bool RecuperaDatiDaDB(bool *gone = nullptr);
    void AzzeraCampi();
    void RigeneraMenuZona();
    // Prints a sheet for every customer from the query's next record to its last, after the
    // page-setup and print dialogs.
    void StampaSchedaCliente(QSqlQuery &rs);

    // Reads the customer list again by the search last run, the zone menus and the statement,
    // keeping the search fields, the chosen customer while the file holds him, the statement's
    // chosen row while it is listed, the month, the year, the tab and the form as typed.
    void reloadWhenShown();

    // The chosen customer's month statement, for the month and year in MenuMese and MenuAnno.
    void RecuperadatidadbElencoMese();
    // Writes the statement row into its own purchase when one of its cells was edited.
    void ModificaRigaMese(int row);
    // Money text of price times quantity.
    static QString TotaleRiga(const QString &prezzo, const QString &quantita);

    void ElencoClienti_Change();
    // True when the key is consumed.
    bool CampoRicerca_KeyDown(int key);
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void BevelButton4_Action();
    void BevelButton5_Action();
    void BevelButton6_Action();
    void MenuMese_Change();
    void MenuAnno_Change();
    bool ListaMese_CellKeyDown2(int row, int column, const QString &key);
    void ListaMese_Change();
    void ListaMese_CellLostFocus(int row, int column);
    void ListaMese_CellTextChange(int row, int column);
    void ListaMese_CellAction(int row, int column);
    // True: a heading never sorts the statement.
    bool ListaMese_HeaderPressed(int column);
    void BevelButton7_Action();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void Event_Open();
    // The search's condition on clienti: name, address or town hold the search text and the
    // zone holds the zone filter; searchValues binds the two fields as they stand.
    static QString searchCondition();
    QVariantList searchValues() const;
    // Fills the customer list by the search last run.
    void runSearch();
    // Chooses the customer of the list's hidden id cell, loading him into the form. False when
    // he cannot be loaded: the former choice and its form stay, and the list shows that one
    // selected.
    bool chooseCustomer(const QString &chosen);

    QLabel *m_staticText1 = nullptr;
    ListBase *m_elencoClienti = nullptr;
    QLineEdit *m_campoRicerca = nullptr;
    QPushButton *m_bevelButton1 = nullptr;
    QPushButton *m_bevelButton2 = nullptr;
    QPushButton *m_bevelButton3 = nullptr;
    QPushButton *m_bevelButton4 = nullptr;
    QTabWidget *m_tabPanel1 = nullptr;
    CampiPerDataBase *m_nome = nullptr;
    QLabel *m_staticText2 = nullptr;
    CampiPerDataBase *m_indirizzo = nullptr;
    CampiPerDataBase *m_cap = nullptr;
    CampiPerDataBase *m_comune = nullptr;
    CampiPerDataBase *m_prov = nullptr;
    CampiPerDataBase *m_tel = nullptr;
    QLabel *m_staticText3 = nullptr;
    QLabel *m_staticText4 = nullptr;
    QLabel *m_staticText5 = nullptr;
    QLabel *m_staticText6 = nullptr;
    QLabel *m_staticText7 = nullptr;
    QLabel *m_staticText8 = nullptr;
    QLabel *m_staticText9 = nullptr;
    QComboBox *m_zona = nullptr;
    QTextEdit *m_note = nullptr;
    QComboBox *m_menuAnno = nullptr;
    QComboBox *m_menuMese = nullptr;
    ListBoxModificabili *m_listaMese = nullptr;
    QLabel *m_label1 = nullptr;
    CampiPerDataBase *m_costoservizio = nullptr;
    QPushButton *m_bevelButton7 = nullptr;
    QPushButton *m_bevelButton5 = nullptr;
    QPushButton *m_bevelButton6 = nullptr;
    QComboBox *m_zonaRicerca = nullptr;
    CustomerStatement *m_statement = nullptr;

    // The bound values of the search last run.
    QVariantList m_searchedValues;
    // Set while a search refills the list: the selection Qt drops then is not the user's.
    bool m_refilling = false;
};
