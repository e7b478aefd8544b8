// The amounts-due page: every unpaid purchase of every customer, by customer name then date, with
// a grand total; the delivered and paid marks are stored as they are ticked; the list prints.
#pragma once

#include <QWidget>

class ListBase;
class QPushButton;

class ContainerScadenziario : public QWidget
{
    Q_OBJECT

public:
    explicit ContainerScadenziario(QWidget *parent = nullptr);

    ListBase *ListaMese() const { return m_listaMese; }
    QPushButton *BevelButton3() const { return m_bevelButton3; }

    // Every unpaid purchase, by date, through the index of unpaid purchases.
    static QString unpaidSelect();

    // Reads the customers' unpaid purchases again; the main window calls it whenever the page
    // is shown.
    void RecuperadatidadbElencoMese();

    void ListaMese_CellAction(int row, int column);
    bool ListaMese_HeaderPressed(int column);
    void BevelButton3_Action();

signals:
    // The list has been read again.
    void elencoMeseRecuperato();

private:
    void Layout();
    void CreateControls();
    void Event_Open();

    ListBase *m_listaMese = nullptr;
    QPushButton *m_bevelButton3 = nullptr;
};
