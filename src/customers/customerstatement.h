// A customer's monthly statement on the customers page: the month's unpaid purchases in the month
// grid, edited in place, ticked delivered and paid, given an article from the picker, printed.
// The page owns the controls and names the handlers; each of its handlers calls one function here.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include "customers/monthgrid.h"
#include "products/articlereceiver.h"

class ListBoxModificabili;
class QComboBox;

class CustomerStatement : public QObject, public ArticleReceiver
{
    Q_OBJECT
    Q_INTERFACES(ArticleReceiver)

public:
    // month: the menu of the month numbers; year: the year box (its text may be typed); origin:
    // the kind of row the picker's choice goes back to; emptyProduct: what a save does with a
    // row's empty product cell; purchases: the purchases the list shows.
    CustomerStatement(ListBoxModificabili *list, QComboBox *month, QComboBox *year,
                      QObject *parent, ArticleOrigin origin = ArticleOrigin::StatementRow,
                      MonthGrid::EmptyProduct emptyProduct = MonthGrid::EmptyProduct::Kept,
                      MonthGrid::Purchases purchases = MonthGrid::Purchases::UnpaidOnly);

    // The grid's columns, locks, colours and keys.
    void setUpList();

    // Builds the month chosen in the menus for the customer (id as decimal text). A year text
    // that is no year leaves the list as it is. An edit still open is saved first; one that
    // could not be saved keeps the month shown (keepShownMonth).
    void rebuild(const QString &customerId);
    // Saves an edit still open. When the act under way met a file it cannot use before it came
    // to the month (a value typed that could not be saved), the list keeps the month it shows,
    // with its rows as stored, and the menus name that month again: true then.
    bool keepShownMonth();
    // Builds the month of the customer; an edit still open is saved first. False when the file
    // could not be read (the user was told).
    bool showMonth(const QString &customerId, int year, int month);

    // The purchase id of the selected row when it is a purchase row, else empty.
    QString selectedPurchaseId() const { return m_selectedPurchaseId; }
    // Selects the row of the purchase (id as decimal text) again, when the list shows it.
    void selectPurchase(const QString &purchaseId);
    // The selection changed.
    void selectionChanged();
    // A key typed in a cell: swallowed on day and summary rows; Return in the code or the
    // description cell of a purchase row opens the article picker for that row.
    bool keyDown(int row, int column, const QString &key);
    // Typing in a cell: the line total follows, and the cell counts as typed into.
    void textChanged(int row, int column);
    // Saves the cells of the row typed into into its own purchase; the closing rows follow.
    void saveRow(int row);
    // A check box was ticked or cleared; a paid tick takes the purchase out of the total or
    // puts it back.
    void cellAction(int row, int column);
    // Prints the code to total columns in textSize under the month's title, after the
    // page-setup and print dialogs, the month read again first: a purchase ticked paid is billed
    // no more, and the title names the customer as the file holds him. A customer the file no
    // longer holds is reported, the page is read again and nothing is printed.
    void print(int textSize);

    // How the page reads the list again when a choice from the picker arrives while the list
    // is not on screen; without it, the month shown is read again.
    void setReadAgain(std::function<void()> readAgain) { m_readAgain = std::move(readAgain); }

    // Writes the choice into the row it was opened for; on screen, that row's quantity cell is
    // then open with "1" selected, so typing replaces it.
    ArticlePlacement receiveArticle(const ArticleTarget &target, int listIndex,
                                    const ChosenArticle &article) override;

protected:
    // What the printout of the customer's month (monthText: its month and year) is called: its
    // print job's name, and its file's when it is saved.
    virtual QString printoutName(const QString &customer, const QString &monthText) const;

signals:
    // A write found its purchase deleted meanwhile (the user was told): the page reads the
    // month again, so that the list and its total show what the file holds.
    void purchaseGone();

private:
    // The text the user sees in a cell, the open editor's included.
    QString shownText(int row, int column) const;
    void openPicker(int row, int column);
    // After a failed write: purchaseGone when the write found its purchase gone.
    void reportWhenGone();
    // After the customer was found deleted meanwhile (the user was told).
    void readAgainWhenGone();
    // The closing rows as the file gives them, after a stored change.
    void showClosingRows();
    // Sets the menus to the month the list shows, without a word to the page.
    void nameShownMonth();

    // The customer (id as text), year and month the list shows.
    struct Shown
    {
        QString customerId;
        int year = 0;
        int month = 0;
    };

    QPointer<ListBoxModificabili> m_list;
    QPointer<QComboBox> m_month;
    QPointer<QComboBox> m_year;
    MonthGrid::EditedRows m_edited;
    QString m_selectedPurchaseId;
    ArticleOrigin m_origin;
    MonthGrid::EmptyProduct m_emptyProduct;
    MonthGrid::Purchases m_purchases;
    std::optional<Shown> m_shown;
    std::function<void()> m_readAgain;
};
