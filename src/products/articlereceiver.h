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

// The product the user chose, as the picker's row shows it.
struct ChosenArticle
{
    QString codice;
    QString descrizione;
    QString prezzo; // as the picker shows it
    QString idProdotto;
};

// Implemented by the pages whose order rows open the picker.
class ArticleReceiver
{
public:
    virtual ~ArticleReceiver() = default;

    // Writes the product into the row of target, only when that row is still there and still
    // selected; a receiver writes nothing for an origin that is not its own. listIndex is the
    // return index of the search: the weekday list (0 = Sunday .. 6 = Saturday), or below 0.
    // True when written.
    virtual bool receiveArticle(const ArticleTarget &target, int listIndex,
                                const ChosenArticle &article) = 0;
};

#define ArticleReceiver_iid "marnu.ArticleReceiver"
Q_DECLARE_INTERFACE(ArticleReceiver, ArticleReceiver_iid)
