// The product catalogue page: search, list and the form that adds, changes and deletes products.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class CampiPerDataBase;
class ListBase;

class ContainerProdotti : public QWidget
{
    Q_OBJECT

public:
    // Builds the page and lists every product.
    explicit ContainerProdotti(QWidget *parent = nullptr);

    // The id of the product in the form, as the list's hidden cell holds it; empty when none is
    // chosen, and the next Confirm adds a product.
    QString IdProdottoSelezionato;

    QLabel *StaticText1() const { return m_staticText1; }
    ListBase *ElencoProdotti() const { return m_elencoProdotti; }
    QLineEdit *CampoRicerca() const { return m_campoRicerca; }
    QPushButton *BevelButton1() const { return m_bevelButton1; }
    CampiPerDataBase *codice() const { return m_codice; }
    QLabel *StaticText2() const { return m_staticText2; }
    CampiPerDataBase *descrizione() const { return m_descrizione; }
    CampiPerDataBase *prezzo() const { return m_prezzo; }
    QLabel *StaticText3() const { return m_staticText3; }
    QLabel *StaticText4() const { return m_staticText4; }
    QPushButton *BevelButton2() const { return m_bevelButton2; }
    QPushButton *BevelButton3() const { return m_bevelButton3; }
    QPushButton *BevelButton4() const { return m_bevelButton4; }

    void EseguiRicerca();
    void AzzeraCampi();
    // Loads the product IdProdottoSelezionato into the form, all its fields or none. False when
    // it could not be read (the database's text was shown) or, with *gone set, the file no
    // longer holds it; the form is then as it was.
    bool RecuperaDatiDaDB(bool *gone = nullptr);

    void ElencoProdotti_Change();
    // True when the key is consumed.
    bool CampoRicerca_KeyDown(int key);
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void BevelButton4_Action();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
    // Chooses the product of the list's hidden id cell, loading it into the form. One that cannot
    // be loaded leaves the former choice and its form, and the list shows that one selected.
    void chooseProduct(const QString &chosen);

    QLabel *m_staticText1 = nullptr;
    ListBase *m_elencoProdotti = nullptr;
    QLineEdit *m_campoRicerca = nullptr;
    QPushButton *m_bevelButton1 = nullptr;
    CampiPerDataBase *m_codice = nullptr;
    QLabel *m_staticText2 = nullptr;
    CampiPerDataBase *m_descrizione = nullptr;
    CampiPerDataBase *m_prezzo = nullptr;
    QLabel *m_staticText3 = nullptr;
    QLabel *m_staticText4 = nullptr;
    QPushButton *m_bevelButton2 = nullptr;
    QPushButton *m_bevelButton3 = nullptr;
    QPushButton *m_bevelButton4 = nullptr;

    // Set while a search refills the list: the selection Qt drops then is not the user's.
    bool m_refilling = false;
};
