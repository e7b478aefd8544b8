// The pages of a PDF file that Qt's PDF engine wrote, picked and put in another order.
#pragma once

#include <QByteArray>
#include <QList>

namespace PdfPages {

// pdf holding only pages, numbered from 1 in pdf, in their order, a page given more than once
// printed that many times; empty when pdf is no file the engine wrote whole or a page is not in
// it. What it returns is a file of its own that holds only what the pages shown need: nothing of
// the pages left out is in its bytes.
QByteArray picked(const QByteArray &pdf, const QList<int> &pages);

} // namespace PdfPages
