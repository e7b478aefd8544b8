// A PDF document with the operations the PDF drawing adapter calls, and the real one that
// writes a file through QPdfWriter.
#pragma once

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QString>

#include <memory>

// Positions and sizes are in the document's page units (points). Fill mode 3 fills a shape or
// path in the current colour, fill mode 4 strokes its outline.
class PdfDocument
{
public:
    static constexpr int kFill = 3;
    static constexpr int kStroke = 4;
    // Style bits of SetFont: the weight sits above bit 20, so bold is 700 << 20.
    static constexpr int kStyleItalic = 1;
    static constexpr int kStyleUnderline = 4;
    static constexpr int kStyleBold = 700 << 20;

    virtual ~PdfDocument() = default;

    // Packs three 0-255 components into a colour number.
    static int RGB(int r, int g, int b) { return (r & 0xff) << 16 | (g & 0xff) << 8 | (b & 0xff); }

    // 1: positions from the page's top left, y growing downwards.
    virtual bool SetPageCoords(int pageCoords) = 0;
    // Begins a new page, which becomes the page drawn on.
    virtual bool Append() = 0;
    virtual bool EndPage() = 0;
    // Completes the document's output.
    virtual bool CloseFile() = 0;

    virtual int SetFont(const QString &name, int style, double size, bool embed, int codePage) = 0;
    // The colour of later lines, fills and text; false for a value that is no colour.
    virtual bool SetColors(int colorValue) = 0;

    virtual double GetPageWidth() = 0;
    virtual double GetPageHeight() = 0;
    virtual double GetLineWidth() = 0;
    virtual bool SetLineWidth(double value) = 0;

    virtual double GetAscent() = 0;
    virtual double GetCapHeight() = 0;
    virtual double GetTextWidth(const QString &text) = 0;
    // Height of text with its own line breaks; the second form also wraps within width.
    virtual double GetFTextHeight(int align, const QString &text) = 0;
    virtual double GetFTextHeightEx(double width, int align, const QString &text) = 0;
    // Text whose top lies at posY: its first baseline falls at posY plus the font size.
    virtual bool WriteText(double posX, double posY, const QString &text) = 0;
    // As WriteText, wrapped within width; a height of -1 sets no limit.
    virtual bool WriteFTextEx(double posX, double posY, double width, double height, int align,
                              const QString &text) = 0;

    virtual bool MoveTo(double posX, double posY) = 0;
    virtual bool LineTo(double posX, double posY) = 0;
    virtual bool StrokePath() = 0;
    virtual bool ClosePath(int fillMode) = 0;
    virtual bool Rectangle(double posX, double posY, double width, double height, int fillMode) = 0;
    virtual bool Ellipse(double posX, double posY, double width, double height, int fillMode) = 0;
    virtual bool RoundRectEx(double posX, double posY, double width, double height, double rWidth,
                             double rHeight, int fillMode) = 0;
    // Places pic with its top left corner at the position, scaled to the given size.
    virtual int InsertPicture(const QImage &pic, double posX, double posY, double scaleWidth,
                              double scaleHeight) = 0;
};

// Writes the pages into a PDF file. Ready for pages once constructed.
class PdfWriterDocument final : public PdfDocument
{
public:
    explicit PdfWriterDocument(const QString &fileName,
                               const QPageSize &pageSize = QPageSize(QPageSize::A4));
    ~PdfWriterDocument() override;
    Q_DISABLE_COPY_MOVE(PdfWriterDocument)

    bool SetPageCoords(int pageCoords) override;
    bool Append() override;
    bool EndPage() override;
    bool CloseFile() override;
    int SetFont(const QString &name, int style, double size, bool embed, int codePage) override;
    bool SetColors(int colorValue) override;
    double GetPageWidth() override;
    double GetPageHeight() override;
    double GetLineWidth() override;
    bool SetLineWidth(double value) override;
    double GetAscent() override;
    double GetCapHeight() override;
    double GetTextWidth(const QString &text) override;
    double GetFTextHeight(int align, const QString &text) override;
    double GetFTextHeightEx(double width, int align, const QString &text) override;
    bool WriteText(double posX, double posY, const QString &text) override;
    bool WriteFTextEx(double posX, double posY, double width, double height, int align,
                      const QString &text) override;
    bool MoveTo(double posX, double posY) override;
    bool LineTo(double posX, double posY) override;
    bool StrokePath() override;
    bool ClosePath(int fillMode) override;
    bool Rectangle(double posX, double posY, double width, double height, int fillMode) override;
    bool Ellipse(double posX, double posY, double width, double height, int fillMode) override;
    bool RoundRectEx(double posX, double posY, double width, double height, double rWidth,
                     double rHeight, int fillMode) override;
    int InsertPicture(const QImage &pic, double posX, double posY, double scaleWidth,
                      double scaleHeight) override;

private:
    bool paint(const QPainterPath &path, int fillMode);
    double textHeight(double width, const QString &text) const;

    QPdfWriter m_writer;
    QPainter m_painter;
    QFont m_font;
    QColor m_color = Qt::black;
    double m_lineWidth = 1.0;
    QPainterPath m_path;
    bool m_pageOpen = false;
    bool m_closed = false;
};
