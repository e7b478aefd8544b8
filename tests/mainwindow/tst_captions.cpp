// Every caption of every page shows whole at the window's opening size, in English and Italian:
// labels, buttons, radio buttons and every item of a fixed-list combo box. Measured on screen:
// the ink the control draws is the whole text's, and stays inside the control.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>

#include "../controls/testdatabase.h"
#include "core/lingua.h"
#include "core/translations.h"
#include "customers/containerclienti.h"
#include "customers/containerscadenziario.h"
#include "deliveries/containercalendariogiorno.h"
#include "mainwindow/containermanuale.h"
#include "mainwindow/startpage.h"
#include "products/containerprodotti.h"
#include "standingorders/containercalendario.h"

#include <functional>
#include <memory>

namespace {

using PageFactory = std::function<std::unique_ptr<QWidget>()>;

template <typename Page>
PageFactory pageOf()
{
    return [] { return std::unique_ptr<QWidget>(std::make_unique<Page>()); };
}

std::unique_ptr<QWidget> startPage()
{
    auto page = std::make_unique<QWidget>();
    page->resize(618, 600);
    buildStartPage(page.get());
    return page;
}

// The bounds of the pixels in which two images of one size differ.
QRect differingPixels(const QImage &a, const QImage &b)
{
    QRect bounds;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The widget drawn as it shows, and drawn with every text colour of owner's palette clear.
std::pair<QImage, QImage> withAndWithoutText(QWidget *owner, QWidget *drawn)
{
    const QImage shown = drawn->grab().toImage();
    const bool ownPalette = owner->testAttribute(Qt::WA_SetPalette);
    const QPalette palette = owner->palette();
    QPalette clear = palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                                QPalette::HighlightedText, QPalette::BrightText})
            clear.setColor(group, role, Qt::transparent);
    }
    owner->setPalette(clear);
    const QImage bare = drawn->grab().toImage();
    owner->setPalette(ownPalette ? palette : QPalette());
    return {shown, bare};
}

// Where the control's caption puts ink on screen: the control as it is drawn, against the same
// control drawn with every text colour clear.
QRect inkOf(QWidget *control)
{
    const auto [shown, bare] = withAndWithoutText(control, control);
    return differingPixels(shown, bare);
}

// The size of the ink of text drawn alone in font, with room all round; wrapped at wrapWidth
// when it is given.
QSize wholeInk(const QString &text, const QFont &font, int flags, int wrapWidth)
{
    const QFontMetrics metrics(font);
    const int border = 2 * metrics.height();
    const QRect room(border, border,
                     wrapWidth > 0 ? wrapWidth : metrics.horizontalAdvance(text) + border,
                     metrics.height() * (text.size() + 1));
    QImage image(room.size() + 2 * QSize(border, border), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QImage blank = image;
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(room, flags | (wrapWidth > 0 ? Qt::TextWordWrap : 0), text);
    }
    return differingPixels(image, blank).size();
}

// The control's inside, where its caption belongs: not over its frame, indicator or arrow.
QRect insideOf(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->contentsRect();
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = combo->hasFrame();
        option.subControls = QStyle::SC_All;
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, combo);
    }
    auto *button = qobject_cast<QAbstractButton *>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (auto *push = qobject_cast<QPushButton *>(button); push && push->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return button->style()->subElementRect(contents, &option, button);
}

