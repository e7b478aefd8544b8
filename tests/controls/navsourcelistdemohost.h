// A small host laid out like the main window's navigation: Style 1, three fixed sections,
// level-1 items with an icon and a tag; a click shows the tag, a double click opens or closes.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "controls/navsourcelist.h"

// The list and the label are public const pointers, so code driving the host can reach both
// widgets directly.
class NavSourceListDemoHost : public QWidget
{
public:
    explicit NavSourceListDemoHost(QWidget *parent = nullptr)
        : QWidget(parent)
        , list(new NavSourceList(this))
        , page(new QLabel(this))
    {
        setObjectName(QStringLiteral("NavSourceListDemo"));
        list->setObjectName(QStringLiteral("MenuPrincipale"));
        list->setStyle(1);
        list->setFixedWidth(200);
        page->setObjectName(QStringLiteral("PageShown"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        layout->addWidget(page, 1);
        resize(520, 300);

        // The sections and items are appended only when the list emits Open, not in the
        // constructor.
        QObject::connect(list, &NavSourceList::Open, this, [this] { fill(); });
        QObject::connect(list, &NavSourceList::SelectedItem, this,
                         [this](const NavSourceListItemPtr &item) {
                             // Tags are ints, so the label shows a number: "People" shows 2.
                             page->setText(item->Tag.toString());
                         });
        QObject::connect(list, &NavSourceList::DoubleClickedItem, this,
                         [this](const NavSourceListItemPtr &item) {
                             // Opens or closes the row at ListIndex(), the list's current row,
                             // rather than looking the item up.
                             if (item->Expanded())
                                 list->CollapseItemAtRow(list->ListIndex());
                             else
                                 list->ExpandItemAtRow(list->ListIndex());
                         });
    }

    NavSourceList *const list;
    QLabel *const page;

private:
    // A solid 16 by 16 square of one colour, used as an item icon.
    static QPixmap icon(QRgb colour)
    {
        QPixmap picture(16, 16);
        picture.fill(QColor(colour));
        return picture;
    }

    void fill()
    {
        const struct
        {
            const char *section;
            QStringList items;
        } sections[] = {
            {"Work", {"Today", "This month"}},
            {"Records", {"People", "Goods", "Plans"}},
            {"Output", {"Prints", "Totals"}},
        };
        int tag = 0;
        for (const auto &section : sections) {
            list->AppendSection(QString::fromLatin1(section.section), false, false);
            for (const QString &name : section.items) {
                auto item = std::make_shared<NavSourceListItem>();
                item->Name = name;
                // Only the red channel varies: 40 times the tag, modulo 256, so tag 6 gives 240.
                // Green and blue stay at 120 and 200.
                item->Icon = icon(qRgb(40 * tag % 256, 120, 200));
                // The tag counter runs across every section, so the seven items carry the tags 0
                // to 6 with no repeats.
                item->Tag = tag++;
                list->AppendItem(item, QString::fromLatin1(section.section), -1, -1);
            }
        }
    }
};
