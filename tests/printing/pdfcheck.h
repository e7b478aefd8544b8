// Reading a printed PDF back with poppler's tools: words with their boxes, pages, pixels.
#pragma once

#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

namespace PdfCheck {

struct Word
{
    int page = 0; // from 1
    QRectF box;   // points from the page's top left
    QString text;
};

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString unescape(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

inline QList<Word> words(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> found;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        const double x0 = m.captured(1).toDouble();
        const double y0 = m.captured(2).toDouble();
        found.append({page, QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      unescape(m.captured(5))});
    }
    return found;
}

inline QList<Word> wordsNamed(const QList<Word> &all, const QString &text)
{
    QList<Word> found;
    for (const Word &w : all) {
        if (w.text == text)
            found.append(w);
    }
    return found;
}

inline QString info(const QString &pdf, const QString &key)
{
    const QString out = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(out).captured(1).trimmed();
}

inline int pages(const QString &pdf)
{
    return info(pdf, QStringLiteral("Pages")).toInt();
}

// The file pdf with every page its bytes hold listed as a page, as any PDF tool can list them,
// written to listed: pages a file holds unshown are shown. An update appended names them all.
inline bool listEveryPage(const QString &file, const QString &listed)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = in.readAll();
    static const QRegularExpression page(
        QStringLiteral(R"((\d+) 0 obj\s*<<\s*/Type\s*/Page\b(?!s))"));
    static const QRegularExpression size(QStringLiteral(R"(/Size\s+(\d+))"));
    static const QRegularExpression start(QStringLiteral(R"(startxref\s+(\d+))"));
    const QString text = QString::fromLatin1(pdf);
    QStringList kids;
    for (auto it = page.globalMatch(text); it.hasNext();)
        kids.append(it.next().captured(1) + QStringLiteral(" 0 R"));
    QString last;
    QString previous;
    for (auto it = size.globalMatch(text); it.hasNext();)
        last = it.next().captured(1);
    for (auto it = start.globalMatch(text); it.hasNext();)
        previous = it.next().captured(1);
    const int tree = last.toInt();
    QByteArray out = pdf + '\n';
    const qsizetype treeAt = out.size();
    out += QStringLiteral("%1 0 obj\n<< /Type /Pages /Kids [%2] /Count %3 >>\nendobj\n")
               .arg(tree)
               .arg(kids.join(QLatin1Char(' ')))
               .arg(kids.size())
               .toLatin1();
    const qsizetype catalogAt = out.size();
    out += QStringLiteral("%1 0 obj\n<< /Type /Catalog /Pages %2 0 R >>\nendobj\n")
               .arg(tree + 1)
               .arg(tree)
               .toLatin1();
    const qsizetype xref = out.size();
    out += QStringLiteral("xref\n%1 2\n%2 00000 n \n%3 00000 n \ntrailer\n<< /Size %4 /Root %5 0 R "
                          "/Prev %6 >>\nstartxref\n%7\n%%EOF\n")
               .arg(tree)
               .arg(treeAt, 10, 10, QLatin1Char('0'))
               .arg(catalogAt, 10, 10, QLatin1Char('0'))
               .arg(tree + 2)
               .arg(tree + 1)
               .arg(previous)
               .arg(xref)
               .toLatin1();
    QFile to(listed);
    return to.open(QIODevice::WriteOnly) && to.write(out) == out.size();
}

// The page rendered at 72 dots per inch, so one pixel is one point.
inline QImage render(const QString &pdf, int page)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace PdfCheck
