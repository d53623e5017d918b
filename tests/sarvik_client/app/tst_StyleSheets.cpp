// The program's own style sheets as the loader builds them at start: every
// listed sheet is there, every picture they name is a resource, and the
// log-in window's texts are readable on their backgrounds, and dialog
// headings and icon buttons are styled wherever they are.
#include "session/StylesheetLoader.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

using sarvik::client::core::StylesheetLoader;

namespace {

// Builds the style sheet once through StylesheetLoader, keeps its text and checks that text in two
// ways. Some tests parse it: valueIn picks a property out of a rule, and contrast turns two
// colours into a ratio. The others set it on the QApplication, polish a few bare widgets and read
// back their fonts, icons or painted pixels. initTestCase has to run first, because the later
// tests read the sheet it stores. Tests that style the application clear the sheet again through a
// scope guard, so the next one starts unstyled.
QStringList warningsOf(const std::function<void()>& call)
{
    // A Qt message handler is a plain function pointer, so the lambda below may not capture
    // anything; this static pointer is its way to the local list. It holds one list at a time, so
    // calls must not nest.
    static QStringList* caught = nullptr;
    QStringList warnings;
    caught = &warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type >= QtWarningMsg)
                *caught << text;
        });
    call();
    // The handler goes back before the pointer is cleared; the other way round, a message in
    // between would be written through null.
    qInstallMessageHandler(previous);
    caught = nullptr;
    return warnings;
}

// The value of property in the first rule that lists selector and sets it.
QString valueIn(const QString& sheet, const QString& selector, const QString& property)
{
    // The selector must be followed by a comma or a brace, so a rule for QLabel#errorLabel:hover
    // is not taken for QLabel#errorLabel. The start is not anchored: the selector also matches as
    // the last part of a descendant selector.
    const QRegularExpression listed(QRegularExpression::escape(selector) + QStringLiteral("\\s*[,{]"));
    // The lookbehind keeps "color" from matching inside "background-color": in "background-color:
    // #fff; color: #333" the value found is #333.
    const QRegularExpression set(QStringLiteral("(?<![-\\w])") + QRegularExpression::escape(property)
                                 + QStringLiteral("\\s*:\\s*([^;}]+)"));
    for (auto it = listed.globalMatch(sheet); it.hasNext();) {
        // Searching from the selector's own position finds the block it belongs to, even when
        // other selectors follow it in the same list.
        const int open = sheet.indexOf(QLatin1Char('{'), it.next().capturedStart());
        const QString block = sheet.mid(open, sheet.indexOf(QLatin1Char('}'), open) - open);
        const QRegularExpressionMatch value = set.match(block);
        // A rule that lists the selector without setting the property is passed over and the
        // search goes on.
        if (value.hasMatch())
            return value.captured(1).trimmed();
    }
    // The null string makes an invalid QColor, which loginTextsAreReadable reports together with
    // the selector.
    return {};
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Alpha is ignored.
double luminance(const QColor& colour)
{
    // Undoes the sRGB gamma of one channel given as 0 to 1: the 128 of #808080 is about 0.502 and
    // becomes about 0.216.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The order of the colours does not matter, as the lighter one is always divided by the darker.
// Black on white gives 1.05 / 0.05 = 21; #808080 on white gives 1.05 / 0.266, about 3.95.
double contrast(const QColor& one, const QColor& other)
{
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// These two are looked up in the sheet as selectors, so they must be written just as its rules
// write them.
const QString loginPage = QStringLiteral("QWidget#loginDialog");
const QString selectorPage = QStringLiteral("QWidget#dbChangeDialog");

} // namespace

// Qt Test runs initTestCase before the other slots and calls a slot's _data partner first to fill
// its rows. A failure in initTestCase keeps the rest from running.
class tst_StyleSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listedSheetsAreShipped();
    void picturesAreResources();
    void loginTextsAreReadable_data();
    void loginTextsAreReadable();
    void headingsAreStyledInEveryDialog_data();
    void headingsAreStyledInEveryDialog();
    void iconButtonsShowTheirPicture_data();
    void iconButtonsShowTheirPicture();
    void statesShowTheirColour_data();
    void statesShowTheirColour();
    void featureIconsArePictured_data();
    void featureIconsArePictured();

private:
    // Stands in for the user's data directory; it is deleted with the test object.
    QTemporaryDir home;
    // Filled by the loader's signal in initTestCase and only read afterwards.
    QString sheet;
};

void tst_StyleSheets::initTestCase()
{
    QVERIFY(home.isValid());
    // Set before the loader exists, so that a QStandardPaths lookup on Linux finds this empty
    // directory and not the data of whoever runs the test.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    StylesheetLoader loader;
    // The checks below need the text as soon as initStyleSheets returns; no event loop turns in
    // between, so the signal has to arrive directly.
    connect(loader.signalObject(), &sarvik::client::core::details::IStylesheetLoaderMeta::setApplicationStylesheet,
            this, [this](const QString& text) { sheet = text; });
    QCOMPARE(warningsOf([&loader] { loader.initStyleSheets(); }), QStringList());
    // Shows that the signal came and carried real rules; without it, sheet would still be empty
    // here.
    QVERIFY(sheet.contains(QLatin1String("sideBarWrapper")));
}

void tst_StyleSheets::listedSheetsAreShipped()
{
    // A path starting with a colon is looked up among the compiled-in resources, so a sheet that
    // only lies in the source tree does not count.
    for (const QString& name : StylesheetLoader::defaultStyleSheetList)
        QVERIFY2(QFile::exists(QStringLiteral(":/qss/") + name), qPrintable(name));
}

void tst_StyleSheets::picturesAreResources()
{
    // Takes the path with or without quotes and spaces: url( ":/a.png" ) gives :/a.png.
    const QRegularExpression url(QStringLiteral("url\\(\\s*[\"']?([^\"')]+)[\"']?\\s*\\)"));
    int named = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext(); ++named) {
        const QString path = it.next().captured(1);
        // Checked before existence, because a path on disk could exist on one machine and be
        // absent on another.
        QVERIFY2(path.startsWith(QLatin1Char(':')), qPrintable(path));
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }
    // With no url in the sheet the loop would check nothing and still pass.
    QVERIFY(named > 0);
}

