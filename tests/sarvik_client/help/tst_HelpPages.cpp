// The Help menu's pages as the operator meets them: opened from the real
// main window over the in-process backend. The manual's viewer and every
// link handler are intercepted; nothing may reach the network.
#include "MessageBoxAnswers.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "help/AboutPageVexa.h"
#include "help/SoftwareUpgradePage.h"
#include "help/TempHelpPage.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "delegates/DelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IMainWindow.h"

#include "sarvik/backend/AdditionalAPIServiceBase.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/server/ReleaseHistory.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAboutPage.h"
#include "sarvik/common/ui/IHelpPage.h"
#include "sarvik/common/ui/ISoftwareUpgradePage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/LatestRepositoryData.h"

#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace sarvik;
using client::ModalMessageBox;

namespace {

// Milliseconds to wait for a page built by hand to finish loading.
constexpr int Patience = 10000;

// The Help pages; the upgrade page is a read-only one.
QMap<QString, int> helpLevels()
{
    using Level = db::AdminPrivilegeAccessLevel;
    // Keyed by the privilege of each page's interface, the form in which the screen fixture takes
    // the operator's access levels.
    return {{common::Privilege::of<common::IHelpPage>().getKey(), int(Level::FullAccess)},
            {common::Privilege::of<common::IAboutPage>().getKey(), int(Level::FullAccess)},
            {common::Privilege::of<common::ISoftwareUpgradePage>().getKey(), int(Level::ReadAccess)}};
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// two contents must also check that there is something in them.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the whole content was accepted. Empty content works too: zero bytes written equals
// size zero, and an empty file is left behind.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Hidden by the page itself, whether or not the window is on screen.
bool shown(QWidget* page, const char* name)
{
    // A part that does not exist counts as not shown.
    auto* widget = page->findChild<QWidget*>(QString::fromLatin1(name));
    return widget && widget->isVisibleTo(page);
}

QString textOf(QWidget* page, const char* name)
{
    // A missing label yields a text such as "<no currentLabel>", so a failed comparison names the
    // label instead of crashing on null.
    auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Stands in for the desktop: records what would have been opened.
class Desktop : public QObject
{
    Q_OBJECT

public:
    // URL handlers belong to the whole process, so an object of this class must exist before the
    // click whose effect it is to record.
    Desktop()
    {
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Gives the schemes back, so the next test starts without a handler pointing at this object.
    ~Desktop() override
    {
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // In the order of opening; last() is the most recent.
    QList<QUrl> opened;

public slots:
    // Called by name through the meta-object system, so it has to stay a slot called "open" that
    // takes a QUrl.
    void open(const QUrl& url) { opened << url; }

private:
    // Other schemes are not intercepted; a test that could open one must add it here.
    const QStringList schemes{QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
};

// What the upgrade page is told, in the page's own terms.
struct UpgradeData
{
    QString serverVersion;
    QString latest; // empty: no information
    // Reaches the page as part of the latest release's data, so it has no effect while latest is
    // empty.
    bool upgrade = false;
    bool docker = false;
    // version, number, notes, flags out of "ctw" (controller, terminal, worktime)
    QList<std::tuple<QString, int, QString, QString>> notes;
};

// Answers the upgrade page's three questions from one fixed UpgradeData. Each answer is a task
// made on the given task service, so the page goes through its usual loading, and each task works
// on its own copy of the data rather than on this object.
class UpgradeService : public backend::AdditionalAPIServiceBase
{
public:
    UpgradeService(std::shared_ptr<qorb::common::AsyncTaskService> tasks, UpgradeData data)
        : AdditionalAPIServiceBase(std::move(tasks)), data(std::move(data))
    {
    }

    std::shared_ptr<qorb::common::AsyncFunction<bool>> isDocker() override
    {
        return backend::makeCoreFunction<bool>(*_taskService, [docker = data.docker] { return docker; });
    }
    std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, std::shared_ptr<db::LatestRepositoryData>>>>
    getLatestRepositoryData() override
    {
        using Result = QPair<QString, std::shared_ptr<db::LatestRepositoryData>>;
        // The pair holds the server's version and the latest release; a null pointer in the second
        // place means that nothing is known about a latest release.
        return backend::makeCoreFunction<Result>(*_taskService, [data = data] {
            std::shared_ptr<db::LatestRepositoryData> latest;
            if (!data.latest.isEmpty()) {
                latest = std::make_shared<db::LatestRepositoryData>();
                latest->setVersion(data.latest);
                // The date is fixed because the tests check only whether a date is shown, not
                // which.
                latest->setReleaseDate(QDate(2027, 3, 4).startOfDay());
                latest->setIsUpgrade(data.upgrade);
            }
            return Result(data.serverVersion, latest);
        });
    }
    std::shared_ptr<qorb::common::AsyncFunction<QList<common::ReleaseNote>>>
    getReleaseNotes(common::CallerContext) override
    {
        // The caller's context is ignored: the notes are the same for everybody.
        return backend::makeCoreFunction<QList<common::ReleaseNote>>(*_taskService, [notes = data.notes] {
            QList<common::ReleaseNote> list;
            for (const auto& [version, number, text, flags] : notes) {
                common::ReleaseNote note;
                note.version_ = version;
                note.number_ = number;
                note.description_ = text;
                // A higher number gives a later date: number 5 becomes 6 January 2026, number 9
                // becomes 10 January.
                note.releaseDate_ = QDate(2026, 1, 1).addDays(number);
                // One letter per flag: "ctw" sets all three, "t" just the terminal firmware, and
                // an empty string none.
                note.newControllerFirmware_ = flags.contains('c');
                note.newTerminalFirmware_ = flags.contains('t');
                note.worktimeChange_ = flags.contains('w');
                list << note;
            }
            return list;
        });
    }

private:
    UpgradeData data;
};

// The parts of the upgrade page that come and go.
const QStringList upgradeParts{
    "importantGroupBox", "usinLatestLabel", "newAvailableLabel", "howToUpgradeNormalLabel", "howToUpgradeDockerLabel",
    "upgradeGroupBox",   "acuWarning",      "terminalWarning",   "attendanceWarning"};

} // namespace

// Lets the struct travel through QTest's data columns, which store values as QVariant. It has to
// stand at global scope, after the complete type and before the first use in addColumn() or
// QFETCH.
Q_DECLARE_METATYPE(UpgradeData)

class tst_HelpPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs before each test function and, for those with data, before each row; cleanup() runs
    // after each in the same way.
    void init();
    void cleanup();

    void manualOpensTheEnglishOneInEveryLanguage_data();
    void manualOpensTheEnglishOneInEveryLanguage();
    void manualThatCannotOpenIsReported();
    void aboutShowsVersionAndBuild();
    void upgradeWithTheInstalledReleaseTheNewest();
    void upgradeToANewerReleaseWithItsWarnings();
    void upgradePageShowsWhatItIsTold_data();
    void upgradePageShowsWhatItIsTold();

private:
    // Logs in as the clerk through the fixture and opens the named item of the Help menu; callers
    // check the result for null before using it.
    template <typename Page>
    Page* openPage(const QString& item)
    {
        return program.openLoadedPage<Page>(fixtures::Clerk, QStringLiteral("Help"), item);
    }

    // What the help page told, without the welcome note of the log-in.
    QList<ModalMessageBox::Request> manualMessages() const
    {
        // The list of messages is emptied in init(), before the log-in, so the welcome note is
        // still in it; the title tells the two apart.
        QList<ModalMessageBox::Request> told;
        for (const auto& message : messages.asked) {
            if (message.title == QStringLiteral("Manual"))
                told << message;
        }
        return told;
    }

    // Declared before program, which is built on it and therefore has to be destroyed first.
    fixtures::ScreenFixture screens{helpLevels()};
    fixtures::ProgramScreens program{screens};
    fixtures::AllMessageBoxAnswers messages;
    QTemporaryDir home;
};

void tst_HelpPages::initTestCase()
{
    QVERIFY(home.isValid());
    // Set before the program starts, so that what goes to the user's cache lands in the temporary
    // folder and disappears with it.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    program.start();
}

void tst_HelpPages::cleanupTestCase()
{
    program.stop();
}

void tst_HelpPages::init()
{
    // The recorder lives as long as the test object; without this a test would count the messages
    // of the one before.
    messages.asked.clear();
}

void tst_HelpPages::cleanup()
{
    // Also runs after a failed check has left the test early, so the next one does not inherit an
    // open window.
    program.closeMainWindow();
}

void tst_HelpPages::manualOpensTheEnglishOneInEveryLanguage_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::newRow("English") << QLocale::English;
    QTest::newRow("Hungarian, no manual of its own") << QLocale::Hungarian;
    QTest::newRow("Polish, no manual of its own") << QLocale::Polish;
}

void tst_HelpPages::manualOpensTheEnglishOneInEveryLanguage()
{
    QFETCH(QLocale::Language, language);
    auto* page = openPage<client::TempHelpPage>(QStringLiteral("Manual"));
    QVERIFY(page);
    QCOMPARE(textOf(page, "titleLabel"), QStringLiteral("Porvane manual"));
    QVERIFY(!shown(page, "pluginManualWrapper"));
    // One picture is enough; the other rows would show the same screen.
    if (language == QLocale::English)
        takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("help-manual"));

    const QLocale before = common::Localizer::getCurrentLocale();
    // Changed after the page was opened, so its labels, still compared in English below, are not
    // affected. What follows the new language is the choice of manual at the moment of the press.
    common::Localizer::setCurrentLocale(QLocale(language));
    // QVERIFY and QCOMPARE return from the function on failure; the guard restores the locale on
    // that way out too.
    const auto restore = qScopeGuard([before] { common::Localizer::setCurrentLocale(before); });
    Desktop desktop;
    auto* button = page->findChild<QPushButton*>(QStringLiteral("manualButton"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Open Porvane manual"));
    // Again: each press opens it once more.
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(desktop.opened.size(), press);
        // Contents are compared, not paths, because what is opened is a copy on disk of the manual
        // kept in the resources.
        QCOMPARE(contentOf(desktop.opened.last().toLocalFile()), contentOf(QStringLiteral(":/help/Manual_en.pdf")));
    }
    // Two unreadable files would have compared equal above as empty arrays; this shows that a real
    // PDF was opened.
    QVERIFY(contentOf(desktop.opened.last().toLocalFile()).startsWith("%PDF-"));
    QVERIFY(manualMessages().isEmpty());
}

void tst_HelpPages::manualThatCannotOpenIsReported()
{
    // Opened while the cache folder still works, so the press on the button is the first thing
    // here to meet the blocked one.
    auto* page = openPage<client::TempHelpPage>(QStringLiteral("Manual"));
    QVERIFY(page);
    // A file where the cache folder should be: no copy can be written.
    const QString blocked = home.filePath(QStringLiteral("blocked"));
    QVERIFY(writeFile(blocked, {}));
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    // The path now names a plain file, so no folder or file can be made beneath it.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocked));
    // Brings back the folder set in initTestCase(), which later tests rely on.
    const auto restore = qScopeGuard([cache] { qputenv("XDG_CACHE_HOME", cache); });
    Desktop desktop;
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("manualButton")), Qt::LeftButton);
    QVERIFY(desktop.opened.isEmpty());
    const auto told = manualMessages();
    // One press, one warning: the failure is neither swallowed nor told twice.
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0].icon, QMessageBox::Warning);
    QVERIFY2(told[0].text.contains(QStringLiteral("could not be opened")), qPrintable(told[0].text));
}

