#include "messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace Messages {
namespace {

ShowHandler &showHandler()
{
    static ShowHandler handler;
    return handler;
}

AskHandler &askHandler()
{
    static AskHandler handler;
    return handler;
}

BeepHandler &beepHandler()
{
    static BeepHandler handler;
    return handler;
}

DetailsHandler &detailsHandler()
{
    static DetailsHandler handler;
    return handler;
}

AskEachHandler &askEachHandler()
{
    static AskEachHandler handler;
    return handler;
}

// The dialog of askEach: the question's picture and words, the names under their headings, each
// with its tick, a tick for them all, and the two buttons.
class TickDialog : public QDialog
{
public:
    TickDialog(const TickQuestion &question, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("TickQuestion"));
        setWindowTitle(QGuiApplication::applicationDisplayName());
        setModal(true);

        auto *picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("TickQuestionIcon"));
        // The picture ask() shows beside the same kind of question.
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        const QStyle::StandardPixmap kind = question.icon == Icon::Caution
            ? QStyle::SP_MessageBoxWarning
            : QStyle::SP_MessageBoxQuestion;
        picture->setPixmap(style()
                               ->standardIcon(kind, nullptr, this)
                               .pixmap(QSize(side, side), devicePixelRatioF()));
        picture->setAlignment(Qt::AlignTop);
        auto *message = new QLabel(displayText(question.message), this);
        message->setObjectName(QStringLiteral("TickQuestionText"));
        message->setWordWrap(true);
        // As wide as a message box's text, not a narrow column of it.
        message->setMinimumWidth(message->fontMetrics().averageCharWidth() * 60);
        auto *explanation = new QLabel(displayText(question.explanation), this);
        explanation->setObjectName(QStringLiteral("TickQuestionExplanation"));
        explanation->setWordWrap(true);

        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("TickList"));
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        QFont headingFont = m_list->font();
        headingFont.setBold(true);
        for (const TickQuestion::Group &group : question.groups) {
            if (group.names.isEmpty())
                continue;
            auto *heading = new QListWidgetItem(group.heading, m_list);
            heading->setFlags(Qt::ItemIsEnabled);
            heading->setFont(headingFont);
            if (!group.note.isEmpty())
                (new QListWidgetItem(group.note, m_list))->setFlags(Qt::ItemIsEnabled);
            for (const QString &name : group.names) {
                auto *item = new QListWidgetItem(name, m_list);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                item->setData(Qt::UserRole, int(m_names.size()));
                m_names.append(item);
            }
        }
        sizeList();

        m_tickAll = new QCheckBox(QCoreApplication::translate("Marnu", "Tick all"), this);
        m_tickAll->setObjectName(QStringLiteral("TickAll"));

        auto *buttons = new QDialogButtonBox(this);
        buttons->setObjectName(QStringLiteral("TickButtons"));
        QPushButton *accept = buttons->addButton(question.acceptButton, QDialogButtonBox::AcceptRole);
        accept->setObjectName(QStringLiteral("TickAccept"));
        accept->setDefault(true);
        QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
        cancel->setObjectName(QStringLiteral("TickCancel"));

        auto *words = new QVBoxLayout;
        words->addWidget(message);
        words->addWidget(explanation);
        words->addWidget(m_list, 1);
        words->addWidget(m_tickAll);
        auto *top = new QHBoxLayout;
        top->addWidget(picture);
        top->addLayout(words, 1);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(top, 1);
        layout->addWidget(buttons);

        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(m_tickAll, &QCheckBox::clicked, this, [this](bool ticked) {
            for (QListWidgetItem *item : std::as_const(m_names))
                item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        });
        connect(m_list, &QListWidget::itemChanged, this, [this] { showWhetherAllTicked(); });
        // A click on the name ticks it as a click on its box does: the click is told by the tick
        // it leaves as it found, the box having turned it already.
        m_list->viewport()->installEventFilter(this);
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            if (item == m_pressedItem && (item->flags() & Qt::ItemIsUserCheckable)
                && item->checkState() == m_pressedState)
                item->setCheckState(m_pressedState == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
        if (!m_names.isEmpty())
            m_list->setCurrentItem(m_names.constFirst());
        m_list->setFocus();
    }

    QList<bool> ticks() const
    {
        QList<bool> ticked;
        for (const QListWidgetItem *item : m_names)
            ticked.append(item->checkState() == Qt::Checked);
        return ticked;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
            m_pressedItem = m_list->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (m_pressedItem)
                m_pressedState = m_pressedItem->checkState();
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    // Tall enough for a dozen names, never taller than the screen: a longer list scrolls.
    void sizeList()
    {
        constexpr int Shown = 14;
        const int rows = std::min(int(m_list->count()), Shown);
        const int rowHeight = m_list->count() > 0 ? m_list->sizeHintForRow(0) : 0;
        int height = rows * rowHeight + 2 * m_list->frameWidth();
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            height = std::min(height, screen->availableGeometry().height() / 2);
        m_list->setMinimumHeight(height);
        m_list->setMinimumWidth(m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth()
                                + m_list->verticalScrollBar()->sizeHint().width());
    }

    void showWhetherAllTicked()
    {
        const bool all = std::all_of(m_names.cbegin(), m_names.cend(), [](const QListWidgetItem *item) {
            return item->checkState() == Qt::Checked;
        });
        m_tickAll->setChecked(all && !m_names.isEmpty());
    }

    QListWidget *m_list = nullptr;
    QCheckBox *m_tickAll = nullptr;
    QList<QListWidgetItem *> m_names;
    QListWidgetItem *m_pressedItem = nullptr;
    Qt::CheckState m_pressedState = Qt::Unchecked;
};

