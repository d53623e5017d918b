// The capture-folder dialog: it shows the stored folder (or the default),
// makes the folder and stores it only on OK, refuses folders it cannot use
// with the rule's message, and Cancel leaves no folder and no setting.
#include "ScreenFixture.h"

#include "MessageBoxAnswers.h"

#include "helpers/CameraHelper.h"
#include "session/IFileDialogHandler.h"
#include "dialogs/CapturePathDialog.h"

#include "sarvik/common/DatabaseHelper.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using fixtures::MessageBoxAnswers;

namespace {

// Answers the folder chooser with a set folder ("" for a cancel) and keeps
// what it was asked.
class FolderChooser : public client::core::IFileDialogHandler
{
public:
    // Only getExistingDirectory() records its call. The other overrides return an empty result and
    // leave no trace, so a dialog that used one of them for browsing would leave asked empty and
    // fail the browsing test.
    QString getSaveFileName(common::FileResult::FileType, QString) override { return {}; }
    QString getSaveFileName(common::FileResult::FileType, QWidget*, const QString&) override { return {}; }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&, QString*,
                            QFileDialog::Options) override
    {
        return {};
    }
    QString getSaveFileName(QWidget*, QString, QString) override { return {}; }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&, QString*,
                            QFileDialog::Options) override
    {
        return {};
    }
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                 QFileDialog::Options options) override
    {
        // Kept in the order caption, start folder, because the browsing test compares the whole
        // list at once.
        asked << QStringList{caption, dir};
        askedParent = parent;
        askedOptions = options;
        return answer;
    }
    QImage loadImageFromFilesystem(QWidget*, QString&) override { return {}; }

    QString answer;
    QList<QStringList> asked; // caption, start folder
    QWidget* askedParent = nullptr;
    QFileDialog::Options askedOptions;
};

// Passes the fixture's services and the given file handler to the real dialog with an empty
// argument map, so whatever the dialog shows comes from the settings and not from arguments.
class OpenedDialog : public client::CapturePathDialog
{
public:
    OpenedDialog(fixtures::ScreenFixture& screens, std::shared_ptr<client::core::IFileDialogHandler> handler)
        : CapturePathDialog(screens.bundle(), screens.tasks(), std::move(handler), {})
    {
    }
};

} // namespace

class CapturePathDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void showsTheStoredOrDefaultFolder_data();
    void showsTheStoredOrDefaultFolder();
    void okMakesTheWholeChainAndStoresIt();
    void cancelLeavesNoFolderAndNoSetting();
    void refusedFolders_data();
    void refusedFolders();
    void browsing_data();
    void browsing();

private:
    OpenedDialog* open();
    QLineEdit* lineEdit() const { return dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit")); }
    QPushButton* button(QDialogButtonBox::StandardButton which) const
    {
        return dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
    }
    void type(const QString& text);
    // Reads through its own QSettings on the same ini file. QSettings objects on one file in one
    // process see each other's changes at once, so no sync is needed. A missing key gives an
    // invalid QVariant, which the cancel test tells apart from a stored empty text.
    QVariant stored() const
    {
        return QSettings(settingsFile, QSettings::IniFormat).value(client::CameraHelper::CapturePathKey);
    }

    // Root of every path the tests use. The directory and all that is left in it go when the test
    // object is destroyed.
    QTemporaryDir home;
    QString settingsFile;
    fixtures::ScreenFixture screens;
    // Shared with the dialog, so a test can set the answer before the click and read what was
    // asked after it.
    std::shared_ptr<FolderChooser> chooser;
    // Becomes null by itself if the dialog is destroyed early, so cleanup() can delete it without
    // a double delete.
    QPointer<OpenedDialog> dialog;
};

void CapturePathDialogTest::initTestCase()
{
    screens.start();
    // The documents folder is below HOME: never the real one.
    qputenv("HOME", QFile::encodeName(home.path()));
    // With XDG_CONFIG_HOME set, Qt could read a user-dirs.dirs file outside the temporary home and
    // take the documents folder from there.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    // A failure here makes Qt Test skip all the test functions, so none of them can touch a
    // documents folder outside the temporary home.
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).startsWith(home.path()));
}

void CapturePathDialogTest::cleanupTestCase()
{
    screens.stop();
}

void CapturePathDialogTest::init()
{
    settingsFile = home.filePath(QStringLiteral("client.ini"));
    // Runs before each data row, so a setting stored by one row can't show up as the stored folder
    // of the next.
    QFile::remove(settingsFile);
    common::DatabaseHelper::settings = std::make_shared<QSettings>(settingsFile, QSettings::IniFormat);
    screens.renewServices();
    // A new chooser starts with an empty asked list, which the exact comparison in browsing()
    // depends on.
    chooser = std::make_shared<FolderChooser>();
}

void CapturePathDialogTest::cleanup()
{
    // The dialog goes first, while the shared settings object still exists. Deleting a null
    // pointer does nothing, so a test that failed before open() is fine too.
    delete dialog.data();
    common::DatabaseHelper::settings.reset();
    // Clears only the tree of the default folder. Other leftovers, such as media or notes.txt,
    // stay until home is destroyed, so a test that checks for absence needs a name that no other
    // test creates.
    QDir(home.filePath(QStringLiteral("Documents"))).removeRecursively();
}