void tst_HelpPages::aboutShowsVersionAndBuild()
{
    auto* page = openPage<client::AboutPageVexa>(QStringLiteral("About"));
    QVERIFY(page);
    QCOMPARE(textOf(page, "titleLabel"), QStringLiteral("About the program"));
    QCOMPARE(textOf(page, "usinLatestLabel"), QStringLiteral("Access control system"));
    QCOMPARE(textOf(page, "currentLabel"), common::AppConfig::VersionNumber);
    QCOMPARE(textOf(page, "buildLabel"),
             QStringLiteral("revision: " EXPECTED_BUILD_VERSION "#" EXPECTED_SOURCE_REVISION));
    // Checks the form apart from the expected values above, which come from build definitions and
    // could be malformed themselves. "revision: 2.4.1#0a1b2c3d" passes; a revision of seven digits
    // does not.
    QVERIFY(QRegularExpression(QStringLiteral(R"(^revision: \d+\.\d+\.\d+#([0-9a-f]{8}|unknown)$)"))
                .match(textOf(page, "buildLabel"))
                .hasMatch());
    QVERIFY(!shown(page, "pluginFrame") && !shown(page, "pluginsLabel"));
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("help-about"));
    // A null version must clear the label, not leave the old text standing.
    page->setVersion(QString());
    QCOMPARE(textOf(page, "currentLabel"), QString());
}

