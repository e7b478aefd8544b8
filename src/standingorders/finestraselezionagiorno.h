// The day picker: a sheet listing the days of one month; Ok adds a "New row" purchase for the
// chosen customer on the chosen day.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class FinestraSelezionaGIorno : public QDialog
{
    Q_OBJECT

public:
    explicit FinestraSelezionaGIorno(QWidget *parent = nullptr);

    QLabel *StaticText1() const { return m_staticText1; }
    QComboBox *MenuGiorno() const { return m_menuGiorno; }
    QPushButton *BevelButton1() const { return m_bevelButton1; }

    // Inserts the purchase on the chosen day and closes the sheet; a failed insert is shown and
    // the sheet stays open, unless the customer was deleted meanwhile: it then closes unanswered.
    void BevelButton1_Action();

    // Prepares the sheet for the days of month/year of one customer.
    void ComposizioneMenuGIorno(int month, int year, const QString &customerId);

    // Shows the sheet modally over its window and waits until it closes (through the seam).
    int execSheet();

    // Runs the sheet in place of exec() (tests); an empty handler restores exec().
    using ExecHandler = std::function<int(FinestraSelezionaGIorno &sheet)>;
    static void setExecHandler(ExecHandler handler);

    int MeseSelezionato = 0;
    int AnnoSelezionato = 0;
    QString IdClienteSelezionato;

private:
    QLabel *m_staticText1 = nullptr;
    QComboBox *m_menuGiorno = nullptr;
    QPushButton *m_bevelButton1 = nullptr;
};
