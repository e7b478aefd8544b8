// How a chosen product goes back from the article picker to the order row that asked for it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// The kind of order row a search was opened from.
enum class ArticleOrigin {
    WeekdayRow,   // a row of one of the seven weekday lists of the standing-orders page
    MonthRow,     // a row of the month list of the standing-orders page
    StatementRow, // a row of the customer's monthly statement
};

// Where a choice goes back to: the page that asked, the kind of row and which row.
struct ArticleTarget
{
    QPointer<QObject> receiver; // must implement ArticleReceiver
    ArticleOrigin origin = ArticleOrigin::WeekdayRow;
    qint64 rowId = 0; // id of the order row the search was opened for
};

// The product the user chose, as the catalogue holds it when chosen.
struct ChosenArticle
{
    QString codice;
    QString descrizione;
    QString prezzo; // as the picker shows it
    QString idProdotto;
};

// What became of a choice handed back to its row.
enum class ArticlePlacement {
    Written,      // the row took the product and is stored
    NotWritten,   // not the receiver's, or refused or not stored (the user was told)
    RowNotListed, // the row is no longer in its list: nothing was written
};

// Implemented by the pages whose order rows open the picker.
class ArticleReceiver
{
public:
    virtual ~ArticleReceiver() = default;

    // Writes the product into the row of target, only when its list still shows that row; a
    // list not on screen is read again first. A receiver writes nothing for an origin that is
    // not its own. listIndex is the return index of the search: the weekday list (0 = Sunday ..
    // 6 = Saturday), or below 0.
    virtual ArticlePlacement receiveArticle(const ArticleTarget &target, int listIndex,
                                            const ChosenArticle &article) = 0;
};

#define ArticleReceiver_iid "marnu.ArticleReceiver"
Q_DECLARE_INTERFACE(ArticleReceiver, ArticleReceiver_iid)
