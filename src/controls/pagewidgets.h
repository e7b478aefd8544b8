// Small builders for the named, focus-less controls every page places.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// When a page button acts: at the click (press and release on it), or at the press itself.
enum class ButtonActs { OnClick, OnPress };

// A momentary push button that takes no keyboard focus and never acts as a dialog default. The
// second and third presses of a double or triple click do nothing: one gesture, one action.
QPushButton *makePushButton(QWidget *parent, const QString &name, const QString &caption,
                            ButtonActs acts = ButtonActs::OnClick);

// A caption that cannot be selected or edited.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text);

// The system font at a size in pixels, the unit of every geometry, so a layout keeps its
// proportions whatever the screen's resolution.
QFont systemFontOfSize(int pixels, bool bold = false);

// Where the desktop's font is wider than the one a page was drawn with: shrinks the control's
// font a pixel at a time, not below 9 px, until its caption fits the room its style leaves
// inside it at its present size. A fixed-list combo box fits every row; other controls, and
// captions that already fit, keep their font.
void fitCaption(QWidget *control);

// fitCaption for controls that stand side by side as a group: each is drawn in the size the
// group's tightest caption fits, so that none reads smaller than its neighbour.
void fitCaptionsTogether(const QList<QWidget *> &controls);

// Where a fixed-list combo box is narrower than rows that begin alike: shrinks its font a pixel
// at a time, not below 9 px, until no two rows look the same while it is closed.
void fitRowsApart(QComboBox *combo);

// Draws a label's or a button's text in this colour.
void setTextColour(QWidget *widget, const QColor &colour);