void tst_HelpPages::upgradeWithTheInstalledReleaseTheNewest()
{
    auto* page = openPage<client::SoftwareUpgradePage>(QStringLiteral("Software upgrade"));
    QVERIFY(page);
    // This test reads the release history the program comes with, so the running version has to be
    // the newest release in it.
    const QString running = common::AppConfig::VersionNumber;
    QCOMPARE(textOf(page, "currentLabel"), running);
    QCOMPARE(textOf(page, "latestLabel"), running);
    QVERIFY(!shown(page, "importantGroupBox"));
    QVERIFY(shown(page, "usinLatestLabel"));
    QCOMPARE(textOf(page, "usinLatestLabel"), QStringLiteral("You are using the latest available version."));
    QVERIFY(!shown(page, "newAvailableLabel"));
    QVERIFY(!shown(page, "upgradeGroupBox"));
    auto* list = page->findChild<QListView*>(QStringLiteral("listView"));
    QVERIFY(list && list->model()->rowCount() >= 1);
    // A row reads as the version followed by a bracketed part; including " (" in the prefix keeps
    // 1.2.1 from matching 1.2.10.
    QVERIFY(list->model()->index(0, 0).data().toString().startsWith(running + QStringLiteral(" (")));
    // The installed release is selected from the start, so its notes show without a click.
    QVERIFY(!page->findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText().isEmpty());
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("help-software-upgrade"));
}

