// The customers page's printouts: the customer list as a table and the customer sheets, one
// block of text a customer with a rule under it, block after block down the pages.
#include "containerclienti.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextLayout>

#include "controls/listbase.h"
#include "core/database.h"
#include "core/formatting.h"
#include "printing/a4printer.h"
#include "printing/formatostampa.h"
#include "printing/listboxprinter.h"
#include "printing/printdialogs.h"
#include "printing/printergraphics.h"

namespace {

// First page's first baseline, then every later page's.
constexpr double FirstPageTop = 30;
constexpr double LaterPageTop = 20;
constexpr double LeftEdge = 5;
// From a sheet's rule to the next sheet's first baseline.
constexpr int SheetGap = 17;

QString sheetText(const QSqlRecord &record)
{
    const auto field = [&record](const char *column) {
        return EstensioniUtili::definisciCodificaCampo(record.value(QLatin1String(column)));
    };
    // A province only where there is one: "80804 München", not "80804 München ()".
    const QString prov = field("prov");
    const QString province = prov.trimmed().isEmpty()
        ? QString()
        : QStringLiteral(" (") + prov + QLatin1Char(')');
    // A line feed: Qt's text layout does not break a line on a carriage return.
    return QStringLiteral("Cliente: ") + field("nome") + QStringLiteral(" - Indirizzo: ") +
           field("indirizzo") + QLatin1Char(' ') + field("cap") + QLatin1Char(' ') +
           field("comune") + province + QLatin1Char('\n') + QStringLiteral("Note: ") +
           field("note");
}

// The lines text takes wrapped at width, measured as the printer draws them; a word longer than
// the width is broken rather than run off the page.
QStringList wrappedLines(const QString &text, const QFont &font, QPaintDevice *device,
                         double width)
{
    QString paragraphs = text;
    paragraphs.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    paragraphs.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString &paragraph : paragraphs.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
            any = true;
        }
        layout.endLayout();
        if (!any)
            lines.append(QString());
    }
    return lines;
}

} // namespace

void ContainerClienti::BevelButton5_Action()
{
    ListboxPrinter printer;
    printer.jobName = QCoreApplication::translate("Marnu", "Customer list");
    printer.printColonne(*ElencoClienti(), true, 5, 10);
}

void ContainerClienti::BevelButton6_Action()
{
    std::optional<QSqlQuery> customers = appoggioSQLite::select(
        QStringLiteral("select * from clienti where ") + searchCondition() +
            QStringLiteral(" order by nome"),
        searchValues());
    if (!customers || !customers->next())
        return;
    StampaSchedaCliente(*customers);
}

void ContainerClienti::StampaSchedaCliente(QSqlQuery &rs)
{
    if (!rs.isValid() && !rs.next())
        return;
    const auto printers = PrintDialogs::Printers::ask();
    if (!PrintDialogs::checkPrinterAvailable(printers))
        return;
    // A cancelled page setup prints with the setup kept in memory; the labels' stored setup is
    // not theirs to change.
    FormatoStampa::GeneraFormatoSchede(printers);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QCoreApplication::translate("Marnu", "Customer sheets"));
    if (FormatoStampa::formatodistampa.isEmpty())
        A4Printer::putOnA4(printer, printers);
    else
        FormatoStampa::applySetupString(FormatoStampa::formatodistampa, printer, printers);
    if (!A4Printer::print(printer, printers))
        return;
    PrinterGraphics g(printer);
    if (!g.isActive())
        return;

    // The page of the printer chosen in the dialog, whatever the stored setup says.
    const int width = g.Width();
    const int height = g.Height();
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(12);
    QFont font(g.TextFont());
    font.setPointSizeF(g.TextSize());
    const QFontMetricsF metrics(font, &printer);
    const double lineHeight = metrics.lineSpacing();
    const double ascent = metrics.ascent();

    double y = FirstPageTop;
    bool pageUsed = false;
    do {
        const QStringList lines = wrappedLines(sheetText(rs.record()), font, &printer, width - 10);
        // The whole block, text and rule, goes on a new page when it does not fit; a page with
        // nothing on it yet takes a block however tall.
        if (pageUsed && y + lines.size() * lineHeight + 1 > height) {
            g.NextPage();
            y = LaterPageTop;
            pageUsed = false;
        }
        for (int i = 0; i < lines.size(); ++i) {
            // A block taller than a page goes on down the next page; its last line keeps its rule.
            const bool last = i == lines.size() - 1;
            const double bottom = last ? y + lineHeight + 1 : y - ascent + lineHeight;
            if (pageUsed && bottom > height) {
                g.NextPage();
                y = LaterPageTop;
            }
            g.DrawString(lines.at(i), LeftEdge, y);
            pageUsed = true;
            y += lineHeight;
        }
        const int rule = int(y);
        g.DrawLine(LeftEdge, rule, width - LeftEdge, rule);
        y = rule + SheetGap;
    } while (rs.next());
    g.setForeColor(Qt::black);
    g.DrawLine(LeftEdge, y + 3, width - LeftEdge, y + 3);
}
