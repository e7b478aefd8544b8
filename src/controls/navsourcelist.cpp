// The navigation source list: its tree, rows, error register and drag decisions.
#include "controls/navsourcelist.h"

#include <QShowEvent>

namespace {

// A message that names a section puts the name between double quotation marks.
QString quoted(const QString &start, const QString &name, const QString &end)
{
    return start + QLatin1Char('"') + name + QLatin1Char('"') + end;
}

// Tells whether a child position exists now. With three children, 0 to 2 pass and -1 or 3 fail.
// The parent must not be null, since it is dereferenced.
bool validIndex(const NavSourceListItemPtr &parent, int index)
{
    return index >= 0 && index < parent->Children.size();
}

// Insertions may also put a node after the last child.
bool validInsertIndex(const NavSourceListItemPtr &parent, int index)
{
    // With three children, 0 to 3 pass, and 3 appends after the last child.
    return index >= 0 && index <= parent->Children.size();
}

} // namespace

NavSourceList::NavSourceList(QWidget *parent)
    : QWidget(parent)
{
    // Move events arrive even when no button is held, and strong focus lets the control take focus
    // by click and by tab.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt the control paints every pixel itself, so the area is not erased before each paint
    // event.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

NavSourceList::~NavSourceList() = default;

void NavSourceList::setStyle(int style)
{
    mStyle = style;
    // Repaints the whole control, because the look applies to every row.
    update();
}

QString NavSourceList::Cell(int row, int column) const
{
    // Only column 0 holds text. Any other column, or a row outside the list, gives an empty
    // string.
    if (column != 0 || row < 0 || row >= mRows.size())
        return QString();
    return mRows.at(row);
}

void NavSourceList::setListIndex(int row)
{
    const int previous = mListIndex;
    // Any row outside 0..ListCount-1, including -1, clears the selection to -1.
    mListIndex = (row >= 0 && row < mRows.size()) ? row : -1;
    // Repaints only on a real change, and then only the row losing and the row gaining the
    // highlight. InvalidateCell ignores -1, so a first selection or a clearing repaints a single
    // row.
    if (previous != mListIndex) {
        InvalidateCell(previous, 0);
        InvalidateCell(mListIndex, 0);
    }
}

bool NavSourceList::Selected(int row) const
{
    // -1 never counts as selected, even though -1 is the index's value when nothing is selected.
    return row >= 0 && row == mListIndex;
}

void NavSourceList::setSelected(int row, bool selected)
{
    // Deselecting a row that is not the selected one leaves the selection as it is.
    if (selected)
        setListIndex(row);
    else if (Selected(row))
        setListIndex(-1);
}

void NavSourceList::AddRow(const QString &text)
{
    mRows.append(text);
    // Only the new last row is repainted, because no row above it moves.
    InvalidateCell(static_cast<int>(mRows.size()) - 1, 0);
}

void NavSourceList::InsertRow(int row, const QString &text)
{
    // Out-of-range positions are clamped. With 3 rows, -2 inserts at 0 and 10 appends at 3.
    row = qBound(0, row, static_cast<int>(mRows.size()));
    mRows.insert(row, text);
    // The selection stays on the row it was on.
    if (mListIndex >= row)
        ++mListIndex;
    // Every row from the insertion point down shifts, so the whole control is repainted.
    update();
}

void NavSourceList::DeleteAllRows()
{
    mRows.clear();
    // With no rows there is nothing left to select.
    mListIndex = -1;
    update();
}

void NavSourceList::InvalidateCell(int row, int /*column*/)
{
    // A request for a row that does not exist repaints nothing.
    if (row < 0)
        return;
    // Rows stack from the top with no scrolling. With a height of 20, row 3 repaints the
    // full-width band from y 60 to y 80.
    update(0, row * mDefaultRowHeight, width(), mDefaultRowHeight);
}

void NavSourceList::showEvent(QShowEvent *event)
{
    // The control opens with its first showing, as a framework list opens with its window.
    if (!mOpened)
        listOpen();
    QWidget::showEvent(event);
}

void NavSourceList::listOpen()
{
    // Set before Initialise and Open, so a show that happens inside an Open handler does not open
    // the control a second time.
    mOpened = true;
    Initialise();
    // Raised after the root exists, so handlers can add sections straight away.
    emit Open();
}

void NavSourceList::Initialise()
{
    // The root is never walked as a row. Its children are the sections.
    mRoot = std::make_shared<NavSourceListItem>();
    mRoot->Name = QStringLiteral("root");
    // Every row is this tall, and InvalidateCell places rows by it.
    mDefaultRowHeight = 20;
    // The control counts as focused from opening, before any focus event arrives.
    mHasFocus = true;
}

void NavSourceList::ResetErrors()
{
    mErrorCode = 0;
    mErrorMessage.clear();
}

void NavSourceList::setError(int code, const QString &message)
{
    mErrorCode = code;
    mErrorMessage = message;
}

// The rows are the shown nodes in depth-first order, sections and at most three item
// levels; the visitor answers true at the node it looks for.
template<typename Visit>
static int walkRows(const NavSourceListItemPtr &root, Visit visit)
{
    // Starts at -1 so that the first pre-increment gives the first section row 0.
    int row = -1;
    // A node's children become rows only when it has some and is expanded. An expanded empty node
    // opens nothing.
    const auto opens = [](const NavSourceListItemPtr &node) {
        return !node->Children.isEmpty() && node->Expanded();
    };
    // Example: expanded section S holds an expanded x, which holds y, and then z. S is row 0, x
    // row 1, y row 2 and z row 3. With x collapsed, z becomes row 2.
    for (const NavSourceListItemPtr &section : root->Children) {
        if (visit(++row, section))
            return row;
        if (!opens(section))
            continue;
        for (const NavSourceListItemPtr &level1 : section->Children) {
            if (visit(++row, level1))
                return row;
            if (!opens(level1))
                continue;
            for (const NavSourceListItemPtr &level2 : level1->Children) {
                if (visit(++row, level2))
                    return row;
                if (!opens(level2))
                    continue;
                // Level-3 nodes are the deepest the walk reaches. Their own children are never
                // counted as rows.
                for (const NavSourceListItemPtr &level3 : level2->Children) {
                    if (visit(++row, level3))
                        return row;
                }
            }
        }
    }
    return -1;
}

int NavSourceList::RowNumberOfItem(const NavSourceListItemPtr &item)
{
    ResetErrors();
    if (!item) {
        setError(2, QStringLiteral("RowNumberOfItem: item = nil."));
        return -1;
    }
    // An empty tree gives -1 with the register clear, and so does a node that is not shown.
    if (!mRoot || mRoot->Children.isEmpty())
        return -1;
    return walkRows(mRoot, [&item](int, const NavSourceListItemPtr &node) {
        return node == item;
    });
}

NavSourceListItemPtr NavSourceList::ItemAtRowNumber(int row)
{
    ResetErrors();
    // The range is checked against the current rows, not the tree. A row in range that the walk
    // does not reach yields null with the register clear.
    if (row < 0 || row >= ListCount()) {
        setError(2, QStringLiteral("ItemAtRowNumber: invalid row number"));
        return nullptr;
    }
    if (!mRoot || mRoot->Children.isEmpty())
        return nullptr;
    NavSourceListItemPtr found;
    // The visitor stops the walk at the requested row and keeps that row's node.
    walkRows(mRoot, [&](int counter, const NavSourceListItemPtr &node) {
        if (counter != row)
            return false;
        found = node;
        return true;
    });
    return found;
}

void NavSourceList::Rebuild()
{
    // Before the first opening there is no root, and the rows are left untouched.
    if (!mRoot)
        return;
    // Rows are recreated from scratch, which also clears the selection to -1.
    DeleteAllRows();
    if (SectionCount() == 0)
        return;
    const QList<NavSourceListItemPtr> sections = mRoot->Children;
    for (const NavSourceListItemPtr &section : sections)
        AddToSourceList(section);
}

void NavSourceList::AddToSourceList(const NavSourceListItemPtr &item)
{
    if (!item)
        return;
    // The row is added before the lookup below, so the item's row number lies inside ListCount
    // when ExpandRow asks for it.
    AddRow(item->Name);
    if (item->Expanded())
        ExpandRow(RowNumberOfItem(item));
}

void NavSourceList::ExpandRow(int row)
{
    const NavSourceListItemPtr item = ItemAtRowNumber(row);
    if (!item)
        return;
    item->setExpanded(true);
    // NumberOfChildren counts all descendants, but only zero against nonzero matters here.
    if (item->NumberOfChildren() == 0)
        return;
    const QList<NavSourceListItemPtr> children = item->Children;
    // Each child recurses through AddToSourceList, so a child's shown descendants come before its
    // next sibling.
    for (const NavSourceListItemPtr &child : children)
        AddToSourceList(child);
}

bool NavSourceList::acceptsSectionName(const QString &name)
{
    // An empty name gets code 3, checked before uniqueness.
    if (name.isEmpty()) {
        setError(3, QStringLiteral("Section names cannot be nil."));
        return false;
    }
    // Code 1 is set when a section already has exactly this name. The comparison is
    // case-sensitive.
    if (SectionWithNameExists(name)) {
        setError(1, QStringLiteral("Section names must be unique within a source list."));
        return false;
    }
    return true;
}

NavSourceListItemPtr NavSourceList::newSection(const QString &name, bool collapsible) const
{
    auto section = std::make_shared<NavSourceListItem>();
    section->Name = name;
    section->Section = true;
    // Level 0 marks a section. Items below it take levels 1 to 3.
    section->Level = 0;
    // Parent is read back with lock(), so it is a weak link and the section does not keep the root
    // alive.
    section->Parent = mRoot;
    section->Collapsible = collapsible;
    // New sections start expanded.
    section->setExpanded(true);
    return section;
}

void NavSourceList::AppendSection(const QString &name, bool collapsible,
                                  bool allowChildDragReordering)
{
    ResetErrors();
    // Before the first showing there is no root, so the call does nothing.
    if (!mRoot)
        return;
    if (!acceptsSectionName(name))
        return;
    const NavSourceListItemPtr section = newSection(name, collapsible);
    section->AllowChildDragReordering = allowChildDragReordering;
    // A new section is last and has no children, so its only row goes after every existing row.
    // One AddRow keeps rows and tree in step without a rebuild.
    mRoot->Children.append(section);
    AddRow(name);
    mLastItemIndex = static_cast<int>(mRoot->Children.size()) - 1;
}

int NavSourceList::SectionCount()
{
    ResetErrors();
    return mRoot ? static_cast<int>(mRoot->Children.size()) : 0;
}

NavSourceListItemPtr NavSourceList::firstSectionNamed(const QString &name) const
{
    if (!mRoot)
        return nullptr;
    // The first match wins if two sections ever share a name.
    for (const NavSourceListItemPtr &section : mRoot->Children) {
        if (section->Name == name)
            return section;
    }
    return nullptr;
}

bool NavSourceList::SectionWithNameExists(const QString &name)
{
    if (SectionCount() == 0)
        return false;
    return firstSectionNamed(name) != nullptr;
}

NavSourceListItemPtr NavSourceList::GetSection(const QString &name)
{
    ResetErrors();
    if (!SectionWithNameExists(name)) {
        // Code 4, with a message such as: There is no section named "Inbox".
        setError(4, quoted(QStringLiteral("There is no section named "), name,
                           QStringLiteral(".")));
        return nullptr;
    }
    return firstSectionNamed(name);
}

NavSourceListItemPtr NavSourceList::openOrCloseRow(int row, bool expand)
{
    const NavSourceListItemPtr item = ItemAtRowNumber(row);
    // A row with no node still triggers a rebuild, and null is returned.
    if (item)
        item->setExpanded(expand);
    Rebuild();
    return item;
}

void NavSourceList::ExpandItemAtRow(int row)
{
    // The signal carries null when the row has no node.
    emit ExpandedItem(openOrCloseRow(row, true));
}

void NavSourceList::CollapseItemAtRow(int row)
{
    emit CollapsedItem(openOrCloseRow(row, false));
}

void NavSourceList::ExpandSection(const QString &name)
{
    const NavSourceListItemPtr section = sectionOrError(
        name, QStringLiteral("Unable to expand section "),
        QStringLiteral(" as there is no section with this name in the source list."));
    if (!section)
        return;
    section->setExpanded(true);
    Rebuild();
    // Emitted after the rows are rebuilt, so handlers see the new rows.
    emit ExpandedItem(section);
}

void NavSourceList::CollapseSection(const QString &name)
{
    const NavSourceListItemPtr section = sectionOrError(
        name, QStringLiteral("Unable to collapse section "),
        QStringLiteral(" as there is no section with this name in the source list."));
    if (!section)
        return;
    // A section that cannot collapse gets code 6 and stays expanded.
    if (!section->Collapsible) {
        setError(6, quoted(QStringLiteral("Section "), name, QStringLiteral(" is not collapsible.")));
        return;
    }
    section->setExpanded(false);
    Rebuild();
    emit CollapsedItem(section);
}

void NavSourceList::AppendItem(const NavSourceListItemPtr &item, const QString &sectionName,
                               int Level1Index, int Level2Index)
{
    ResetErrors();
    // Checks run in order: null item (5), empty name (8), null icon (9), missing section (4). The
    // first failure wins.
    if (!item) {
        setError(5, QStringLiteral("Unable to append the passed item as item = nil."));
        return;
    }
    if (item->Name.isEmpty()) {
        setError(8, QStringLiteral("Invalid item name."));
        return;
    }
    if (item->Icon.isNull()) {
        setError(9, QStringLiteral("You must specify an icon for this item."));
        return;
    }
    if (!SectionWithNameExists(sectionName)) {
        setError(4, quoted(QStringLiteral("Unable to append the passed item to the section named "),
                           sectionName,
                           QStringLiteral(" as this section does not exist in the source list.")));
        return;
    }
    const NavSourceListItemPtr section = GetSection(sectionName);

    NavSourceListItemPtr parent;
    int level = 1;
    // If both indexes are -1, the item goes directly into the section at level 1. Level1Index
    // alone puts it under that level-1 item at level 2, and both indexes put it under the level-2
    // item at level 3. Level1Index -1 with Level2Index set fails with code 7.
    if (Level1Index == -1 && Level2Index == -1) {
        parent = section;
    } else {
        if (!validIndex(section, Level1Index)) {
            setError(7, QStringLiteral("Invalid Level1Index parameter."));
            return;
        }
        parent = section->Children.at(Level1Index);
        level = 2;
        if (Level2Index != -1) {
            if (!validIndex(parent, Level2Index)) {
                setError(7, QStringLiteral("Invalid Level2Index parameter."));
                return;
            }
            parent = parent->Children.at(Level2Index);
            level = 3;
        }
    }

    item->Level = level;
    item->Parent = parent;
    // Level-3 items cannot collapse, since the walk shows no rows below them.
    item->Collapsible = level < 3;
    // Items placed below level 1 lose any children and the section mark. A level-1 item keeps its
    // children.
    if (level > 1) {
        item->Section = false;
        item->Children.clear();
    }
    parent->Children.append(item);
    // The index within the parent the item joined, for example 2 when that parent now has three
    // children.
    mLastItemIndex = static_cast<int>(parent->Children.size()) - 1;
    // A full rebuild is needed because the new row may fall anywhere among the rows.
    Rebuild();
}

void NavSourceList::RemoveItem(const NavSourceListItemPtr &item)
{
    ResetErrors();
    if (!item) {
        setError(5, QStringLiteral("Unable to remove item from source list as item = nil."));
        return;
    }
    if (!mRoot)
        return;
    // The root is guarded first because RemoveChild only searches below the node it is called on.
    if (item == mRoot) {
        setError(12, QStringLiteral("You cannot remove the root item."));
        return;
    }
    // RemoveChild searches the whole tree depth-first. It gives 0 on removal, 5 for null and 13
    // when the root has no sections, and any other code is reported as not found.
    switch (mRoot->RemoveChild(item)) {
    case 0:
        break;
    case 5:
        setError(5, QStringLiteral("Unable to remove item as item = nil."));
        break;
    case 13:
        setError(13, QStringLiteral("Unable to remove item as the source list is empty."));
        break;
    default:
        setError(14, QStringLiteral("Unable to remove item as it is not present in the source list."));
        break;
    }
}

void NavSourceList::Clear()
{
    // Rebuild then finds no sections and leaves an empty row list.
    if (mRoot)
        mRoot->Children.clear();
    Rebuild();
}

NavSourceListItemPtr NavSourceList::sectionOrError(const QString &sectionName,
                                                       const QString &messageStart,
                                                       const QString &messageEnd)
{
    ResetErrors();
    if (!SectionWithNameExists(sectionName)) {
        setError(4, quoted(messageStart, sectionName, messageEnd));
        return nullptr;
    }
    // GetSection repeats the lookup and finds the section just confirmed.
    return GetSection(sectionName);
}

NavSourceListItemPtr NavSourceList::itemToOpenOrClose(const QString &sectionName,
                                                     int Level1Index, int Level2Index)
{
    const NavSourceListItemPtr section = sectionOrError(
        sectionName, QStringLiteral("There is no section named "),
        QStringLiteral(" in the source list."));
    if (!section)
        return nullptr;
    // Level1Index must name an existing level-1 item, and -1 is refused with code 10. Sections
    // themselves are opened through ExpandSection.
    if (!validIndex(section, Level1Index)) {
        setError(10, QStringLiteral("Invalid Level1Index."));
        return nullptr;
    }
    const NavSourceListItemPtr level1 = section->Children.at(Level1Index);
    // With Level2Index -1 the level-1 item is the target; otherwise the level-2 item below it is.
    if (Level2Index == -1)
        return level1;
    if (!validIndex(level1, Level2Index)) {
        setError(10, QStringLiteral("Invalid Level2Index."));
        return nullptr;
    }
    return level1->Children.at(Level2Index);
}

void NavSourceList::ExpandItemAtIndex(bool expandChildren, const QString &sectionName,
                                      int Level1Index, int Level2Index)
{
    const NavSourceListItemPtr target = itemToOpenOrClose(sectionName, Level1Index, Level2Index);
    if (!target)
        return;
    target->setExpanded(true);
    // ExpandChildren opens every descendant, not only direct children. The target itself was
    // opened just above.
    if (expandChildren)
        target->ExpandChildren();
    Rebuild();
}

void NavSourceList::CollapseItemAtIndex(bool collapseChildren, const QString &sectionName,
                                        int Level1Index, int Level2Index)
{
    const NavSourceListItemPtr target = itemToOpenOrClose(sectionName, Level1Index, Level2Index);
    if (!target)
        return;
    target->setExpanded(false);
    if (collapseChildren)
        target->CollapseChildren();
    Rebuild();
}

void NavSourceList::RemoveSection(const QString &name)
{
    const NavSourceListItemPtr section = sectionOrError(
        name, QStringLiteral("Cannot remove section named "),
        QStringLiteral(" as it does not exist in the source list."));
    if (!section)
        return;
    // Removes the section together with its whole subtree.
    mRoot->Children.removeOne(section);
    Rebuild();
}

void NavSourceList::RemoveItem(const QString &sectionName, int Level1Index, int Level2Index,
                               int Level3Index)
{
    const NavSourceListItemPtr section = sectionOrError(
        sectionName, QStringLiteral("Unable to remove item as the section named "),
        QStringLiteral(" does not exist in the source list."));
    if (!section)
        return;
    NavSourceListItemPtr parent;
    int index = 0;
    // With Level2Index -1, the item at Level1Index in the section is removed and Level3Index is
    // ignored.
    if (Level2Index == -1) {
        if (!validIndex(section, Level1Index)) {
            setError(11, QStringLiteral("There is no item at the specified Level1Index."));
            return;
        }
        parent = section;
        index = Level1Index;
    } else {
        if (!validIndex(section, Level1Index)) {
            setError(7, QStringLiteral("Invalid Level1Index."));
            return;
        }
        parent = section->Children.at(Level1Index);
        if (!validIndex(parent, Level2Index)) {
            setError(11, QStringLiteral("There is no item at the specified Level2Index."));
            return;
        }
        index = Level2Index;
        // With Level3Index -1 the level-2 item itself is removed; otherwise one of its children
        // is.
        if (Level3Index != -1) {
            parent = parent->Children.at(Level2Index);
            if (!validIndex(parent, Level3Index)) {
                setError(11, QStringLiteral("There is no item at the specified Level3Index."));
                return;
            }
            index = Level3Index;
        }
    }
    // Removing a node drops its whole subtree.
    parent->Children.removeAt(index);
    Rebuild();
}

void NavSourceList::InsertEmptySection(const QString &name, int index, bool collapsible)
{
    ResetErrors();
    if (!mRoot)
        return;
    if (!acceptsSectionName(name))
        return;
    // The index may equal the section count, which adds the section at the end.
    if (!validInsertIndex(mRoot, index)) {
        setError(10, QStringLiteral("Cannot insert section as specified index is invalid."));
        return;
    }
    const NavSourceListItemPtr section = newSection(name, collapsible);
    mRoot->Children.insert(index, section);
    // The row number comes from the tree after insertion. With sections A (expanded, two children)
    // and B, inserting at 1 puts the new empty section at row 3, and InsertRow shifts the later
    // rows and the selection.
    InsertRow(RowNumberOfItem(section), name);
    mLastItemIndex = index;
}

void NavSourceList::InsertSection(const NavSourceListItemPtr &section, int index)
{
    ResetErrors();
    if (!mRoot)
        return;
    if (!section) {
        setError(5, QStringLiteral("Unable to insert the passed section as section = nil."));
        return;
    }
    // The passed section keeps its own children, expansion and collapsibility. Only level, parent
    // and the section mark are set below.
    if (!acceptsSectionName(section->Name))
        return;
    if (!validInsertIndex(mRoot, index)) {
        setError(10, QStringLiteral("Cannot insert section as specified index is invalid."));
        return;
    }
    section->Level = 0;
    section->Parent = mRoot;
    section->Section = true;
    mRoot->Children.insert(index, section);
    mLastItemIndex = index;
    // Uses a rebuild rather than one row, because the section may bring shown children with it.
    Rebuild();
}

void NavSourceList::InsertItem(const NavSourceListItemPtr &item, const QString &sectionName,
                               int Level1Index, int Level2Index, int Level3Index)
{
    const NavSourceListItemPtr section = sectionOrError(
        sectionName, QStringLiteral("Unable to insert item as the section named "),
        QStringLiteral(" does not exist in the source list."));
    if (!section)
        return;
    if (!item) {
        setError(5, QStringLiteral("Unable to insert the passed item as item = nil."));
        return;
    }
    if (item->Name.isEmpty()) {
        setError(8, QStringLiteral("Unable to insert item as it's name is invalid"));
        return;
    }
    NavSourceListItemPtr parent;
    int level = 1;
    int index = Level1Index;
    // With Level2Index -1 the item becomes a level-1 item of the section. The position may equal
    // the child count, which appends it.
    if (Level2Index == -1) {
        if (!validInsertIndex(section, Level1Index)) {
            setError(10, QStringLiteral("Unable to insert item as Level1Index is invalid."));
            return;
        }
        parent = section;
    } else {
        // Deeper inserts need an existing level-1 item, and code 7 is set when it is missing.
        if (!validIndex(section, Level1Index)) {
            setError(7, QStringLiteral("Invalid Level1Index."));
            return;
        }
        parent = section->Children.at(Level1Index);
        if (Level3Index == -1) {
            if (!validInsertIndex(parent, Level2Index)) {
                setError(10, QStringLiteral("Unable to insert item as Level2Index is invalid."));
                return;
            }
            level = 2;
            index = Level2Index;
        } else {
            // For level 3 the level-2 item must exist (code 11), and the position inside it may be
            // one past its last child.
            if (!validIndex(parent, Level2Index)) {
                setError(11, QStringLiteral("There is no item at the specified Level2Index."));
                return;
            }
            parent = parent->Children.at(Level2Index);
            if (!validInsertIndex(parent, Level3Index)) {
                setError(10, QStringLiteral("Unable to insert item as Level3Index is invalid."));
                return;
            }
            level = 3;
            index = Level3Index;
        }
    }
    // Unlike AppendItem, this leaves the item's children, section mark and Collapsible as they
    // are.
    item->Level = level;
    item->Parent = parent;
    parent->Children.insert(index, item);
    Rebuild();
}

bool NavSourceList::listDragRow(int row)
{
    // The row's node, or null with code 2 for a row outside the list. It is kept until a reorder
    // moves it.
    mItemBeingDragged = ItemAtRowNumber(row);
    emit DraggingItem(mItemBeingDragged);
    return true;
}

bool NavSourceList::listDragReorderRows(int newPosition, int /*parentRow*/)
{
    const NavSourceListItemPtr dragged = mItemBeingDragged;
    // Not for the row: the lookup sets the error register, code 2 when nothing is being dragged.
    RowNumberOfItem(dragged);
    // Sections are never moved by dragging. Every refusal below returns true and leaves the tree
    // unchanged.
    if (!dragged || dragged->Section)
        return true;
    const NavSourceListItemPtr section = dragged->MySection();
    if (!section)
        return true;
    const NavSourceListItemPtr parent = dragged->parentItem();
    // Both the item's section and its direct parent must allow reordering. For a level-1 item
    // these are the same node.
    if (!section->AllowChildDragReordering || (parent && !parent->AllowChildDragReordering))
        return true;
    const NavSourceListItemPtr target = ItemAtRowNumber(newPosition);
    // Dropping on an empty position or onto the item itself moves nothing.
    if (!target || target == dragged)
        return true;
    if (target->MySection() != section)
        return true;
    const NavSourceListItemPtr targetParent = target->parentItem();
    // Only siblings trade places: same section, same parent and same level, so a drag never
    // changes an item's depth.
    if (targetParent != parent || !targetParent)
        return true;
    if (target->Level != dragged->Level)
        return true;
    // The target's index is read before the dragged item is removed. With children a, b, c,
    // dragging a onto c reads 2, removal leaves b, c, and the insert gives b, c, a. Dragging c
    // onto a gives c, a, b.
    const qint64 index = target->IndexInParent();
    if (index == -1)
        return true;
    RemoveItem(dragged);
    targetParent->Children.insert(index, dragged);
    // The drag is cleared only after a move. A refusal keeps the dragged item.
    mItemBeingDragged.reset();
    Rebuild();
    return false;
}