void tst_HelpPages::upgradeToANewerReleaseWithItsWarnings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A picture and a page the notes name: neither may be fetched or followed.
    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    const QString pictureUrl = QUrl::fromLocalFile(picture).toString();
    const QString running = common::AppConfig::VersionNumber;
    // Two releases, the running one and a much newer one with two of the three flags. The
    // two-argument arg() fills both places in one pass, so a percent sequence in the first value
    // cannot be taken for a placeholder.
    const QString history = QStringLiteral(R"({"releases": [
        {"version": "%1", "number": 1, "date": "2026-12-20", "notes": "<p>Installed notes</p>"},
        {"version": "99.0.0", "number": 2, "date": "2027-03-04", "controllerFirmware": true, "worktime": true,
         "notes": "<p>Newer notes <a href=\"https://example.invalid/more\">read more</a><img src=\"%2\"/><img src=\"https://example.invalid/remote.png\"/></p>"}]})")
                                .arg(running, pictureUrl);
    const QString path = dir.filePath(QStringLiteral("releases.json"));
    QVERIFY(writeFile(path, history.toUtf8()));
    // Has to happen before the page opens and loads its data. setSource() returns the former
    // source, which the guard puts back for the tests that follow.
    const QString before = backend::ReleaseHistory::setSource(path);
    const auto restore = qScopeGuard([before] { backend::ReleaseHistory::setSource(before); });

    Desktop desktop;
    auto* page = openPage<client::SoftwareUpgradePage>(QStringLiteral("Software upgrade"));
    QVERIFY(page);
    QVERIFY(shown(page, "newAvailableLabel"));
    QCOMPARE(textOf(page, "newAvailableLabel"), QStringLiteral("New version available."));
    QVERIFY(!shown(page, "usinLatestLabel"));
    // Server and client are the same build here, so there is no mismatch to report even though a
    // newer release exists.
    QVERIFY(!shown(page, "importantGroupBox"));
    QCOMPARE(textOf(page, "currentLabel"), running);
    QCOMPARE(textOf(page, "latestLabel"), QStringLiteral("99.0.0"));
    // Only the newer release's flags count, and only those it has.
    QVERIFY(shown(page, "upgradeGroupBox"));
    QVERIFY(shown(page, "acuWarning") && shown(page, "acuWarningIcon"));
    QVERIFY(!shown(page, "terminalWarning") && !shown(page, "terminalWarningIcon"));
    QVERIFY(shown(page, "attendanceWarning") && shown(page, "attendanceWarningIcon"));
    // Which instruction appears depends on whether the test itself runs in a container, so the
    // check is that exactly one of the two does.
    QCOMPARE(shown(page, "howToUpgradeNormalLabel"), !shown(page, "howToUpgradeDockerLabel"));

    // Newest first, both selected, their notes newest first.
    auto* list = page->findChild<QListView*>(QStringLiteral("listView"));
    QCOMPARE(list->model()->rowCount(), 2);
    QVERIFY(list->model()->index(0, 0).data().toString().startsWith(QStringLiteral("99.0.0 (")));
    QCOMPARE(list->selectionModel()->selectedIndexes().size(), 2);
    auto* notes = page->findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
    QVERIFY(notes);
    // Both notes must be there: were "Installed notes" missing, its index would be -1 and the
    // comparison of positions would fail.
    const QString text = notes->toPlainText();
    QVERIFY2(text.indexOf(QStringLiteral("Newer notes")) >= 0
                 && text.indexOf(QStringLiteral("Newer notes")) < text.indexOf(QStringLiteral("Installed notes")),
             qPrintable(text));
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("help-software-upgrade-new"));

    // Nothing the markup names is loaded, neither here nor remotely.
    for (const QString& url : {pictureUrl, QStringLiteral("https://example.invalid/remote.png")})
        QVERIFY2(notes->document()->resource(QTextDocument::ImageResource, QUrl(url)).isNull(), qPrintable(url));
    // A click on the link follows nothing.
    QTextCursor link = notes->document()->find(QStringLiteral("read more"));
    QVERIFY(!link.isNull());
    // Gives the text a known size, so that the link is laid out and has a place to click.
    notes->resize(800, 400);
    // Setting the position drops the selection and puts the cursor two characters into "read
    // more", well inside the link.
    link.setPosition(link.selectionStart() + 2);
    const QPoint inLink = notes->cursorRect(link).center();
    // Confirms that the point lies on the link; without this, a click that missed it would pass
    // the checks below.
    QCOMPARE(notes->anchorAt(inLink), QStringLiteral("https://example.invalid/more"));
    QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, inLink);
    // Lets events still queued by the click run, so a late opening would be recorded before the
    // check.
    QTest::qWait(20);
    QVERIFY(desktop.opened.isEmpty());
    // An empty source means that the browser has not navigated to the link's target itself either.
    QVERIFY(notes->source().isEmpty());
    QVERIFY(notes->toPlainText().contains(QStringLiteral("Installed notes")));

    // Deselecting the installed release leaves the newer one's notes alone.
    list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::Deselect);
    QVERIFY(notes->toPlainText().contains(QStringLiteral("Newer notes")));
    QVERIFY(!notes->toPlainText().contains(QStringLiteral("Installed notes")));
}

