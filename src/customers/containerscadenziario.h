// The amounts-due page (its reload entry point so far).
#pragma once

#include <QWidget>

class ContainerScadenziario : public QWidget
{
    Q_OBJECT

public:
    explicit ContainerScadenziario(QWidget *parent = nullptr);

    // Reads the customers' unpaid purchases again; the main window calls it whenever the page
    // is shown.
    void RecuperadatidadbElencoMese();

signals:
    // The list has been read again.
    void elencoMeseRecuperato();
};
