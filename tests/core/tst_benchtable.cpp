// The README's table of benchmark figures lists the rows `make bench` prints, in its order and
// under the same names, so that a row added to one is missed in neither.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

namespace {

QString textOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The figures the summary of `make bench` prints, in its order: the first text of each row, the
// one before its program's name.
QStringList printedFigures()
{
    const QString summary = textOf(QStringLiteral(MARNU_BENCH_SUMMARY));
    const qsizetype begin = summary.indexOf(QLatin1String("\nROWS = ["));
    const qsizetype end = summary.indexOf(QLatin1String("\n]\n"), begin);
    if (begin < 0 || end < 0)
        return {};
    static const QRegularExpression row(QStringLiteral("^\\s+\\(\"([^\"]+)\",\\s*\"bench_"),
                                        QRegularExpression::MultilineOption);
    QStringList figures;
    for (const QRegularExpressionMatch &match : row.globalMatch(summary.mid(begin, end - begin)))
        figures.append(match.captured(1));
    return figures;
}

// The figures of the README's table: the text before the first wide gap of each line under its
// heading, down to the blank line that ends it.
QStringList readmeFigures()
{
    const QStringList lines = textOf(QStringLiteral(MARNU_README)).split(QLatin1Char('\n'));
    static const QRegularExpression heading(QStringLiteral("^    figure\\s{2,}median ms"));
    static const QRegularExpression row(QStringLiteral("^    (\\S.*?)\\s{2,}"));
    QStringList figures;
    bool inTable = false;
    for (const QString &line : lines) {
        if (!inTable) {
            inTable = heading.match(line).hasMatch();
            continue;
        }
        if (line.trimmed().isEmpty())
            break;
        figures.append(row.match(line).captured(1));
    }
    return figures;
}

} // namespace

class TestBenchTable : public QObject
{
    Q_OBJECT

private slots:
    void readmeTableListsTheRowsMakeBenchPrints();
};

void TestBenchTable::readmeTableListsTheRowsMakeBenchPrints()
{
    const QStringList printed = printedFigures();
    QVERIFY(printed.size() > 10);
    QCOMPARE(readmeFigures(), printed);
}

QTEST_GUILESS_MAIN(TestBenchTable)
#include "tst_benchtable.moc"