void tst_HelpPages::upgradePageShowsWhatItIsTold_data()
{
    QTest::addColumn<UpgradeData>("data");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("shownParts");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("shownNotes");
    // Per row, the markers its icons show ("ctw"); not checked when empty.
    QTest::addColumn<QStringList>("rowMarks");

    const QString client = common::AppConfig::VersionNumber;
    // Makes a note carrying the running version, which is how the page recognises the installed
    // release. The numbers are free to choose, and the rows use them to set the order.
    const auto installed = [&client](int number, const QString& text, const QString& flags = {}) {
        return std::make_tuple(client, number, text, flags);
    };
    using Note = std::tuple<QString, int, QString, QString>;
    const QStringList latestShown{"usinLatestLabel"};

    // The part after the version is dropped before comparing, so there is no mismatch box and the
    // plain version is shown.
    QTest::newRow("the server's build suffix is not compared")
        << UpgradeData{client + " - nightly 7", client, false, false, {installed(5, "five")}} << client << latestShown
        << QStringList{client} << QStringList{"five"} << QStringList{};
    QTest::newRow("another server version: the mismatch box")
        << UpgradeData{"9.9.9", client, false, false, {installed(5, "five")}}
        << QStringLiteral("9.9.9 (server), %1 (client)").arg(client)
        << QStringList{"importantGroupBox", "usinLatestLabel"} << QStringList{client} << QStringList{"five"}
        << QStringList{};
    // An empty version is treated as a different one, not as unknown: the text begins with nothing
    // before " (server)". The expected lists of rows and notes are empty because no notes are
    // given.
    QTest::newRow("an empty server version differs")
        << UpgradeData{"", client, false, false, {}} << QStringLiteral(" (server), %1 (client)").arg(client)
        << QStringList{"importantGroupBox", "usinLatestLabel"} << QStringList{} << QStringList{} << QStringList{};
    // The installed release has number 5, so 9 and 5 are selected and 3 is listed without its
    // notes. No note has a flag, hence three empty marks and no warning box.
    QTest::newRow("newest first; the installed and newer ones selected, newest first")
        << UpgradeData{client,
                       "9",
                       true,
                       false,
                       {installed(5, "five"), Note{"3", 3, "three", ""}, Note{"9", 9, "nine", ""}}}
        << client << QStringList{"newAvailableLabel", "howToUpgradeNormalLabel"} << QStringList{"9", client, "3"}
        << QStringList{"nine", "five"} << QStringList{"", "", ""};
    // Both rows show their own icons, "t" and "ctw", but the warnings come from release 9 alone:
    // just the terminal one appears.
    QTest::newRow("only newer releases warn, each of its own flag")
        << UpgradeData{client, "9", true, false, {installed(5, "five", "ctw"), Note{"9", 9, "nine", "t"}}} << client
        << QStringList{"newAvailableLabel", "howToUpgradeNormalLabel", "upgradeGroupBox", "terminalWarning"}
        << QStringList{"9", client} << QStringList{"nine", "five"} << QStringList{"t", "ctw"};
    QTest::newRow("the installed release's flags never warn")
        << UpgradeData{client, client, false, false, {installed(5, "five", "ctw")}} << client << latestShown
        << QStringList{client} << QStringList{"five"} << QStringList{};
    // Both notes have number 5, so they make one row, and the text given last wins.
    QTest::newRow("one number twice: the later note")
        << UpgradeData{client, client, false, false, {installed(5, "first"), installed(5, "second")}} << client
        << latestShown << QStringList{client} << QStringList{"second"} << QStringList{};
    // The running version has numbers 7 and 4, and 4 counts as the installed one. So 6 is newer
    // and its worktime flag warns, and all three are selected. Had 7 counted, only "seven" would
    // be selected and nothing would warn. This row also covers the container's instruction.
    QTest::newRow("the installed version twice: the lower number")
        << UpgradeData{client, "9", true, true, {installed(7, "seven"), Note{"6", 6, "six", "w"}, installed(4, "four")}}
        << client << QStringList{"newAvailableLabel", "howToUpgradeDockerLabel", "upgradeGroupBox", "attendanceWarning"}
        << QStringList{client, "6", client} << QStringList{"seven", "six", "four"} << QStringList{"", "w", ""};
    // No note carries the running version, so there is no point from which to count newer ones:
    // release 9 is listed, but it is not selected and its controller flag does not warn.
    QTest::newRow("the installed release unknown: nothing selected")
        << UpgradeData{client, "9", true, false, {Note{"9", 9, "nine", "c"}}} << client
        << QStringList{"newAvailableLabel", "howToUpgradeNormalLabel"} << QStringList{"9"} << QStringList{}
        << QStringList{};
    QTest::newRow("not an upgrade: no instruction, container or not")
        << UpgradeData{client, client, false, true, {}} << client << latestShown << QStringList{} << QStringList{}
        << QStringList{};
    // With latest empty the page receives a null release, so neither the "latest" nor the "new
    // version" label may appear.
    QTest::newRow("no information") << UpgradeData{client, "", false, true, {}} << client << QStringList{}
                                    << QStringList{} << QStringList{} << QStringList{};
}