// "name "text" shows 61 x 12 px of 73 x 12 px, at (2,3 61x12) in (3,3 59x16) (DejaVu Sans 13
// px)" when the caption's ink is narrower or lower than the whole text's, or leaves the inside.
QString cutInk(QWidget *control, const QString &text, int flags, int wrapWidth = 0)
{
    const QSize whole = wholeInk(text, control->font(), flags, wrapWidth);
    if (whole.isEmpty())
        return {};
    const QRect ink = inkOf(control);
    const QRect inside = insideOf(control);
    // A pixel of antialiasing may fall either way of a text not placed on whole pixels.
    if (ink.width() >= whole.width() - 1 && ink.height() >= whole.height() - 1
        && inside.contains(ink))
        return {};
    const auto rect = [](const QRect &r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QFontInfo font(control->font());
    return QStringLiteral("%1 \"%2\" shows %3 x %4 px of %5 x %6 px, at %7 in %8 (%9 %10 px)")
        .arg(control->objectName(), text)
        .arg(ink.width())
        .arg(ink.height())
        .arg(whole.width())
        .arg(whole.height())
        .arg(rect(ink), rect(inside), font.family())
        .arg(font.pixelSize());
}

// What of the control's captions is cut: for a fixed-list combo box, each of its rows in turn.
QStringList cutCaptions(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (label->textFormat() == Qt::RichText || label->text().isEmpty())
            return {};
        const int flags = label->buddy() ? int(Qt::TextShowMnemonic) : 0;
        const int margin = label->margin();
        const int wrapWidth = label->wordWrap() ? label->contentsRect().width() - 2 * margin : 0;
        const QString cut = cutInk(label, label->text(), flags, wrapWidth);
        return cut.isEmpty() ? QStringList() : QStringList(cut);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (button->text().isEmpty())
            return {};
        const QString cut = cutInk(button, button->text(), Qt::TextShowMnemonic);
        return cut.isEmpty() ? QStringList() : QStringList(cut);
    }
    auto *combo = qobject_cast<QComboBox *>(control);
    if (!combo || combo->isEditable())
        return {};
    QStringList cut;
    const QSignalBlocker quiet(combo);
    const int shown = combo->currentIndex();
    for (int row = 0; row < combo->count(); ++row) {
        combo->setCurrentIndex(row);
        if (const QString line = cutInk(combo, combo->itemText(row), 0); !line.isEmpty())
            cut.append(line);
    }
    combo->setCurrentIndex(shown);
    return cut;
}

// The controls shown on page as it stands, each with what of its captions is cut.
void collectCutCaptions(QWidget *page, QStringList &cut)
{
    for (QWidget *control : page->findChildren<QWidget *>()) {
        if (!control->isVisible())
            continue;
        for (const QString &line : cutCaptions(control)) {
            if (!cut.contains(line))
                cut.append(line);
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(PageFactory)

class TestCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyCaptionShowsWhole_data();
    void everyCaptionShowsWhole();
    void closedLabelOptionsLookApart_data();
    void closedLabelOptionsLookApart();
    void openLabelMenusShowTheirRowsWhole_data();
    void openLabelMenusShowTheirRowsWhole();
    void monthTabButtonsReadBesideTheirNeighbours_data();
    void monthTabButtonsReadBesideTheirNeighbours();
    void monthButtonsClearTheirFrameAndPrintButtonsShareOneSize_data();
    void monthButtonsClearTheirFrameAndPrintButtonsShareOneSize();

private:
    static QList<std::pair<const char *, QLocale>> languages();
    QList<std::pair<const char *, QFont>> desktopFonts() const;
    // The pages open on a new database, as on a first start.
    std::unique_ptr<TestDatabase> m_db;
    QFont m_platformFont;
};

void TestCaptions::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // Offscreen, as on a bare X display, the platform's standard font is "Sans Serif" 9 pt:
    // DejaVu Sans, 12 px at 96 dpi.
    m_platformFont = QApplication::font();
    qInfo() << "standard font" << m_platformFont << QFontInfo(m_platformFont).family()
            << QFontInfo(m_platformFont).pixelSize() << "px";
}

void TestCaptions::cleanupTestCase()
{
    QApplication::setFont(m_platformFont);
    Translations::install(QLocale(QLocale::English, QLocale::UnitedStates));
    m_db.reset();
}

void TestCaptions::everyCaptionShowsWhole_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QFont>("desktopFont");
    QTest::addColumn<PageFactory>("build");
    const std::pair<const char *, PageFactory> pages[] = {
        {"start", startPage},
        {"manual", pageOf<ContainerManuale>()},
        {"products", pageOf<ContainerProdotti>()},
        {"customers", pageOf<ContainerClienti>()},
        {"amounts due", pageOf<ContainerScadenziario>()},
        {"standing orders", pageOf<ContainerCalendario>()},
        {"daily deliveries", pageOf<ContainerCalendarioGiorno>()},
    };
    for (const auto &[languageName, locale] : languages()) {
        for (const auto &[fontName, font] : desktopFonts()) {
            for (const auto &[pageName, build] : pages) {
                QTest::addRow("%s, %s, %s", pageName, languageName, fontName)
                    << locale << font << build;
            }
        }
    }
}

QList<std::pair<const char *, QLocale>> TestCaptions::languages()
{
    return {{"English", QLocale(QLocale::English, QLocale::UnitedStates)},
            {"Italian", QLocale(QLocale::Italian, QLocale::Italy)}};
}