// The colour of the rule for text is measured against backgroundProperty of the rule for
// background.
void tst_StyleSheets::loginTextsAreReadable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("backgroundProperty");
    const QString colour = QStringLiteral("background-color");
    QTest::newRow("log-in error") << "QLabel#errorLabel" << loginPage << colour;
    QTest::newRow("log-in version") << "QLabel#loginLevLabel" << loginPage << colour;
    QTest::newRow("connection name") << "QLabel#connectionName" << loginPage << colour;
    QTest::newRow("forgotten password") << "QPushButton#btnForgotPass" << loginPage << colour;
    // This button paints its own background, so it is measured against itself and not against the
    // page.
    QTest::newRow("log-in button") << "QPushButton#btnLogIn"
                                   << "QPushButton#btnLogIn" << colour;
    QTest::newRow("change database") << "QPushButton#changeButton" << loginPage << colour;
    QTest::newRow("selector version") << "QLabel#dbchangeLevLabel" << selectorPage << colour;
    QTest::newRow("recent heading") << "QLabel#recentlyUsedLabel" << selectorPage << colour;
    QTest::newRow("details heading") << "QLabel#dbConnDetails" << selectorPage << colour;
    QTest::newRow("connection test") << "QLabel#connectionTestResult" << selectorPage << colour;
    QTest::newRow("wizard heading") << "QLabel[dialog-header=\"h3\"]" << selectorPage << colour;
}

void tst_StyleSheets::loginTextsAreReadable()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(QString, backgroundProperty);
    // Both values must be plain colours that QColor can parse; a gradient or a missing rule ends
    // in the validity checks below.
    const QColor foreground(valueIn(sheet, text, QStringLiteral("color")));
    const QColor behind(valueIn(sheet, background, backgroundProperty));
    QVERIFY2(foreground.isValid(), qPrintable(text));
    QVERIFY2(behind.isValid(), qPrintable(background));
    const double ratio = contrast(foreground, behind);
    // 4.5 is the least contrast WCAG level AA accepts for text of normal size.
    QVERIFY2(ratio >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3:1").arg(foreground.name(), behind.name()).arg(ratio)));
}

void tst_StyleSheets::headingsAreStyledInEveryDialog_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("pixels");
    QTest::newRow("title") << "h1" << 16;
    QTest::newRow("part") << "h2" << 14;
    QTest::newRow("field") << "h3" << 13;
}

