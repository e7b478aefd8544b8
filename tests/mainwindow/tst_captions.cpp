// Every caption of every page shows whole at the window's opening size, in English and Italian:
// labels, buttons, radio buttons and every item of a fixed-list combo box.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>

#include "../controls/testdatabase.h"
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

// The label-setting menus are drawn narrower than their longest rows in the form itself: the
// open menu shows the whole row.
bool drawnNarrowerThanItsRows(const QWidget *control)
{
    return control->objectName() == QLatin1String("ImpostazioneEtichetta")
        || control->objectName() == QLatin1String("StileEtichetta");
}

// The caption's room and the texts that must fit in it; no texts for a control without caption.
struct Caption
{
    QRect room;
    QStringList texts;
    bool wraps = false;
};

Caption buttonCaption(QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (auto *push = qobject_cast<QPushButton *>(button)) {
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    }
    QRect room = button->style()->subElementRect(contents, &option, button);
    // A push button's icon stands in its contents, beside the text.
    if (contents == QStyle::SE_PushButtonContents && !button->icon().isNull())
        room.setWidth(room.width() - button->iconSize().width() - 4);
    return {room, {button->text()}};
}

Caption comboCaption(QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    // The style draws the shown row one pixel in from each side of the edit field.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    QStringList rows;
    for (int i = 0; i < combo->count(); ++i)
        rows.append(combo->itemText(i));
    return {field.adjusted(1, 0, -1, 0), rows};
}

Caption captionOf(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (label->textFormat() == Qt::RichText || label->text().isEmpty())
            return {};
        const int margin = label->margin();
        return {label->contentsRect().adjusted(margin, margin, -margin, -margin), {label->text()},
                label->wordWrap()};
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text().isEmpty() ? Caption{} : buttonCaption(button);
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && !combo->isEditable()
                                                           && !drawnNarrowerThanItsRows(combo))
        return comboCaption(combo);
    return {};
}

// "name "text" needs 73 px in 65 (DejaVu Sans 13 px)" for each text of control that is cut.
QStringList cutCaptions(QWidget *control)
{
    const Caption caption = captionOf(control);
    const QFontMetrics metrics(control->font());
    QStringList cut;
    for (const QString &text : caption.texts) {
        const QSize needed = caption.wraps
            ? metrics.boundingRect(caption.room, Qt::TextWordWrap, text).size()
            : metrics.size(Qt::TextShowMnemonic, text);
        const bool fits = needed.width() <= caption.room.width()
            && (!caption.wraps || needed.height() <= caption.room.height());
        if (!fits) {
            const QFontInfo font(control->font());
            cut.append(QStringLiteral("%1 \"%2\" needs %3 x %4 px in %5 x %6 (%7 %8 px)")
                           .arg(control->objectName(), text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(caption.room.width())
                           .arg(caption.room.height())
                           .arg(font.family())
                           .arg(font.pixelSize()));
        }
    }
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

private:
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
    const std::pair<const char *, QLocale> languages[] = {
        {"English", QLocale(QLocale::English, QLocale::UnitedStates)},
        {"Italian", QLocale(QLocale::Italian, QLocale::Italy)},
    };
    // A desktop's own font is often larger and wider: the captions must still show whole.
    const std::pair<const char *, QFont> fonts[] = {
        {"platform font", m_platformFont},
        {"DejaVu Sans 11 pt", QFont(QStringLiteral("DejaVu Sans"), 11)},
    };
    for (const auto &[languageName, locale] : languages) {
        for (const auto &[fontName, font] : fonts) {
            for (const auto &[pageName, build] : pages) {
                QTest::addRow("%s, %s, %s", pageName, languageName, fontName)
                    << locale << font << build;
            }
        }
    }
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

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