// A desktop's own font is often larger and wider: the captions must still show whole.
QList<std::pair<const char *, QFont>> TestCaptions::desktopFonts() const
{
    return {{"platform font", m_platformFont},
            {"DejaVu Sans 11 pt", QFont(QStringLiteral("DejaVu Sans"), 11)}};
}

void TestCaptions::everyCaptionShowsWhole()
{
    QFETCH(QLocale, language);
    QFETCH(QFont, desktopFont);
    QFETCH(PageFactory, build);
    // The pages read their texts and the desktop's font when they are built.
    Translations::install(language);
    QApplication::setFont(desktopFont);
    const std::unique_ptr<QWidget> page = build();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(page->size(), QSize(618, 600));

    QStringList cut;
    const QList<QTabWidget *> panels = page->findChildren<QTabWidget *>();
    collectCutCaptions(page.get(), cut);
    for (QTabWidget *panel : panels) {
        for (int tab = 0; tab < panel->count(); ++tab) {
            panel->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            collectCutCaptions(page.get(), cut);
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut captions:\n") + cut.join(u'\n')));
}

void TestCaptions::closedLabelOptionsLookApart_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QFont>("desktopFont");
    for (const auto &[languageName, locale] : languages()) {
        for (const auto &[fontName, font] : desktopFonts())
            QTest::addRow("%s, %s", languageName, fontName) << locale << font;
    }
}

// The label options begin alike; closed, the menu shows where they differ, in every language and
// desktop font.
void TestCaptions::closedLabelOptionsLookApart()
{
    QFETCH(QLocale, language);
    QFETCH(QFont, desktopFont);
    Translations::install(language);
    QApplication::setFont(desktopFont);
    ContainerCalendarioGiorno page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.size(), QSize(618, 600));
    QComboBox *menu = page.ImpostazioneEtichetta();
    QCOMPARE(menu->count(), 3);
    QVERIFY(QFontInfo(menu->font()).pixelSize() >= 9);
    // The menu stands under its caption, which shows whole.
    QVERIFY(page.StaticText2()->geometry().bottom() < menu->geometry().top());
    QCOMPARE(menu->geometry().right(), 481);

    // What each row shows closed: its picture, and the whole characters that fit the field.
    const QSignalBlocker quiet(menu);
    const int room = insideOf(menu).width() - 2;
    QList<QImage> pictures;
    QStringList shown;
    for (int row = 0; row < menu->count(); ++row) {
        menu->setCurrentIndex(row);
        pictures.append(menu->grab().toImage());
        QString part = menu->itemText(row);
        while (!part.isEmpty() && menu->fontMetrics().horizontalAdvance(part) > room)
            part.chop(1);
        shown.append(part.trimmed());
    }
    for (int a = 0; a < menu->count(); ++a) {
        for (int b = a + 1; b < menu->count(); ++b) {
            const QString both = QStringLiteral("rows %1 and %2 show \"%3\" and \"%4\"")
                                     .arg(a).arg(b).arg(shown.at(a), shown.at(b));
            QVERIFY2(shown.at(a) != shown.at(b), qPrintable(both));
            QVERIFY2(pictures.at(a) != pictures.at(b), qPrintable(both));
        }
    }
}

void TestCaptions::openLabelMenusShowTheirRowsWhole_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QFont>("desktopFont");
    QTest::addColumn<QString>("menu");
    for (const auto &[languageName, locale] : languages()) {
        for (const auto &[fontName, font] : desktopFonts()) {
            for (const char *menu : {"ImpostazioneEtichetta", "StileEtichetta"}) {
                QTest::addRow("%s, %s, %s", menu, languageName, fontName)
                    << locale << font << QString::fromLatin1(menu);
            }
        }
    }
}

