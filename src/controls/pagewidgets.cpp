#include "controls/pagewidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

// A desktop double click reaches a button as press, release, double-click, release, and a
// widget takes the double-click for a second press; a triple click's third press comes as a plain
// press. The first click has acted already: a copy, a save or a dialog must not follow twice from
// one gesture. A gesture is told as the desktop tells a double click, by time and place alone:
// each press within the double-click time and distance of the one before, up to three.
class RestOfAGestureOnAButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const quint64 at = mouse->timestamp();
            const QPoint point = mouse->globalPosition().toPoint();
            const bool rest = type == QEvent::MouseButtonDblClick || continuesTheGesture(at, point);
            m_presses = rest ? m_presses + 1 : 1;
            m_pressedAt = at;
            m_pressedAtPoint = point;
            if (rest)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int PressesOfAGesture = 3;

    bool continuesTheGesture(quint64 at, const QPoint &point) const
    {
        if (m_presses < 1 || m_presses >= PressesOfAGesture || at < m_pressedAt)
            return false;
        const QStyleHints *hints = QGuiApplication::styleHints();
        const int distance = hints->mouseDoubleClickDistance();
        return at - m_pressedAt <= quint64(hints->mouseDoubleClickInterval())
            && qAbs(point.x() - m_pressedAtPoint.x()) <= distance
            && qAbs(point.y() - m_pressedAtPoint.y()) <= distance;
    }

    // The presses of the last gesture on a page button so far, and the last one's time and place.
    int m_presses = 0;
    quint64 m_pressedAt = 0;
    QPoint m_pressedAtPoint;
};

// A page button that acts at the click or at the press.
class PageButton : public QPushButton
{
public:
    PageButton(const QString &caption, QWidget *parent, ButtonActs acts)
        : QPushButton(caption, parent), m_acts(acts)
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Taking the press whole leaves its release nothing to click, and no drag out and back
        // in can press the button a second time.
        if (m_acts == ButtonActs::OnPress && event->button() == Qt::LeftButton) {
            click();
            event->accept();
            return;
        }
        QPushButton::mousePressEvent(event);
    }

private:
    ButtonActs m_acts;
};

QObject *restOfAGestureOnAButton()
{
    static QPointer<QObject> filter;
    if (!filter)
        filter = new RestOfAGestureOnAButton(QCoreApplication::instance());
    return filter;
}

// Below this a caption no longer reads: a longer one stays cut rather than unreadable.
const int SmallestCaptionPixels = 9;

// The texts a control shows whole on one line: none for a control that wraps or is typed in.
QStringList oneLineCaptions(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->wordWrap() ? QStringList() : QStringList(label->text());
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return {button->text()};
    if (const auto *combo = qobject_cast<const QComboBox *>(control); combo && !combo->isEditable()) {
        QStringList rows;
        for (int row = 0; row < combo->count(); ++row)
            rows.append(combo->itemText(row));
        return rows;
    }
    return {};
}

// The width the control's style leaves for its caption.
int captionRoom(QWidget *control)
{
    QStyle *style = control->style();
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = combo->hasFrame();
        // The shown row is drawn a pixel in from each side of the field.
        return style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                     combo).width() - 2;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (qobject_cast<QRadioButton *>(button))
            return style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
        if (qobject_cast<QCheckBox *>(button))
            return style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width();
        const auto *push = qobject_cast<QPushButton *>(button);
        if (push && push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        // The contents reach the bevel's inner line: a caption keeps a pixel clear of it on
        // each side, or it reads as cut by the frame.
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() - icon
            - 2;
    }
    const auto *label = qobject_cast<QLabel *>(control);
    return label ? label->contentsRect().width() - 2 * label->margin() : 0;
}

int widestOf(const QStringList &texts, const QFont &font)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.size(Qt::TextShowMnemonic, text).width());
    return widest;
}

// What a closed combo box shows of text in room: the characters that fit whole, without the
// blanks at the end, which show nothing.
QString shownPart(QString text, const QFontMetrics &metrics, int room)
{
    while (!text.isEmpty() && metrics.horizontalAdvance(text) > room)
        text.chop(1);
    return text.trimmed();
}

bool rowsLookApart(const QStringList &rows, const QFont &font, int room)
{
    const QFontMetrics metrics(font);
    QStringList shown;
    for (const QString &row : rows) {
        const QString part = shownPart(row, metrics, room);
        if (shown.contains(part))
            return false;
        shown.append(part);
    }
    return true;
}

// Shrinks the control's font a pixel at a time, not below the smallest, until it serves.
template <typename Serves>
void shrinkFontUntil(QWidget *control, Serves serves)
{
    QFont font = control->font();
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > SmallestCaptionPixels && !serves(font))
        font.setPixelSize(--pixels);
    if (font != control->font())
        control->setFont(font);
}

} // namespace

QPushButton *makePushButton(QWidget *parent, const QString &name, const QString &caption,
                            ButtonActs acts)
{
    auto *button = new PageButton(caption, parent, acts);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->installEventFilter(restOfAGestureOnAButton());
    return button;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QFont systemFontOfSize(int pixels, bool bold)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void fitCaption(QWidget *control)
{
    const QStringList captions = oneLineCaptions(control);
    if (captions.isEmpty())
        return;
    const int room = captionRoom(control);
    shrinkFontUntil(control, [&](const QFont &font) { return widestOf(captions, font) <= room; });
}

void fitCaptionsTogether(const QList<QWidget *> &controls)
{
    int pixels = 0;
    for (QWidget *control : controls) {
        fitCaption(control);
        const int fitted = QFontInfo(control->font()).pixelSize();
        pixels = pixels == 0 ? fitted : std::min(pixels, fitted);
    }
    for (QWidget *control : controls) {
        if (QFontInfo(control->font()).pixelSize() > pixels) {
            QFont font = control->font();
            font.setPixelSize(pixels);
            control->setFont(font);
        }
    }
}

void fitRowsApart(QComboBox *combo)
{
    const QStringList rows = oneLineCaptions(combo);
    const int room = captionRoom(combo);
    shrinkFontUntil(combo, [&](const QFont &font) { return rowsLookApart(rows, font, room); });
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}
