// Reading a printed PDF back with poppler's tools: words with their boxes, pages, pixels. Every
// file read is first checked with qpdf's own check, and any complaint fails the row.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace PdfCheck {

struct Word
{
    int page = 0; // from 1
    QRectF box;   // points from the page's top left
    QString text;
};

// What a tool printed, and what it said on its error channel.
struct Output
{
    QString out;
    QString err;
    bool ended = false; // in time, with exit code 0
};

inline Output runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30000);
    return {QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()),
            finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0};
}

// What qpdf's own check of the file found wrong: empty for a sound file. A warning, such as a
// cross-reference mended as the file was read, counts.
inline QString problems(const QString &pdf)
{
    const Output check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    if (check.ended && check.err.isEmpty() && !check.out.contains(QLatin1String("WARNING")))
        return QString();
    return QStringLiteral("qpdf --check %1: %2%3").arg(pdf, check.out, check.err);
}

// Fails the test row on what a check or a reader found wrong; the row goes on, so that what it
// compares is said too.
inline void fail(const QString &problem)
{
    if (!problem.isEmpty())
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
}

// A file read back is first checked, once as long as it stays as it is.
inline void checkBeforeReading(const QString &pdf)
{
    static QHash<QString, QPair<QDateTime, qint64>> checked;
    const QFileInfo file(pdf);
    const QPair<QDateTime, qint64> state{file.lastModified(), file.size()};
    if (checked.value(file.absoluteFilePath()) == state)
        return;
    const QString found = problems(pdf);
    if (found.isEmpty())
        checked.insert(file.absoluteFilePath(), state);
    fail(found);
}

// What a reader printed of pdf; a complaint it makes as it reads fails the row. A file that is
// not there holds nothing to read.
inline QString run(const QString &program, const QStringList &arguments, const QString &pdf)
{
    if (!QFileInfo::exists(pdf))
        return QString();
    checkBeforeReading(pdf);
    const Output read = runTool(program, arguments);
    if (!read.err.isEmpty())
        fail(QStringLiteral("%1 %2: %3").arg(program, arguments.join(QLatin1Char(' ')), read.err));
    return read.out;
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
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, pdf);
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
    const QString out = run(QStringLiteral("pdfinfo"), {pdf}, pdf);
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
    // An object whose dictionary says it is a page, wherever the writer put its /Type.
    static const QRegularExpression page(
        QStringLiteral(R"((\d+) 0 obj\s*<<(?:(?!endobj).)*?/Type\s*/Page(?![A-Za-z]))"),
        QRegularExpression::DotMatchesEverythingOption);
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
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix},
        pdf);
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace PdfCheck
