// The maker's logo with the version on it, the maker-and-product line, the description of the
// program and the two buttons to reach the maker: shared by the start page and the About window.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// A surface that only shows its backdrop picture at its top-left corner; the rest is transparent.
class BackdropCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit BackdropCanvas(QWidget *parent = nullptr);

    void setBackdrop(const QPixmap &picture);
    QPixmap backdrop() const { return m_backdrop; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_backdrop;
};

// "2022.11.1": plain decimal numbers joined by points.
QString versionText(qint64 major, qint64 minor, qint64 bug);
// The running program's version in that form.
QString programVersionText();

// Arial at a size in pixels, as systemFontOfSize.
QFont arialFontOfSize(int size);

// A momentary, focus-less push button with a centred black caption.
QPushButton *makeBevelButton(QWidget *parent, const QString &name, const QString &caption,
                             const QRect &geometry, bool bold);

struct MakerHeading
{
    BackdropCanvas *logo = nullptr;
    QLabel *version = nullptr; // child of logo
    QLabel *makerLine = nullptr;
    QLabel *description = nullptr;
};

// Builds the heading with the logo's top-left corner at origin; the canvas gets logoName.
MakerHeading buildMakerHeading(QWidget *parent, const QPoint &origin, const QString &logoName);
