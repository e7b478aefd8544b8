// The start page of the main window's page panel: the maker's heading and the two buttons.
#pragma once

class QLabel;
class QPushButton;
class QWidget;
class BackdropCanvas;

struct StartPage
{
    BackdropCanvas *Canvas2 = nullptr;
    QLabel *TestoVersione = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QPushButton *BevelButton2 = nullptr; // the maker's web site
    QPushButton *BevelButton1 = nullptr; // contact mail
};

// Builds the controls on page, in the page's own coordinates.
StartPage buildStartPage(QWidget *page);
