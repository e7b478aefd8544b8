// The pages of a PDF file, picked, put in another order and repeated by libqpdf.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class QIODevice;

namespace PdfPages {

// What became of the pages asked of a file.
enum class Outcome {
    Written,
    // The file is not a PDF read as it was written, or a page asked is not in it: why says
    // what the reader found.
    Unreadable,
    // What was written did not all reach out.
    NotWritten,
};

struct Result
{
    Outcome outcome = Outcome::Unreadable;
    QString why;
};

// Called now and then while a long file is read or written, from the thread that asked.
using Going = std::function<void()>;

// Why the PDF file at path cannot be read whole as it was written, empty when it can; count is
// then its number of pages.
QString unreadable(const QString &path, int *count = nullptr, const Going &going = {});

// Writes into out a PDF of the pages of the file at path numbered from 1 in pages, in their
// order, a page given more than once printed that many times. It holds only what the pages
// shown need: nothing of the pages left out is in its bytes. A file that needs mending to be
// read, or no page, is refused.
Result write(const QString &path, const QList<int> &pages, QIODevice &out,
             const Going &going = {});

} // namespace PdfPages
