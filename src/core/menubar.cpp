/*
 * Builds the program's single menu bar: instance() keeps it in a QPointer and builds a new one if
 * the old one has been deleted. The constructor fills in three menus in a fixed order, and every
 * item is a QAction with an object name, so item() can find it later. The Edit items have no
 * handler of their own. When one is triggered, it runs applyToFocusedField, which finds the
 * focused line edit, text edit or plain text edit and calls the matching method on it. Captions
 * come from Lingua when the bar is built.
 */
#include "menubar.h"

#include "lingua.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <type_traits>

namespace {

enum class EditCommand { Undo, Cut, Copy, Paste, Clear, SelectAll };

// QLineEdit, QTextEdit and QPlainTextEdit all have undo, cut, copy, paste, selectAll and
// isReadOnly, so one template serves all three; only Clear needs a separate path for each type.
template <typename Field>
void applyToField(Field *field, EditCommand command)
{
    switch (command) {
    case EditCommand::Undo: field->undo(); break;
    case EditCommand::Cut: field->cut(); break;
    case EditCommand::Copy: field->copy(); break;
    case EditCommand::Paste: field->paste(); break;
    case EditCommand::Clear:
        if (field->isReadOnly())
            break;
        // QLineEdit has no textCursor. With no selection, its del() would delete the character
        // right of the cursor, so Clear first checks that text is selected.
        if constexpr (std::is_same_v<Field, QLineEdit>) {
            if (field->hasSelectedText())
                field->del();
        } else {
            // The cursor is a copy, but it works on the field's document, so the selected text is
            // removed from the field; with no selection nothing is removed.
            field->textCursor().removeSelectedText();
        }
        break;
    case EditCommand::SelectAll: field->selectAll(); break;
    }
}

// The Edit items act on the text field that has the focus, as the field's own keys would.
void applyToFocusedField(EditCommand command)
{
    // Can be nullptr when no widget has the focus; qobject_cast then yields nullptr, so the
    // command is ignored, just as it is for any widget that is not a text field.
    QWidget *focus = QApplication::focusWidget();
    // An editable combo box keeps the focus itself; its text is in its line edit.
    if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->lineEdit())
        focus = combo->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        applyToField(line, command);
    else if (auto *text = qobject_cast<QTextEdit *>(focus))
        applyToField(text, command);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        applyToField(plain, command);
}

} // namespace

MenuBar1 *MenuBar1::instance()
{
    // A QPointer goes back to null when the bar is deleted, for example together with a window
    // that took it as a child, so the next call builds a fresh bar.
    static QPointer<MenuBar1> bar;
    if (!bar)
        bar = new MenuBar1;
    return bar;
}

MenuBar1::MenuBar1()
{
    setObjectName(QStringLiteral("MenuBar1"));
    // The menus appear left to right in the order these three calls add them: File, Edit,
    // Maintenance.
    Untitled0();
    Untitled1();
    Untitled2();
}

// findChild searches recursively, so it finds actions parented to a menu inside the bar; with
// duplicate names it returns the first match.
QAction *MenuBar1::item(const QString &name) const
{
    return findChild<QAction *>(name);
}

void MenuBar1::Untitled0()
{
    QMenu *menu = addNamedMenu(QStringLiteral("FileMenu"), Lingua::kArchivio());
    QAction *quit = addItem(menu, QStringLiteral("FileQuit"), QStringLiteral("Esci"),
                            QKeySequence(Qt::CTRL | Qt::Key_Q));
    // QuitRole and AboutRole let Qt move these items into the application menu on macOS.
    quit->setMenuRole(QAction::QuitRole);
    addItem(menu, QStringLiteral("ArchivioFormatodistampa"), Lingua::kFormatoDiStampa(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    QAction *about = addItem(menu, QStringLiteral("ArchivioInfosuMarnu"), Lingua::kInfoSu());
    about->setMenuRole(QAction::AboutRole);
}

void MenuBar1::Untitled1()
{
    QMenu *menu = addNamedMenu(QStringLiteral("EditMenu"), Lingua::kEditMenu());
    // The action is the connection's context object, so the connection ends when the action is
    // deleted; command is captured by value.
    const auto connectEdit = [](QAction *action, EditCommand command) {
        connect(action, &QAction::triggered, action, [command] { applyToFocusedField(command); });
    };
    connectEdit(addItem(menu, QStringLiteral("EditUndo"), Lingua::kUndo(),
                        QKeySequence(Qt::CTRL | Qt::Key_Z)),
                EditCommand::Undo);
    // Separators get object names too, so item() can find them as well.
    addSeparator(menu, QStringLiteral("UntitledMenu1"));
    connectEdit(addItem(menu, QStringLiteral("EditCut"), Lingua::kTaglia(),
                        QKeySequence(Qt::CTRL | Qt::Key_X)),
                EditCommand::Cut);
    connectEdit(addItem(menu, QStringLiteral("EditCopy"), Lingua::kCopia(),
                        QKeySequence(Qt::CTRL | Qt::Key_C)),
                EditCommand::Copy);
    connectEdit(addItem(menu, QStringLiteral("EditPaste"), Lingua::kIncolla(),
                        QKeySequence(Qt::CTRL | Qt::Key_V)),
                EditCommand::Paste);
    // Passes no shortcut, so the default empty QKeySequence leaves this item without one.
    connectEdit(addItem(menu, QStringLiteral("EditClear"), QStringLiteral("Elimina")),
                EditCommand::Clear);
    addSeparator(menu, QStringLiteral("UntitledMenu0"));
    connectEdit(addItem(menu, QStringLiteral("EditSelectAll"), Lingua::kSelezionaTutto(),
                        QKeySequence(Qt::CTRL | Qt::Key_A)),
                EditCommand::SelectAll);
}

void MenuBar1::Untitled2()
{
    QMenu *menu = addNamedMenu(QStringLiteral("ManutenzioneMenu"), Lingua::kManutenzione());
    addItem(menu, QStringLiteral("ManutenzioneConsolidazone"), Lingua::kConsolidaZone());
}

QMenu *MenuBar1::addNamedMenu(const QString &name, const QString &caption)
{
    QMenu *menu = addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

QAction *MenuBar1::addItem(QMenu *menu, const QString &name, const QString &caption,
                           const QKeySequence &shortcut)
{
    // Parented to the menu, so the action is deleted with it and findChild can reach it from the
    // bar.
    auto *action = new QAction(caption, menu);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

void MenuBar1::addSeparator(QMenu *menu, const QString &name)
{
    // setSeparator makes the action draw as a separator line, so its text is not shown.
    auto *separator = new QAction(QStringLiteral("-"), menu);
    separator->setObjectName(name);
    separator->setSeparator(true);
    menu->addAction(separator);
}
