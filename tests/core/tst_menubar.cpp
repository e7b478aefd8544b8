// The menu bar: its menus and items in order, and the Edit items on the focused text field.
#include "core/menubar.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

// All tests use the one bar from MenuBar1::instance(), shared by every test function.
class TestMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menusInOrder();
    void itemsInOrder();
    void oneBarPerRun();
    void editItemsActOnFocusedLineEdit();
    void editItemsActOnFocusedTextArea();
    void editItemsActOnFocusedEditableComboBox();
    void editItemsLeaveOtherWidgetsAlone();

private:
    void trigger(const char *name);
    void focusInWindow(QWidget *window, QWidget *field);
};

void TestMenuBar::initTestCase()
{
    // Captions are compared with their English texts, so the locale is fixed before any test reads
    // the bar.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Looks the item up by object name; QVERIFY returns only from this helper, so a missing name fails
// the test without stopping the caller.
void TestMenuBar::trigger(const char *name)
{
    QAction *action = MenuBar1::instance()->item(QString::fromLatin1(name));
    QVERIFY(action);
    action->trigger();
}

void TestMenuBar::focusInWindow(QWidget *window, QWidget *field)
{
    // Focus only moves to a widget of an active window, so the window is shown and activated
    // first; QTRY_COMPARE then waits, up to its default timeout, until the focus change is
    // processed.
    window->show();
    window->activateWindow();
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
}

void TestMenuBar::menusInOrder()
{
    QStringList names;
    QStringList captions;
    // Each top-level action stands for one menu: its menu() gives the object name, and its text
    // gives the caption.
    for (QAction *action : MenuBar1::instance()->actions()) {
        names.append(action->menu()->objectName());
        captions.append(action->text());
    }
    QCOMPARE(names, (QStringList{QStringLiteral("FileMenu"), QStringLiteral("EditMenu"),
                                 QStringLiteral("ManutenzioneMenu")}));
    QCOMPARE(captions, (QStringList{QStringLiteral("File"), QStringLiteral("Edit"),
                                    QStringLiteral("Maintenance")}));
}

void TestMenuBar::itemsInOrder()
{
    struct Item
    {
        const char *menu;
        const char *name;
        const char *caption;
        const char *shortcut;
        bool separator;
    };
    // All items of all menus, in order; separators carry the caption "-" and an UntitledMenu name,
    // and an empty shortcut means none.
    const Item expected[] = {
        {"FileMenu", "FileQuit", "Esci", "Ctrl+Q", false},
        {"FileMenu", "ArchivioFormatodistampa", "Page Setup", "Ctrl+Shift+P", false},
        {"FileMenu", "ArchivioInfosuMarnu", "About Marnu", "", false},
        {"EditMenu", "EditUndo", "Undo", "Ctrl+Z", false},
        {"EditMenu", "UntitledMenu1", "-", "", true},
        {"EditMenu", "EditCut", "Cut", "Ctrl+X", false},
        {"EditMenu", "EditCopy", "Copy", "Ctrl+C", false},
        {"EditMenu", "EditPaste", "Paste", "Ctrl+V", false},
        {"EditMenu", "EditClear", "Elimina", "", false},
        {"EditMenu", "UntitledMenu0", "-", "", true},
        {"EditMenu", "EditSelectAll", "Select All", "Ctrl+A", false},
        {"ManutenzioneMenu", "ManutenzioneConsolidazone", "Consolidate areas", "", false},
    };
    QList<QAction *> actual;
    // Items are gathered menu after menu, so their order must match expected across menu
    // boundaries.
    for (QAction *menuAction : MenuBar1::instance()->actions())
        actual += menuAction->menu()->actions();
    // The counts must agree before expected[i] is indexed below.
    QCOMPARE(actual.size(), int(std::size(expected)));
    for (int i = 0; i < actual.size(); ++i) {
        const Item &item = expected[i];
        QAction *action = actual.at(i);
        QCOMPARE(action->parent()->objectName(), QString::fromLatin1(item.menu));
        QCOMPARE(action->objectName(), QString::fromLatin1(item.name));
        QCOMPARE(action->text(), QString::fromLatin1(item.caption));
        // PortableText gives forms like Ctrl+Q on every platform, rather than the native spelling.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText),
                 QString::fromLatin1(item.shortcut));
        QCOMPARE(action->isSeparator(), item.separator);
        QVERIFY(action->isEnabled());
        QVERIFY(action->isVisible());
    }
}

