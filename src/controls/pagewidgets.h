// Small builders for the named, focus-less controls every page places.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A momentary push button that takes no keyboard focus and never acts as a dialog default.
QPushButton *makePushButton(QWidget *parent, const QString &name, const QString &caption);

// A caption that cannot be selected or edited.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text);

// The system font at a size in pixels, the unit of every geometry, so a layout keeps its
// proportions whatever the screen's resolution.
QFont systemFontOfSize(int pixels, bool bold = false);

// Draws a label's or a button's text in this colour.
void setTextColour(QWidget *widget, const QColor &colour);
