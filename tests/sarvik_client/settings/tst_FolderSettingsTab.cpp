// The folder settings tab as the settings page holds it: made by the
// program's row through the UI factory, the upload folder browsed for, typed
// and saved in its edit bar, and judged by the store and the status pictures.
#include "MessageBoxAnswers.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"
#include "SettingsTabHost.h"

#include "settings/FolderSettingsTab.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IFolderSettingsTab.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/EntityType.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace sarvik;
using client::ModalMessageBox;
using Key = db::SettingsDataKey;
using Level = db::AdminPrivilegeAccessLevel;
using Host = settingstabs::TabHost<common::IFolderSettingsTab>;
using settingstabs::Patience;

namespace {

// Added to the store by initTestCase(), this one with read access to the settings page and the
// rival with full access.
const QString Reader = QStringLiteral("reader");
const QString Rival = QStringLiteral("rival");
// Resource paths in the form the tab writes into a label's "statusPicture" property, which the
// tests compare. Accepted goes with a stored, usable folder, absent with none or an unusable one,
// pending with an edit not yet saved.
const QString Accepted = QStringLiteral(":/images/worktime_icons/accepted.png");
const QString Absent = QStringLiteral(":/images/worktime_icons/absent.png");
const QString Pending = QStringLiteral(":/images/worktime_icons/pending.png");

QString settingsKey()
{
    return common::Privilege::of<common::ISettingsPage>().getKey();
}

// Reads the store itself and not the field, so a test sees what was saved rather than what was
// typed.
QString storedUpload()
{
    return settingstabs::storedSettings().read({Key::UploadFolder}).value(Key::UploadFolder).toString();
}

QString storedReportFolder()
{
    return settingstabs::storedSettings()
        .read({Key::AutomatedReportFolder})
        .value(Key::AutomatedReportFolder)
        .toString();
}

// A pixmap cannot be asked for its file, so the path is taken from the property; a label without
// it gives an empty string.
QString pictureOf(const QLabel* label)
{
    return label->property("statusPicture").toString();
}

// The folder URLs the desktop was asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by its name, given as text in initTestCase(), so the name and
    // the single QUrl parameter must stay as they are.
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// The screens, the operators and the temporary folder last for the whole run. Each row starts from
// empty folder settings, opens a host of its own through openTab() and loses it in cleanup(), so
// tab pointers must not outlive the row.
class tst_FolderSettingsTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aBrowsedFolderIsSavedAndItsPictureReloaded();
    void theAutomatedReportFolderLetsReportsBeSaved();
    void unusableFoldersAreRefused_data();
    void unusableFoldersAreRefused();
    void openOpensOnlyFolders();
    void anOperatorWithReadAccessCannotChangeTheFolder();
    void anotherOperatorsControllerSettingsLockKeepsItReadOnly();

private:
    client::FolderSettingsTab* openTab(const std::shared_ptr<OperatorSession>& session);
    template <typename W>
    W* field(const char* name) const
    {
        // Finds a child of the open tab by object name and gives null before openTab() or for an
        // unknown name.
        return host ? host->tab()->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }

    fixtures::ScreenFixture screens{{{settingsKey(), int(Level::FullAccess)}}};
    // Owns the widget that holds the tab; resetting it ends the pointer openTab() gave.
    std::unique_ptr<Host> host;
    // Set only by the read-access test; a non-null value tells cleanup() to give the clerk a
    // session again.
    std::shared_ptr<OperatorSession> reader;
    fixtures::AllMessageBoxAnswers questions;
    OpenedUrls opened;
    QTemporaryDir folders;
};

void tst_FolderSettingsTab::initTestCase()
{
    screens.start();
    // Without a started backend the rest of the set-up has nothing to work on.
    if (!screens.isStarted())
        return;
    fixtures::ProgramScreens::registerRows();
    settingstabs::bindHost<common::IFolderSettingsTab>();
    screens.addOperator(Reader, {{settingsKey(), int(Level::ReadAccess)}});
    screens.addOperator(Rival, {{settingsKey(), int(Level::FullAccess)}});
    // Sends openUrl() calls for files to the recorder, so no file manager starts on the machine
    // that runs the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
}

