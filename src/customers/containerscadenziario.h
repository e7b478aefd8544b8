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
    // is shown. False when the file could not be read: the list keeps what it showed.
    bool RecuperadatidadbElencoMese();

    // A paid tick takes its purchase out of the grand total at once, an untick puts it back.
    void ListaMese_CellAction(int row, int column);
    bool ListaMese_HeaderPressed(int column);
    // Prints the list read again: a purchase ticked paid is billed no more.
    void BevelButton3_Action();

signals:
    // The list has been read again.
    void elencoMeseRecuperato();

private:
    void Layout();
    void CreateControls();
    void Event_Open();
    // The closing rows as a fresh read of the file gives them.
    void showClosingRows();

    ListBase *m_listaMese = nullptr;
    // The first of the closing rows (separator, grand total, note).
    int m_closingRow = 0;
    QPushButton *m_bevelButton3 = nullptr;
};
