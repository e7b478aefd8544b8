// Deleting a page while one of its lists still has a cell open.
#pragma once

#include "controls/listbase.h"

#include <QList>

#include <memory>

// Deletes the page and answers, for each time the list reported its open cell left meanwhile,
// whether the page was still whole then (its handlers can only save the edit while it is).
template <class Page>
QList<bool> cellsLeftAsThePageGoes(std::unique_ptr<Page> &page, ListBase *list)
{
    QList<bool> whole;
    const QObject *going = page.get();
    QObject::connect(list, &ListBase::CellLostFocus, list,
                     [&whole, going] { whole.append(qobject_cast<const Page *>(going)); });
    page.reset();
    return whole;
}