void tst_FolderSettingsTab::cleanupTestCase()
{
    // Taken back while the recorder still exists, then the host is closed before the rows and the
    // backend it was made from go.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    host.reset();
    fixtures::ProgramScreens::clearRows();
    screens.stop();
}

void tst_FolderSettingsTab::init()
{
    // Written straight to the store, past the tab and its checks, so that no folder of an earlier
    // row is left.
    settingstabs::storedSettings().write({{Key::UploadFolder, QString()}, {Key::AutomatedReportFolder, QString()}});
    screens.fileDialogs().answers.clear();
    screens.fileDialogs().asked.clear();
    questions.asked.clear();
    opened.urls.clear();
}

void tst_FolderSettingsTab::cleanup()
{
    host.reset();
    // Runs the event loop for a moment, so that what the closed host left queued is handled before
    // the next session or tab is opened.
    QTest::qWait(20);
    if (reader) {
        reader.reset();
        // After the reader's test the clerk gets a new session, as the tests that follow open
        // their tab with screens.clerk.
        screens.clerk = screens.openSession(fixtures::Clerk);
    }
}

client::FolderSettingsTab* tst_FolderSettingsTab::openTab(const std::shared_ptr<OperatorSession>& session)
{
    // The session is made the acting one before the host is opened, so the tab is built for that
    // operator.
    screens.actAs(session);
    host = settingstabs::openHost<common::IFolderSettingsTab>();
    // Gives null when no host came up or when the row made a tab of another class, so each caller
    // checks it.
    return host ? dynamic_cast<client::FolderSettingsTab*>(host->tab()) : nullptr;
}

