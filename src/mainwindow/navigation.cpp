/*
 * Supplies what the main window's navigation list shows, as plain data with translated captions
 * and the header's tags, and the two colours its paint handlers use.
 */
#include "navigation.h"

#include "core/lingua.h"

namespace Navigation {

Section principale(const QString &version)
{
    return {QStringLiteral("Marnu v") + version,
            {{Lingua::kMenuManuale(), kTagManuale},
             {Lingua::kMenuSito(), kTagSito},
             {QStringLiteral("Quit"), kTagQuit}}};
}

Section funzioni()
{
    // The literal tags 2 and 4 pick the customers and products pages, which are the panel indices
    // at which the main window inserts those containers.
    return {Lingua::kMenuFunzioni(),
            {{Lingua::kClientiHead(), 2},
             {Lingua::kProdottiHead(), 4},
             {Lingua::kCalendarioHead(), 3},
             {Lingua::kCalendarioGiornoHead(), kPaginaCalendarioGiorno},
             {Lingua::kScadenziarioHead(), kPaginaScadenziario}}};
}

Section video()
{
    return {QStringLiteral("Video"), {{QStringLiteral("Video"), kTagVideo}}};
}

QColor cellFill(bool dark)
{
    return dark ? QColor(0, 0, 0) : QColor(204, 204, 204);
}

QColor darkCaptionColour()
{
    return QColor(255, 255, 255);
}

} // namespace Navigation