// The desktop sends the rest of a double or triple click whose click closed a window (a modal box,
// a dialog, the article picker chosen from by a double click) to whatever lies beneath once the
// window is gone, where a list takes it for clicks of its own: a cell editor opens, a tick
// toggles, another customer is chosen. It comes as a double-click or, when the box opened while a
// press was handled, as a plain press; so every press of that gesture is told by its time and
// place alone: within a double click's time and distance of the press before it. A click
// elsewhere, however soon, is the user's next one. The gesture is swallowed at its window, before
// any widget sees it: a widget takes the focus as the press reaches it.
class RestOfAClosingGesture : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            if (const auto *window = qobject_cast<QWidget *>(watched);
                window && window->isWindow() && closesOnAClick(window) && m_pressedIn
                && window->windowHandle() == m_pressedIn) {
                m_guarding = true;
                m_gestureAt = m_pressedAt;
                m_gestureAtPoint = m_pressedAtPoint;
                // A window closed by the press itself leaves its release to come.
                m_releaseSwallowed = true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool release = event->type() == QEvent::MouseButtonRelease;
            // A press is told at its window, before a widget takes the focus. A release is told
            // at the widget: the window still keeps its account of the mouse.
            if (watched->isWindowType())
                return !release && swallowed(static_cast<QWindow *>(watched), mouse);
            if (!watched->isWidgetType())
                break;
            // Told at its window already; a press sent to the widget alone is told here.
            if (!release && mouse->timestamp() == m_pressedAt
                && mouse->globalPosition().toPoint() == m_pressedAtPoint)
                break;
            return swallowed(static_cast<QWidget *>(watched)->window()->windowHandle(), mouse);
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A menu, a list dropped down or a tip closes on any click, as part of it.
    static bool closesOnAClick(const QWidget *window)
    {
        const Qt::WindowType type = window->windowType();
        return type != Qt::Popup && type != Qt::ToolTip;
    }

    bool nearTheGesture(quint64 at, const QPoint &point) const
    {
        const QStyleHints *hints = QGuiApplication::styleHints();
        const int distance = hints->mouseDoubleClickDistance();
        return at - m_gestureAt <= quint64(hints->mouseDoubleClickInterval())
            && qAbs(point.x() - m_gestureAtPoint.x()) <= distance
            && qAbs(point.y() - m_gestureAtPoint.y()) <= distance;
    }

    bool swallowed(QWindow *window, const QMouseEvent *event)
    {
        const quint64 at = event->timestamp();
        const QPoint point = event->globalPosition().toPoint();
        // Older than the gesture: the press that opened the box, still on its way, or its release.
        if (m_guarding && at < m_gestureAt)
            return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const bool swallow = m_guarding && m_releaseSwallowed;
            m_releaseSwallowed = false;
            return swallow;
        }
        if (m_guarding && nearTheGesture(at, point)) {
            m_gestureAt = at;
            m_gestureAtPoint = point;
            m_releaseSwallowed = true;
            return true;
        }
        m_guarding = false;
        m_releaseSwallowed = false;
        if (at >= m_pressedAt) {
            m_pressedAt = at;
            m_pressedAtPoint = point;
            m_pressedIn = window;
        }
        return false;
    }

    // The last press let through, where it was, and the window it landed in.
    quint64 m_pressedAt = 0;
    QPoint m_pressedAtPoint;
    QPointer<QWindow> m_pressedIn;
    // A window that press closed: the press of the gesture's last click.
    bool m_guarding = false;
    quint64 m_gestureAt = 0;
    QPoint m_gestureAtPoint;
    bool m_releaseSwallowed = false;
};

} // namespace