// Opened with a click, a label setting's menu lists every row whole.
void TestCaptions::openLabelMenusShowTheirRowsWhole()
{
    QFETCH(QLocale, language);
    QFETCH(QFont, desktopFont);
    QFETCH(QString, menu);
    Translations::install(language);
    QApplication::setFont(desktopFont);
    ContainerCalendarioGiorno page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *combo = page.findChild<QComboBox *>(menu);
    QVERIFY(combo);
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // Each row's ink in the open list, against the whole text's in the list's font.
    QWidget *viewport = list->viewport();
    const auto [shown, bare] = withAndWithoutText(list, viewport);
    QStringList cut;
    for (int row = 0; row < combo->count(); ++row) {
        const QModelIndex index = list->model()->index(row, combo->modelColumn());
        const QRect band = list->visualRect(index).intersected(viewport->rect());
        const QRect ink = differingPixels(shown.copy(band), bare.copy(band));
        const QSize whole = wholeInk(combo->itemText(row), list->font(), 0, 0);
        if (ink.width() < whole.width() - 1 || ink.right() >= band.width() - 1) {
            cut.append(QStringLiteral("\"%1\" shows %2 of %3 px, at %4 in a row %5 px wide "
                                      "(%6 %7 px)")
                           .arg(combo->itemText(row))
                           .arg(ink.width())
                           .arg(whole.width())
                           .arg(ink.x())
                           .arg(band.width())
                           .arg(QFontInfo(list->font()).family())
                           .arg(QFontInfo(list->font()).pixelSize()));
        }
    }
    combo->hidePopup();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestCaptions::monthTabButtonsReadBesideTheirNeighbours_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Add row") << QStringLiteral("BevelButton11") << QStringLiteral("Aggiungi riga");
    QTest::newRow("Ok all") << QStringLiteral("BevelButton15") << QStringLiteral("Tutti Ok");
    QTest::newRow("Paid all") << QStringLiteral("BevelButton16") << QStringLiteral("Tutti pagati");
    QTest::newRow("Print all") << QStringLiteral("BevelButton17") << QStringLiteral("Stampa tutto");
}

// The month tab's buttons say what they do; a row added by hand is still "Nuova riga".
void TestCaptions::monthTabButtonsReadBesideTheirNeighbours()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    Translations::install(QLocale(QLocale::Italian, QLocale::Italy));
    QApplication::setFont(m_platformFont);
    ContainerCalendario page;
    auto *shown = page.findChild<QPushButton *>(button);
    QVERIFY(shown);
    QCOMPARE(shown->text(), caption);
    QCOMPARE(Lingua::kNuovaRiga(), QStringLiteral("Nuova riga"));
}

void TestCaptions::monthButtonsClearTheirFrameAndPrintButtonsShareOneSize_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QFont>("desktopFont");
    for (const auto &[languageName, locale] : languages()) {
        for (const auto &[fontName, font] : desktopFonts())
            QTest::addRow("%s, %s", languageName, fontName) << locale << font;
    }
}

// The month tab's buttons show their captions whole and clear of the bevel's inner line ("Tutti
// pagati" is as wide as its button's inside); "Print" and "Print all", side by side, are drawn
// in one size: the largest up to the drawn 10 px at which both fit, not below 9 px.
void TestCaptions::monthButtonsClearTheirFrameAndPrintButtonsShareOneSize()
{
    QFETCH(QLocale, language);
    QFETCH(QFont, desktopFont);
    Translations::install(language);
    QApplication::setFont(desktopFont);
    ContainerCalendario page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.TabPanel1()->setCurrentIndex(1);
    QCoreApplication::processEvents();

    for (const char *name : {"BevelButton13", "BevelButton15", "BevelButton16", "BevelButton17"}) {
        auto *button = page.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button);
        // The style's inside, less the bevel's inner line on either side.
        const QRect clear = insideOf(button).adjusted(1, 0, -1, 0);
        const QRect ink = inkOf(button);
        const QSize whole = wholeInk(button->text(), button->font(), Qt::TextShowMnemonic, 0);
        const QString shown = QStringLiteral("%1 \"%2\": ink %3 px at %4 of %5 px, clear %6..%7")
                                  .arg(QLatin1String(name), button->text())
                                  .arg(ink.width())
                                  .arg(ink.left())
                                  .arg(whole.width())
                                  .arg(clear.left())
                                  .arg(clear.right());
        QVERIFY2(ink.width() >= whole.width() - 1, qPrintable(shown));
        QVERIFY2(ink.left() >= clear.left() && ink.right() <= clear.right(), qPrintable(shown));
    }

    QPushButton *print = page.BevelButton13();
    QPushButton *printAll = page.BevelButton17();
    const int size = QFontInfo(print->font()).pixelSize();
    QCOMPARE(QFontInfo(printAll->font()).pixelSize(), size);
    int expected = 10;
    const auto fits = [](QPushButton *button, int pixels) {
        QFont font = button->font();
        font.setPixelSize(pixels);
        return wholeInk(button->text(), font, Qt::TextShowMnemonic, 0).width()
            <= insideOf(button).width() - 2;
    };
    while (expected > 9 && !(fits(print, expected) && fits(printAll, expected)))
        --expected;
    QCOMPARE(size, expected);
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