// Any dialog, not only the log-in window, and from one rule per level.
void tst_StyleSheets::headingsAreStyledInEveryDialog()
{
    QFETCH(QString, level);
    QFETCH(int, pixels);
    const QString selector = QStringLiteral("QLabel[dialog-header=\"%1\"]").arg(level);
    // Counts the selector's text in the whole sheet, so a second rule for the same level fails,
    // even one limited to a single dialog.
    QCOMPARE(sheet.count(selector), 1);
    qApp->setStyleSheet(sheet);
    // QVERIFY and QCOMPARE leave the function at once when they fail; the guard clears the sheet
    // on that path too.
    const auto unstyled = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("sarvik__client__AddAccessGroupDialog"));
    auto* heading = new QLabel(QStringLiteral("Add new access group"), &dialog);
    auto* plain = new QLabel(QStringLiteral("Members"), &dialog);
    // The property is set before polishing, since a rule that selects by property is not matched
    // again when the property changes later.
    heading->setProperty("dialog-header", level);
    // Polishing applies the sheet without showing the dialog.
    dialog.ensurePolished();
    heading->ensurePolished();
    plain->ensurePolished();
    QVERIFY(heading->font().bold());
    // pixelSize is -1 for a font sized in points, so the rule must give its size in pixels.
    QCOMPARE(heading->font().pixelSize(), pixels);
    // The unmarked label is the control: bold has to come from the property and not from a rule
    // for all labels.
    QVERIFY(!plain->font().bold());
}

void tst_StyleSheets::iconButtonsShowTheirPicture_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("pictured");
    QTest::newRow("selector's browse") << "iconButton"
                                       << "browse" << true;
    QTest::newRow("set to current date") << "iconButton"
                                         << "serviceMode" << true;
    QTest::newRow("row delete") << "type"
                                << "delete" << true;
    QTest::newRow("row up") << "type"
                            << "up" << true;
    QTest::newRow("row down") << "type"
                              << "down" << true;
    QTest::newRow("datasheet's editor") << "iconButton"
                                        << "settings" << true;
    QTest::newRow("datasheet's events") << "iconButton"
                                        << "events" << true;
    QTest::newRow("door line's datasheet") << "iconButton"
                                           << "doorDatasheet" << true;
    QTest::newRow("special right's page") << "navigation"
                                          << "settings" << true;
    // An empty property name means that none is set; this row shows that the sheet gives no icon
    // to buttons in general.
    QTest::newRow("plain button") << QString() << QString() << false;
}

// The selectors' and day pickers' icon-only buttons, and those of list rows.
void tst_StyleSheets::iconButtonsShowTheirPicture()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(bool, pictured);
    qApp->setStyleSheet(sheet);
    const auto unstyled = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QPushButton button;
    // The rows keyed by "type" carry a second property as well, so rules that ask for both can
    // match.
    if (property == QLatin1String("type"))
        button.setProperty("operation-button", QStringLiteral("default"));
    if (!property.isEmpty())
        button.setProperty(qPrintable(property), value);
    button.ensurePolished();
    // The picture has to end up in the button's icon property; one painted only as a background
    // would leave this pixmap null.
    QCOMPARE(!button.icon().pixmap(16, 16).isNull(), pictured);
}

