// Small builders for the named, focus-less controls every page places.
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A momentary push button that takes no keyboard focus and never acts as a dialog default.
QPushButton *makePushButton(QWidget *parent, const QString &name, const QString &caption);

// A caption that cannot be selected or edited.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text);
