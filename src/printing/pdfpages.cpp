#include "pdfpages.h"

#include <QFile>
#include <QIODevice>

#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <set>

namespace PdfPages {
namespace {

// The writer's bytes, straight into the device.
class DeviceOut : public Pipeline
{
public:
    explicit DeviceOut(QIODevice &device)
        : Pipeline("printout", nullptr)
        , m_device(device)
    {}

    void write(unsigned char const *data, size_t length) override
    {
        if (m_failed)
            return;
        const auto size = qint64(length);
        m_failed = m_device.write(reinterpret_cast<const char *>(data), size) != size;
    }
    void finish() override {}
    bool failed() const { return m_failed; }

private:
    QIODevice &m_device;
    bool m_failed = false;
};

// The file is read as it was written or not at all: what Qt's engine wrote whole needs no
// mending, and a file that does is no printout to pass on.
void open(QPDF &pdf, const QString &path)
{
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(false);
    pdf.processFile(QFile::encodeName(path).constData());
}

// Warnings are things qpdf mended or left out as it read: a file that gave any is refused.
QString firstWarning(QPDF &pdf)
{
    const std::vector<QPDFExc> warnings = pdf.getWarnings();
    return warnings.empty() ? QString() : QString::fromStdString(warnings.front().what());
}

// The writer tells how far it is at each step of its hundred.
void report(QPDFWriter &writer, const Going &going)
{
    if (going)
        writer.registerProgressReporter(
            std::make_shared<QPDFWriter::FunctionProgressReporter>([going](int) { going(); }));
}

} // namespace

QString unreadable(const QString &path, int *count, const Going &going)
{
    // qpdf says what it cannot read by throwing: nothing of it may reach Qt's event loop.
    try {
        QPDF pdf;
        open(pdf, path);
        const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        // Every object the file's root reaches is read as the writer would copy it, its
        // streams' bytes checked against their lengths but not decoded.
        Pl_Discard nowhere;
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&nowhere);
        writer.setStreamDataMode(qpdf_s_preserve);
        report(writer, going);
        writer.write();
        const QString warning = firstWarning(pdf);
        if (warning.isEmpty() && count)
            *count = int(pages.size());
        return warning;
    } catch (const std::exception &error) {
        return QString::fromStdString(error.what());
    }
}

Result write(const QString &path, const QList<int> &pages, QIODevice &out, const Going &going)
{
    if (pages.isEmpty())
        return {Outcome::Unreadable, QStringLiteral("no page was asked for")};
    DeviceOut device(out);
    try {
        QPDF pdf;
        open(pdf, path);
        QPDFPageDocumentHelper document(pdf);
        const std::vector<QPDFPageObjectHelper> all = document.getAllPages();
        for (const int page : pages) {
            if (page < 1 || size_t(page) > all.size())
                return {Outcome::Unreadable,
                        QStringLiteral("the file has no page %1").arg(page)};
        }
        // The pages are hung anew in the order asked, as one list under the tree's root, each
        // holding what it inherited; what no page hung names any more, the writer leaves out, as
        // it writes only what the file's root reaches. One list set whole, not a page taken off
        // at a time, which costs as much again for every page of a long printout.
        document.pushInheritedAttributesToPage();
        QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
        QPDFObjectHandle kids = QPDFObjectHandle::newArray();
        std::set<QPDFObjGen> hung;
        for (const int page : pages) {
            QPDFPageObjectHelper shown = all.at(size_t(page - 1));
            // A page shown again is a page object of its own on the same drawing.
            if (!hung.insert(shown.getObjectHandle().getObjGen()).second)
                shown = shown.shallowCopyPage();
            QPDFObjectHandle object = shown.getObjectHandle();
            object.replaceKey("/Parent", tree);
            kids.appendItem(object);
        }
        tree.replaceKey("/Kids", kids);
        tree.replaceKey("/Count", QPDFObjectHandle::newInteger(qint64(pages.size())));
        pdf.updateAllPagesCache();
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&device);
        // The same pages of the same file give the same bytes.
        writer.setDeterministicID(true);
        report(writer, going);
        writer.write();
        const QString warning = firstWarning(pdf);
        if (!warning.isEmpty())
            return {Outcome::Unreadable, warning};
    } catch (const std::exception &error) {
        return {device.failed() ? Outcome::NotWritten : Outcome::Unreadable,
                QString::fromStdString(error.what())};
    }
    if (device.failed())
        return {Outcome::NotWritten, out.errorString()};
    return {Outcome::Written, QString()};
}

} // namespace PdfPages