// The page alone, told by a stand-in service.
void tst_HelpPages::upgradePageShowsWhatItIsTold()
{
    QFETCH(UpgradeData, data);
    QFETCH(QString, current);
    QFETCH(QStringList, shownParts);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, shownNotes);
    QFETCH(QStringList, rowMarks);
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    const auto service = std::make_shared<UpgradeService>(screens.tasks(), data);
    // Lives on the stack, so it is gone before cleanup() closes the main window. It is never
    // shown, which decides how visibility is tested below.
    client::SoftwareUpgradePage page(screens.bundle(), screens.tasks(), service, {});
    page.initialize(db::SavedPage());
    // The answers arrive through tasks, so the labels mean nothing until the page reports that it
    // is initialized.
    QVERIFY(QTest::qWaitFor([&page] { return page.isInitialized(); }, Patience));

    QCOMPARE(textOf(&page, "currentLabel"), current);
    QStringList parts;
    for (const QString& part : upgradeParts) {
        // isVisible() would be false for all parts of a page that is not on screen; isHidden()
        // tells what the page itself hid.
        if (!page.findChild<QWidget*>(part)->isHidden())
            parts << part;
    }
    // The parts are gathered in the order of upgradeParts, so the expected lists in the data have
    // to follow that order.
    QCOMPARE(parts, shownParts);
    const QString none = QStringLiteral("No information available");
    QCOMPARE(textOf(&page, "latestLabel"), data.latest.isEmpty() ? none : data.latest);
    // The date must be missing exactly when the release is; its format is left open.
    QCOMPARE(textOf(&page, "releaseDateLabel") == none, data.latest.isEmpty());

    auto* list = page.findChild<QListView*>(QStringLiteral("listView"));
    QStringList versions;
    // Keeps what stands before the first " (", so a row's date does not have to be repeated in the
    // data.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        versions << list->model()->index(row, 0).data().toString().section(QStringLiteral(" ("), 0, 0);
    QCOMPARE(versions, rows);
    if (!rowMarks.isEmpty()) {
        // The marks are drawn by the delegate and are not part of the model's text, so the
        // delegate's own widgets are asked whether they show for a row.
        auto* stacker = qobject_cast<client::core::WidgetStackerDelegate*>(list->itemDelegateForColumn(0));
        QVERIFY(stacker);
        const auto icons = stacker->items().value(client::core::WidgetStackerDelegate::Right);
        // The loop below uses an icon's position as an index into "ctw", so there must be three,
        // in the order controller, terminal, worktime.
        QCOMPARE(icons.size(), 3);
        QStringList marks;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            QString mark;
            // For a row with just the terminal flag, only the icon at position 1 is visible and
            // the mark becomes "t".
            for (int icon = 0; icon < icons.size(); ++icon) {
                if (icons[icon]->isWidgetVisible(list->model()->index(row, 0)))
                    mark += QStringLiteral("ctw").at(icon);
            }
            marks << mark;
        }
        QCOMPARE(marks, rowMarks);
    }
    const QString text = page.findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText();
    // Splitting at white space makes the result independent of the layout between notes, but each
    // note's text in the data has to be a single word. With nothing selected the list is empty.
    QCOMPARE(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts), shownNotes);
}

QTEST_MAIN(tst_HelpPages)
#include "tst_HelpPages.moc"
