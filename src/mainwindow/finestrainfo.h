// The About window: the maker's logo with the version, the description and three buttons.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class BackdropCanvas;

class FinestraInfo : public QWidget
{
    Q_OBJECT

public:
    // The open About window, or a new, shown one when none is open: never more than one.
    static FinestraInfo *instance();

    BackdropCanvas *Canvas1() const { return m_canvas1; }
    QLabel *TestoVersione() const { return m_testoVersione; }
    QLabel *StaticText1() const { return m_staticText1; }
    QLabel *StaticText2() const { return m_staticText2; }
    QPushButton *BevelButton2() const { return m_bevelButton2; }
    QPushButton *BevelButton3() const { return m_bevelButton3; }
    QPushButton *BevelButton4() const { return m_bevelButton4; }

private:
    FinestraInfo();

    void Layout();
    void CreateControls();
    void Event_Open();

    BackdropCanvas *m_canvas1 = nullptr;
    QLabel *m_testoVersione = nullptr;
    QLabel *m_staticText1 = nullptr;
    QLabel *m_staticText2 = nullptr;
    QPushButton *m_bevelButton2 = nullptr;
    QPushButton *m_bevelButton3 = nullptr;
    QPushButton *m_bevelButton4 = nullptr;
};
