// What the navigation list of the main window holds: three sections of items, each item with
// the tag that says what choosing it does.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace Navigation {

// Tags of the items that run an action instead of showing a page (pages are tagged 2 to 6).
constexpr qint64 kTagManuale = 99997;
constexpr qint64 kTagSito = 99998;
constexpr qint64 kTagQuit = 99999;
constexpr qint64 kTagVideo = 88887;

constexpr int kPaginaClienti = 2;
constexpr int kPaginaCalendario = 3;
constexpr int kPaginaCalendarioGiorno = 5;
constexpr int kPaginaScadenziario = 6;

struct Item
{
    QString caption;
    qint64 tag = 0;
};

struct Section
{
    QString title;
    QList<Item> items;
};

// "Marnu v2022.11.1": the program and its version.
Section principale(const QString &version);
// The five data pages, in the order the baker uses them (not the page order).
Section funzioni();
Section video();

// Fill of every cell of the list: the desktop's dark or light appearance.
QColor cellFill(bool dark);
// Captions over the dark fill: light, so that they stay readable.
QColor darkCaptionColour();

} // namespace Navigation