void tst_FolderSettingsTab::aBrowsedFolderIsSavedAndItsPictureReloaded()
{
    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    auto* upload = field<QLineEdit>("uploadEdit");
    auto* uploadPicture = field<QLabel>("uploadOkLabel");
    QCOMPARE(upload->text(), QString());
    QCOMPARE(pictureOf(uploadPicture), Absent);
    // The property holds only a path and would compare equal even if the resource were missing.
    // Loading each picture shows that it is there.
    for (const QString& picture : {Accepted, Absent, Pending})
        QVERIFY2(!QPixmap(picture).isNull(), qPrintable(picture));
    QVERIFY(!uploadPicture->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!upload->isEnabled());
    QVERIFY(!field<QPushButton>("uploadBrowseButton")->isEnabled());
    QVERIFY(!field<QLineEdit>("logsEdit")->isEnabled());
    // The logs folder is shown although nothing was stored for it, and it stays locked even while
    // editing, as checked again below.
    QVERIFY(!field<QLineEdit>("logsEdit")->text().isEmpty());

    QVERIFY(settingstabs::startEditing(tab));
    QVERIFY(upload->isEnabled());
    QVERIFY(!field<QLineEdit>("logsEdit")->isEnabled());
    // A cancelled choice changes nothing.
    QTest::mouseClick(field<QPushButton>("uploadBrowseButton"), Qt::LeftButton);
    // No answer was queued before the click, so the file dialog counts as cancelled and the empty
    // text must survive.
    QCOMPARE(upload->text(), QString());
    QCOMPARE(pictureOf(uploadPicture), Absent);
    // A reference to the recorder's list, so it shows the one request the click above has made.
    const auto& asked = screens.fileDialogs().asked;
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first(), QStringLiteral("Select upload directory"));
    QVERIFY(screens.fileDialogs().askedOptions.testFlag(QFileDialog::ShowDirsOnly));

    // Queued before the click, because the dialog's answer is taken while the click is being
    // handled.
    screens.fileDialogs().answers << folders.path();
    QTest::mouseClick(field<QPushButton>("uploadBrowseButton"), Qt::LeftButton);
    QCOMPARE(upload->text(), folders.path());
    // The folder exists and can be used, yet the picture stays pending until the save: only a
    // stored value is judged.
    QCOMPARE(pictureOf(uploadPicture), Pending);
    takeScreenPicture(host.get(), QStringLiteral("folder_settings_tab"));
    QVERIFY(settingstabs::saveEdits(tab));
    // The save runs on after saveEdits(), so the store, the picture and the locked field are each
    // waited for.
    QTRY_COMPARE_WITH_TIMEOUT(storedUpload(), folders.path(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(pictureOf(uploadPicture), Accepted, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!upload->isEnabled(), Patience);

    // Back to none: stored empty, and the picture says so.
    QVERIFY(settingstabs::startEditing(tab));
    // An empty upload folder is a valid setting: the save is accepted and the picture is absent,
    // not pending.
    upload->clear();
    QCOMPARE(pictureOf(uploadPicture), Pending);
    QVERIFY(settingstabs::saveEdits(tab));
    QTRY_COMPARE_WITH_TIMEOUT(storedUpload(), QString(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(pictureOf(uploadPicture), Absent, Patience);
}

// Without the folder no save path of an automated report is accepted; browsed
// for and saved, paths inside it are. The upload folder, left as it was,
// is kept although it can no longer be written.
void tst_FolderSettingsTab::theAutomatedReportFolderLetsReportsBeSaved()
{
    // Only a path; the folder is never created.
    const QString gone = folders.filePath(QStringLiteral("gone"));
    // The tab would refuse a missing folder, so it is put straight into the store, as a folder
    // that vanished after it was saved.
    settingstabs::storedSettings().write({{Key::UploadFolder, gone}});
    const auto attendance = ProgramHarness::facade<common::IAttendanceAPIService>();
    const common::CallerContext warden = screens.openSession(fixtures::Warden)->getCallerContext();
    // Asks the backend anew at each call, so the same question gives false before the folder is
    // saved and true after. The path is relative and needs the report folder to lie in.
    const auto usable = [&] {
        return ProgramHarness::resultOf(attendance->validateSavePath(QStringLiteral("monthly/[DATE].xlsx"), warden))
            .second;
    };
    QVERIFY(!usable());

    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    auto* reports = field<QLineEdit>("reportFolderEdit");
    auto* picture = field<QLabel>("reportFolderOkLabel");
    QCOMPARE(reports->text(), QString());
    QCOMPARE(pictureOf(picture), Absent);
    // The buddy ties the label to its field, so that the label's shortcut key moves the focus
    // there.
    QCOMPARE(field<QLabel>("reportFolderLabel")->buddy(), reports);
    QVERIFY(!reports->isEnabled());
    QVERIFY(settingstabs::startEditing(tab));
    QVERIFY(reports->isEnabled());
    screens.fileDialogs().answers << folders.path();
    QTest::mouseClick(field<QPushButton>("reportFolderBrowseButton"), Qt::LeftButton);
    QCOMPARE(screens.fileDialogs().asked.last().first(), QStringLiteral("Select automated report directory"));
    QCOMPARE(reports->text(), folders.path());
    QCOMPARE(pictureOf(picture), Pending);
    QVERIFY(settingstabs::saveEdits(tab));
    QTRY_COMPARE_WITH_TIMEOUT(storedReportFolder(), folders.path(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(pictureOf(picture), Accepted, Patience);
    // Saving the report folder neither refuses nor clears the untouched upload folder, though its
    // picture says that it cannot be used.
    QCOMPARE(storedUpload(), gone);
    QCOMPARE(pictureOf(field<QLabel>("uploadOkLabel")), Absent);
    QVERIFY(usable());

    QTest::mouseClick(field<QPushButton>("reportFolderOpenButton"), Qt::LeftButton);
    // Compares the whole list, so a second opening would fail too.
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(folders.path())});
}

// Typed into the field and saved: the backend refuses each with its reason,
// and nothing is stored.
void tst_FolderSettingsTab::unusableFoldersAreRefused_data()
{
    // The object name of the line edit; the test also derives the name of the status label from
    // it.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("folder"); // <dir>: a fresh folder of the test's
    QTest::addColumn<QString>("reason");
    QTest::newRow("relative with dots") << "uploadEdit"
                                        << "../x"
                                        << "The upload folder must be an absolute path.";
    QTest::newRow("relative") << "uploadEdit"
                              << "uploads"
                              << "The upload folder must be an absolute path.";
    QTest::newRow("missing") << "uploadEdit"
                             << "<dir>/missing"
                             << "The upload folder does not exist.";
    QTest::newRow("a file") << "uploadEdit"
                            << "<dir>/file"
                            << "The upload folder is not a directory.";
    // The placeholder stands for a folder the test picks at run time, as the right one depends on
    // the user it runs as.
    QTest::newRow("not writable") << "uploadEdit"
                                  << "<unwritable>"
                                  << "The upload folder cannot be written.";
    QTest::newRow("reports, relative") << "reportFolderEdit"
                                       << "reports"
                                       << "The automated report folder must be an absolute path.";
    QTest::newRow("reports, missing") << "reportFolderEdit"
                                      << "<dir>/missing"
                                      << "The automated report folder does not exist.";
    QTest::newRow("reports, not writable") << "reportFolderEdit"
                                           << "<unwritable>"
                                           << "The automated report folder cannot be written.";
}

void tst_FolderSettingsTab::unusableFoldersAreRefused()
{
    QFETCH(QString, edit);
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    // A new folder for each row, removed when the function returns.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Left empty: only its being a file and not a directory matters.
    file.close();
    // A folder without write permission still takes a file from root: a
    // read-only file system does not.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(locked + QStringLiteral("/probe"));
    // For an ordinary user the probe cannot be opened and the locked folder is used. For root it
    // opens, so "/sys" takes its place.
    const QString unwritable = probe.open(QIODevice::WriteOnly) ? QStringLiteral("/sys") : locked;
    // Root's probe was really created and must go; where it could not be opened there is nothing
    // to remove.
    probe.remove();
    // Each placeholder is replaced only where it occurs: "<dir>/file" becomes the file made above,
    // while "../x" stays as it is.
    folder.replace(QStringLiteral("<dir>"), dir.path()).replace(QStringLiteral("<unwritable>"), unwritable);

    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    QVERIFY(settingstabs::startEditing(tab));
    field<QLineEdit>(qPrintable(edit))->setText(folder);
    auto* editor = settingstabs::editorOf(tab);
    // Clicked directly, since this save must fail; the tests that expect a saved folder go through
    // saveEdits().
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
    QVERIFY2(questions.asked.last().text.contains(reason), qPrintable(questions.asked.last().text));
    // A refusal keeps the editor open, so the operator can correct the path without starting
    // again.
    QVERIFY(editor->isEditorOpen());
    // init() emptied both settings, so an empty value here means that the refused save wrote
    // nothing.
    QCOMPARE(storedUpload(), QString());
    QCOMPARE(storedReportFolder(), QString());
    // Turns the field's name into its label's: "uploadEdit" becomes "uploadOkLabel",
    // "reportFolderEdit" becomes "reportFolderOkLabel".
    const QString picture = QString(edit).replace(QStringLiteral("Edit"), QStringLiteral("OkLabel"));
    QCOMPARE(pictureOf(field<QLabel>(qPrintable(picture))), Pending);
    // Gives the write permission back before the temporary folder is removed on return.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_FolderSettingsTab::openOpensOnlyFolders()
{
    QFile file(folders.filePath(QStringLiteral("report.sh")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The path of a file, put straight into the store because a save would refuse it as no
    // directory.
    settingstabs::storedSettings().write({{Key::UploadFolder, file.fileName()}});
    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    QCOMPARE(pictureOf(field<QLabel>("uploadOkLabel")), Absent);
    QTest::mouseClick(field<QPushButton>("uploadOpenButton"), Qt::LeftButton);
    // Nothing may reach the desktop; the operator gets one message instead.
    QCOMPARE(opened.urls, QList<QUrl>());
    QCOMPARE(questions.asked.size(), 1);

    settingstabs::storedSettings().write({{Key::UploadFolder, folders.path()}});
    // The tab is opened anew so that it loads the folder just written behind its back.
    host.reset();
    tab = openTab(screens.clerk);
    QVERIFY(tab);
    QTest::mouseClick(field<QPushButton>("uploadOpenButton"), Qt::LeftButton);
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(folders.path())});
}

void tst_FolderSettingsTab::anOperatorWithReadAccessCannotChangeTheFolder()
{
    settingstabs::storedSettings().write({{Key::UploadFolder, folders.path()}});
    // Kept in the member and not in a local, so that cleanup() knows the acting operator has
    // changed.
    reader = screens.openSession(Reader);
    auto* tab = openTab(reader);
    QVERIFY(tab);
    QCOMPARE(field<QLineEdit>("uploadEdit")->text(), folders.path());
    QCOMPARE(pictureOf(field<QLabel>("uploadOkLabel")), Accepted);
    QVERIFY(!settingstabs::editorOf(tab)->isVisible());
    QVERIFY(!field<QLineEdit>("uploadEdit")->isEnabled());
    QVERIFY(!field<QPushButton>("uploadBrowseButton")->isEnabled());
    // Opening the folder changes nothing, so read access is enough for it.
    QVERIFY(field<QPushButton>("uploadOpenButton")->isEnabled());

    // The facade refuses him the change he might send anyway.
    const auto save = ProgramHarness::facade<common::ISettingsAPIService>()->saveDataForFolderSettings(
        {{Key::UploadFolder, QString()}}, reader->getCallerContext());
    bool ended = false;
    // Starts as true, so that only an answer of the task can make the check for a refusal pass.
    bool succeeded = true;
    save->onEnded(
        [&](const std::shared_ptr<qorb::common::AsyncTask>&, bool success) {
            succeeded = success;
            ended = true;
        },
        true);
    // Started after the handler is in place, so the end of the task cannot be missed.
    save->runUnmanaged();
    QTRY_VERIFY_WITH_TIMEOUT(ended, Patience);
    QVERIFY(!succeeded);
    QCOMPARE(storedUpload(), folders.path());
}

// The controller settings tab and this one edit under the same lock.
void tst_FolderSettingsTab::anotherOperatorsControllerSettingsLockKeepsItReadOnly()
{
    const common::CallerContext rival = screens.openSession(Rival)->getCallerContext();
    // The clerk's session is opened after the rival's, and the tab below is opened with it. The
    // rival's context stays in use for the locks alone.
    screens.clerk = screens.openSession(fixtures::Clerk);
    const auto locks = ProgramHarness::facade<common::IResourceLockService>();
    // The same map is used to acquire and to release, so exactly the lock taken is given back.
    const QMap<common::LockableResource, common::ResourceLockType> controllerSettings{
        {{common::LockableResource::EntityKind, db::EntityType::SettingsData, 2}, common::ResourceLockType::Write}};
    bool held = false;
    const auto acquire = locks->acquireLocks(controllerSettings, rival);
    acquire->onFinished([&held](bool granted) { held = granted; }, true);
    acquire->runUnmanaged();
    // The rival must hold the lock before the clerk asks for it; otherwise the clerk could get it
    // first and the tab would open for editing.
    QTRY_VERIFY_WITH_TIMEOUT(held, Patience);

    auto* tab = openTab(screens.clerk);
    QVERIFY(tab);
    auto* editor = settingstabs::editorOf(tab);
    // Clicked directly, because the request has to be refused here and startEditing() is used
    // where it must succeed.
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("editButton")), Qt::LeftButton);
    // The status names the login of the operator who holds the lock, so the clerk can see whom to
    // ask.
    QTRY_VERIFY_WITH_TIMEOUT(editor->getStatusText().contains(Rival), Patience);
    // The request ends refused.
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isEditRequested(), Patience);
    QVERIFY(!editor->isEditorOpen());
    QVERIFY(!field<QLineEdit>("uploadEdit")->isEnabled());
    const auto release = locks->releaseLocks(controllerSettings, rival);
    bool released = false;
    release->onEnded([&released](const std::shared_ptr<qorb::common::AsyncTask>&, bool) { released = true; }, true);
    release->runUnmanaged();
    // Waits for the release, because the callback writes to a local variable and must have run
    // before the function returns.
    QTRY_VERIFY_WITH_TIMEOUT(released, Patience);
}

// The .moc file included below covers both Q_OBJECT classes of this source file, the URL recorder
// and the test; without it their slots could not be called by name.
QTEST_MAIN(tst_FolderSettingsTab)
#include "tst_FolderSettingsTab.moc"