void tst_StyleSheets::statesShowTheirColour_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("colour");
    const QString round = QStringLiteral("round");
    const QString tick = QStringLiteral("tick");
    // Written in lower case with six digits, as QColor::name returns them, because the test
    // compares strings.
    const QString green = QStringLiteral("#669d40");
    const QString amber = QStringLiteral("#e7b926");
    const QString red = QStringLiteral("#e25e57");
    const QString grey = QStringLiteral("#4d515d");
    QTest::newRow("indicator ok") << round << "indicator"
                                  << "ok" << green;
    QTest::newRow("indicator warning") << round << "indicator"
                                       << "warning" << amber;
    QTest::newRow("indicator failed") << round << "indicator"
                                      << "failed" << red;
    QTest::newRow("indicator not available") << round << "indicator"
                                             << "na" << grey;
    QTest::newRow("address mismatch") << QString() << "indicator"
                                      << "ipmismatch"
                                      << "#f2a33a";
    QTest::newRow("reliable") << QString() << "connection"
                              << "Reliable" << green;
    QTest::newRow("best effort") << QString() << "connection"
                                 << "BestEffort" << amber;
    // Property values here must match the sheet's selectors letter for letter, spelling included.
    QTest::newRow("receive problems") << QString() << "connection"
                                      << "RecieveProblems" << amber;
    QTest::newRow("transmit problems") << QString() << "connection"
                                       << "TransmitProblems" << amber;
    QTest::newRow("offline") << QString() << "connection"
                             << "Offline" << red;
    QTest::newRow("discovery only") << QString() << "connection"
                                    << "DiscoveryOnly" << red;
    QTest::newRow("heartbeat only") << QString() << "connection"
                                    << "HeartbeatOnly" << red;
    QTest::newRow("not yet determined") << QString() << "connection"
                                        << "NotYetDetermined" << grey;
    QTest::newRow("detecting") << QString() << "connection"
                               << "Detecting" << grey;
    // The ticks' pictures: accepted green, absent red, pending amber, the warning sign orange.
    QTest::newRow("tick without a state") << tick << QString() << QString() << amber;
    QTest::newRow("AUX settings active") << tick << "auxStatus"
                                         << "ok" << green;
    QTest::newRow("no AUX settings") << tick << "auxStatus"
                                     << "noSettigns" << amber;
    QTest::newRow("never tampered") << tick << "controllerStatus"
                                    << "ok" << green;
    QTest::newRow("tampered") << tick << "controllerStatus"
                              << "tamper" << red;
    QTest::newRow("no door in alert") << tick << "doorStatus"
                                      << "noAlert" << green;
    QTest::newRow("a door in alert") << tick << "doorStatus"
                                     << "hasAlert" << red;
    QTest::newRow("battery ok") << tick << "batteryStatus"
                                << "ok" << green;
    QTest::newRow("battery failed") << tick << "batteryStatus"
                                    << "failed" << red;
    QTest::newRow("no battery") << tick << "batteryStatus"
                                << "noBattery" << amber;
    QTest::newRow("another maker's supply") << tick << "batteryStatus"
                                            << "notSarvik"
                                            << "#f2a30f";
}

// A datasheet's 21 x 21 state label shows the colour of its state.
void tst_StyleSheets::statesShowTheirColour()
{
    QFETCH(QString, style);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, colour);
    qApp->setStyleSheet(sheet);
    const auto unstyled = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QWidget box;
    box.resize(40, 40);
    auto* label = new QLabel(&box);
    // No layout sizes the label, so its size is fixed here; it gives 441 pixels to search at a
    // scale of 1.
    label->setFixedSize(21, 21);
    // An empty style or property is left unset, so such a row tests the rules that do without it.
    if (!style.isEmpty())
        label->setProperty("indicatorStyle", style);
    if (!property.isEmpty())
        label->setProperty(qPrintable(property), value);
    box.ensurePolished();
    label->ensurePolished();
    // grab paints the label into a pixmap, so the box never has to be shown.
    const QImage image = label->grab().toImage();
    int matching = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            matching += QColor(image.pixel(x, y)).name() == colour;
    }
    // Only exact matches count, so blended edge pixels are left out. Nine is low enough for a thin
    // tick, yet more than a stray pixel.
    QVERIFY2(matching >= 9, qPrintable(QString::number(matching)));
}

void tst_StyleSheets::featureIconsArePictured_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("pictured");
    // Each key serves as both the row's name and the property value.
    for (const char* key : {"interlock", "apb", "masterlock", "headcount", "multicard", "bagcheck", "firstcard"})
        QTest::newRow(key) << key << true;
    // The control row: the label keeps its size but must show no icon.
    QTest::newRow("empty line") << QString() << false;
}

// The icons of a door's special features and a user's special rights.
void tst_StyleSheets::featureIconsArePictured()
{
    QFETCH(QString, key);
    QFETCH(bool, pictured);
    qApp->setStyleSheet(sheet);
    const auto unstyled = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QWidget box;
    auto* label = new QLabel(&box);
    label->setProperty("advancedicon", key);
    label->setProperty("advancedformat", QStringLiteral("icon"));
    box.ensurePolished();
    label->ensurePolished();
    // Nothing here sets a size, so 20 x 20 must come from the sheet, for the empty key too.
    QCOMPARE(label->size(), QSize(20, 20));
    const QImage image = label->grab().toImage();
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            // Counts clearly blue pixels: #2060c0 has 192 - 32 = 160 and counts, while white,
            // black and greys give 0.
            blue += pixel.blue() - pixel.red() > 60;
        }
    }
    QCOMPARE(blue > 10, pictured);
}

// Creates the QApplication that the widgets and qApp need, then runs the slots.
QTEST_MAIN(tst_StyleSheets)
#include "tst_StyleSheets.moc"