void TestMenuBar::oneBarPerRun()
{
    QCOMPARE(MenuBar1::instance(), MenuBar1::instance());
    QCOMPARE(MenuBar1::instance()->objectName(), QStringLiteral("MenuBar1"));
}

void TestMenuBar::editItemsActOnFocusedLineEdit()
{
    QWidget window;
    auto *field = new QLineEdit(QStringLiteral("pane e latte"), &window);
    focusInWindow(&window, field);

    // Worked trace: Copy puts the whole text on the clipboard; selection 0–5 is "pane ", so Clear
    // leaves "e latte"; Undo restores it; selection 5–2 is "e ", which Cut removes and copies;
    // pasting at 0 gives "e pane latte".
    trigger("EditSelectAll");
    QCOMPARE(field->selectedText(), QStringLiteral("pane e latte"));
    trigger("EditCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pane e latte"));
    field->setSelection(0, 5);
    trigger("EditClear");
    QCOMPARE(field->text(), QStringLiteral("e latte"));
    trigger("EditUndo");
    QCOMPARE(field->text(), QStringLiteral("pane e latte"));
    field->setSelection(5, 2);
    trigger("EditCut");
    QCOMPARE(field->text(), QStringLiteral("pane latte"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("e "));
    field->setCursorPosition(0);
    trigger("EditPaste");
    QCOMPARE(field->text(), QStringLiteral("e pane latte"));
    // With nothing selected, Clear must change nothing.
    field->deselect();
    trigger("EditClear");
    QCOMPARE(field->text(), QStringLiteral("e pane latte"));
}

void TestMenuBar::editItemsActOnFocusedTextArea()
{
    QWidget window;
    auto *area = new QPlainTextEdit(QStringLiteral("note\nsul cliente"), &window);
    focusInWindow(&window, area);

    trigger("EditSelectAll");
    // QPlainTextEdit's selected text turns the line break into a paragraph separator, so lengths
    // are compared rather than the text.
    QCOMPARE(area->textCursor().selectedText().size(), area->toPlainText().size());
    trigger("EditClear");
    QCOMPARE(area->toPlainText(), QString());
    trigger("EditUndo");
    QCOMPARE(area->toPlainText(), QStringLiteral("note\nsul cliente"));
}

void TestMenuBar::editItemsActOnFocusedEditableComboBox()
{
    QWidget window;
    auto *year = new QComboBox(&window);
    year->setEditable(true);
    year->addItems({QStringLiteral("2024"), QStringLiteral("2023")});
    // No item is current, so the typed 2025, which is not one of the listed years, is the edit
    // text.
    year->setCurrentIndex(-1);
    year->setEditText(QStringLiteral("2025"));
    focusInWindow(&window, year);

    trigger("EditSelectAll");
    QCOMPARE(year->lineEdit()->selectedText(), QStringLiteral("2025"));
    trigger("EditCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2025"));
    // Clear and Paste act on the combo box's own line edit; the paste brings back the 2025 copied
    // just before.
    trigger("EditClear");
    QCOMPARE(year->currentText(), QString());
    trigger("EditPaste");
    QCOMPARE(year->currentText(), QStringLiteral("2025"));
}

void TestMenuBar::editItemsLeaveOtherWidgetsAlone()
{
    QWidget window;
    auto *field = new QLineEdit(QStringLiteral("fisso"), &window);
    // The field is read-only with everything selected: Clear, Cut and Paste must all leave the
    // text as it was.
    field->setReadOnly(true);
    focusInWindow(&window, field);

    field->selectAll();
    trigger("EditClear");
    trigger("EditCut");
    trigger("EditPaste");
    QCOMPARE(field->text(), QStringLiteral("fisso"));
}

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