void ignoreTheRestOfClosingClicks()
{
    static QPointer<QObject> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new RestOfAClosingGesture(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void show(const QString &text)
{
    showWithDetails(text, QString());
}

void showWithDetails(const QString &text, const QString &details)
{
    if (showHandler()) {
        showHandler()(text);
        if (detailsHandler())
            detailsHandler()(details);
        return;
    }
    ignoreTheRestOfClosingClicks();
    QMessageBox box(QApplication::activeWindow());
    box.setText(displayText(text));
    if (!details.isEmpty())
        box.setDetailedText(displayText(details));
    box.exec();
}

std::optional<QList<bool>> askEach(const TickQuestion &question)
{
    if (askEachHandler())
        return askEachHandler()(question);
    ignoreTheRestOfClosingClicks();
    TickDialog dialog(question, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.ticks();
}

int ask(const QString &message, const QString &explanation, const QStringList &buttons,
        int defaultIndex, int cancelIndex, Icon icon)
{
    if (askHandler())
        return askHandler()(message, explanation, buttons, defaultIndex, cancelIndex);

    ignoreTheRestOfClosingClicks();
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(icon == Icon::Caution ? QMessageBox::Warning : QMessageBox::Question);
    box.setText(displayText(message));
    box.setInformativeText(displayText(explanation));
    QList<QPushButton *> pushButtons;
    for (int i = 0; i < buttons.size(); ++i) {
        const auto role = i == cancelIndex ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        pushButtons.append(box.addButton(buttons.at(i), role));
    }
    if (defaultIndex >= 0 && defaultIndex < pushButtons.size())
        box.setDefaultButton(pushButtons.at(defaultIndex));
    if (cancelIndex >= 0 && cancelIndex < pushButtons.size())
        box.setEscapeButton(pushButtons.at(cancelIndex));
    box.exec();
    const int pressed = pushButtons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return pressed >= 0 ? pressed : cancelIndex;
}

void beep()
{
    if (beepHandler()) {
        beepHandler()();
        return;
    }
    QApplication::beep();
}

void setShowHandler(ShowHandler handler)
{
    showHandler() = std::move(handler);
}

void setAskHandler(AskHandler handler)
{
    askHandler() = std::move(handler);
}

void setBeepHandler(BeepHandler handler)
{
    beepHandler() = std::move(handler);
}

void setDetailsHandler(DetailsHandler handler)
{
    detailsHandler() = std::move(handler);
}

void setAskEachHandler(AskEachHandler handler)
{
    askEachHandler() = std::move(handler);
}

} // namespace Messages