OpenedDialog* CapturePathDialogTest::open()
{
    dialog = new OpenedDialog(screens, chooser);
    dialog->initialize();
    // Ready once loaded and its (empty) set of editing locks is granted.
    [[maybe_unused]] const bool ready =
        QTest::qWaitFor([this] { return dialog->isInitialized() && button(QDialogButtonBox::Ok)->isEnabled(); });
    // A child's isVisible() is true only when its ancestors are shown, so the checks on
    // validationErrors mean nothing on a hidden dialog.
    dialog->show();
    return dialog;
}

void CapturePathDialogTest::type(const QString& text)
{
    // keyClicks() adds to what is already in the field, so the folder shown at opening has to go
    // first. With an empty text this leaves the field empty, as the "empty" row needs.
    lineEdit()->clear();
    QTest::keyClicks(lineEdit(), text);
}

void CapturePathDialogTest::showsTheStoredOrDefaultFolder_data()
{
    QTest::addColumn<QString>("storedFolder"); // relative to HOME; empty: none stored
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing stored") << ""
                                    << "Documents/sarvik";
    QTest::newRow("stored folder") << "captures/cam"
                                   << "captures/cam";
}

void CapturePathDialogTest::showsTheStoredOrDefaultFolder()
{
    QFETCH(QString, storedFolder);
    QFETCH(QString, shown);
    if (!storedFolder.isEmpty())
        common::DatabaseHelper::settings->setValue(client::CameraHelper::CapturePathKey, home.filePath(storedFolder));
    QVERIFY(open()->isInitialized());
    QVERIFY(button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(lineEdit()->text(), home.filePath(shown));
    QVERIFY(!QFileInfo::exists(home.filePath(shown))); // made only on OK
    QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("validationErrors"))->isVisible());
}

void CapturePathDialogTest::okMakesTheWholeChainAndStoresIt()
{
    open();
    // None of the three levels exists yet, and the last one has a space in its name.
    const QString folder = home.filePath(QStringLiteral("media/cameras/north gate"));
    type(folder);
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(stored().toString(), folder);
    QCOMPARE(client::CameraHelper::getCaptureDir(false), folder);
}

void CapturePathDialogTest::cancelLeavesNoFolderAndNoSetting()
{
    open();
    // Must be read before type() overwrites the field, since it is the only record of the default
    // path here.
    const QString defaultFolder = lineEdit()->text();
    const QString typed = home.filePath(QStringLiteral("elsewhere/captures"));
    type(typed);
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    QTest::mouseClick(button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(!QFileInfo::exists(defaultFolder));
    // Checks the top of the typed path, so a chain made only in part would fail as well.
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("elsewhere"))));
    QVERIFY(!stored().isValid());
}

void CapturePathDialogTest::refusedFolders_data()
{
    QTest::addColumn<QString>("typed"); // "<file>" stands for an existing file
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "Cannot create path";
    QTest::newRow("an existing file") << "<file>"
                                      << "Not a directory";
    QTest::newRow("below a file") << "<file>/sub"
                                  << "Cannot create path";
}

void CapturePathDialogTest::refusedFolders()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QString file = home.filePath(QStringLiteral("notes.txt"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(file).open(QIODevice::WriteOnly);
    // A known earlier value shows that a refused folder doesn't overwrite the setting.
    common::DatabaseHelper::settings->setValue(client::CameraHelper::CapturePathKey, home.filePath("kept"));
    open();
    type(typed.replace(QLatin1String("<file>"), file));

    // Has to exist before the click, because the number of boxes is compared straight after it,
    // without waiting.
    MessageBoxAnswers answers(QMessageBox::Ok);
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked.first().title, QStringLiteral("Validation error"));
    auto* errors = dialog->findChild<QLabel*>(QStringLiteral("validationErrors"));
    QVERIFY(errors->isVisible());
    QCOMPARE(errors->text(), message);
    QVERIFY(dialog->isVisible());
    QCOMPARE(stored().toString(), home.filePath("kept"));
    QVERIFY(QFileInfo(file).isFile());
}

void CapturePathDialogTest::browsing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown"); // relative to HOME
    QTest::newRow("folder chosen") << home.filePath("picked") << "picked";
    QTest::newRow("chooser cancelled") << ""
                                       << "start";
}

void CapturePathDialogTest::browsing()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    common::DatabaseHelper::settings->setValue(client::CameraHelper::CapturePathKey, home.filePath("start"));
    // Set before the click, which is when the dialog asks. An empty answer stands for a cancel and
    // must leave "start" in the field.
    chooser->answer = answer;
    open();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("browseButton")), Qt::LeftButton);
    // Comparing the full list also proves that one click asks exactly once.
    QCOMPARE(chooser->asked, (QList<QStringList>{{"Select capture directory", home.filePath("start")}}));
    QCOMPARE(chooser->askedParent, static_cast<QWidget*>(dialog.data()));
    QCOMPARE(chooser->askedOptions, QFileDialog::Options(QFileDialog::ShowDirsOnly));
    QCOMPARE(lineEdit()->text(), home.filePath(shown));
}

QTEST_MAIN(CapturePathDialogTest)
#include "tst_CapturePathDialog.moc"
