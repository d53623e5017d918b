// The operators page as the operator meets it: opened from Settings >
// Operators in the real main window, its tabs and tools by privilege, the
// spreadsheet export and import through the file dialogs' seam, and the
// password-cracking bans, over the in-process backend on both databases;
// the import's findings over a settings service whose answers the test sets.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "OperatorScreens.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "settings/BruteforceBannedOperatorsDialog.h"
#include "settings/OperatorsPage.h"

#include "dialogs/ExportFormatSelectorDialog.h"
#include "text/AsyncMessageBox.h"
#include "helpers/ImportExportHelper.h"
#include "text/ModalMessageBox.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/ui/IOperatorGroupsTab.h"
#include "sarvik/common/ui/IOperatorWorktimeSettingsTab.h"
#include "sarvik/common/ui/IOperatorsTab.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/SavedPage.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using namespace operatorscreens;
using namespace ProgramHarness;
using client::ModalMessageBox;
using Codes = common::ImportExportErrorCodes;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Login of the operator with read access only, added once in initTestCase() and used by the tests
// that check what such an operator may not do.
const QString Reader = QStringLiteral("reader");
// Tests that need this operator add it only when it is not stored yet, since they share one
// backend and may run singly.
const QString Locked = QStringLiteral("clerk1");
// Has to be the password the locked operator is stored with, because the login after the lifted
// ban must succeed with it.
const QString Password = QStringLiteral("Operators-Secret-4");

// Accepts the next format selector once its OK may be pressed.
void acceptNextSelector()
{
    // The first function acts on the dialog, the second tells when it is ready. Waiting for the
    // enabled button matters because click() on a disabled one does nothing. Call this before the
    // click that opens the selector.
    inNextDialog<client::ExportFormatSelectorDialog>(
        [](client::ExportFormatSelectorDialog& selector) { boxButton(&selector, QDialogButtonBox::Ok)->click(); },
        [](client::ExportFormatSelectorDialog& selector) {
            QPushButton* ok = boxButton(&selector, QDialogButtonBox::Ok);
            return selector.isVisible() && ok && ok->isEnabled();
        });
}

// Builds findings in column 1 of consecutive rows, all with the same code: a count of 3 gives rows
// 2, 3 and 4, which the page names A2, A3 and A4.
QList<common::ImportErrorErrors> cells(Codes code, int count, int firstRow = 2)
{
    QList<common::ImportErrorErrors> errors;
    for (int i = 0; i < count; ++i) {
        common::ImportErrorErrors error;
        error.row_ = firstRow + i;
        error.column_ = 1;
        error.code_ = code;
        errors << error;
    }
    return errors;
}

// Both ends are included, so 2 to 26 gives 25 names, matching cells() with a count of 25.
QString cellNames(int from, int to)
{
    QStringList names;
    for (int row = from; row <= to; ++row)
        names << QStringLiteral("A%1").arg(row);
    return names.join(QStringLiteral(", "));
}

} // namespace

// Needed for the errors column of the import test, which passes the list through addColumn and
// QFETCH.
Q_DECLARE_METATYPE(QList<common::ImportErrorErrors>)

class tst_OperatorsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void theSubmenuOpensThePage_data();
    void theSubmenuOpensThePage();
    void exportThenImportRoundTrips();
    void importFindingsAreTold_data();
    void importFindingsAreTold();
    void bansListedAndLifted();

private:
    // The page as the page row builds it, but with the file dialogs answered
    // and, when given, the settings service.
    client::OperatorsPage* openPage(std::shared_ptr<common::ISettingsAPIService> settings = {},
                                    const QString& operatorName = fixtures::Clerk);
    // Null when no operator has this login.
    std::shared_ptr<db::Administrator> stored(const QString& login);
    // The message boxes shown since the list was last cleared, each as "title: text".
    QStringList titles() const;

    // Must stay ahead of program, which is built from it; members are constructed in this order
    // and destroyed in reverse.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Shared with the page, which asks it for a path where a file dialog would open. A test sets
    // the answers before it clicks.
    std::shared_ptr<fixtures::FileDialogAnswers> files;
    // Holds only pages built by openPage(); the page opened through the menu belongs to the main
    // window.
    std::unique_ptr<client::OperatorsPage> page;
    // Lasts for the whole run, so the tests use different file names in it.
    QTemporaryDir folder;
    fixtures::AllMessageBoxAnswers questions;
};

void tst_OperatorsPage::initTestCase()
{
    // Comes before the start, so that settings and caches go to Qt's test locations and not to
    // those of the user running the tests.
    QStandardPaths::setTestModeEnabled(true);
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{pageKey(), int(Level::ReadAccess)}});
}

void tst_OperatorsPage::cleanupTestCase()
{
    program.stop();
}

// Each test begins with no recorded messages and a new set of file answers, so an unused path from
// one test cannot serve the next.
void tst_OperatorsPage::init()
{
    questions.asked.clear();
    files = std::make_shared<fixtures::FileDialogAnswers>();
}

// The page goes before the main window it was opened beside. The registry of open dialogs is
// static, so a dialog left behind would carry over into the next test; the wait makes it fail here
// instead.
void tst_OperatorsPage::cleanup()
{
    page.reset();
    program.closeMainWindow();
    QTRY_VERIFY(client::UIFactory::openedDialogs.isEmpty());
}

// Opens a main window only when there is none. If one is already open, operatorName has no effect
// and the page runs for whoever is logged in there; close the window first to change the operator.
client::OperatorsPage* tst_OperatorsPage::openPage(std::shared_ptr<common::ISettingsAPIService> settings,
                                                   const QString& operatorName)
{
    if (!program.mainWindow() && !program.openMainWindow(operatorName))
        return nullptr;
    page.reset(new client::OperatorsPage(screens.bundle(), screens.tasks(),
                                         settings ? settings : facade<common::ISettingsAPIService>(),
                                         facade<common::IEntitySignalService>(), files, {}));
    page->show();
    page->initialize(db::SavedPage());
    // Initialization finishes in the event loop, hence the wait. On a timeout the caller gets
    // null, while the page stays in the member until cleanup().
    return QTest::qWaitFor([this] { return page->isInitialized(); }, Patience) ? page.get() : nullptr;
}

// Reads the operators from the store on every call, so that a retried check sees a change as soon
// as the backend has written it.
std::shared_ptr<db::Administrator> tst_OperatorsPage::stored(const QString& login)
{
    for (const auto& admin : screens.stored<db::Administrator>()) {
        if (admin->getUsername() == login)
            return admin;
    }
    return nullptr;
}

QStringList tst_OperatorsPage::titles() const
{
    QStringList told;
    for (const auto& request : questions.asked)
        told << request.title + QStringLiteral(": ") + request.text;
    return told;
}

void tst_OperatorsPage::theSubmenuOpensThePage_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("mayImport");
    QTest::newRow("full access") << fixtures::Clerk << true;
    QTest::newRow("read access") << Reader << false;
}

// A reader still gets the export and the list of bans; only the import is missing.
void tst_OperatorsPage::theSubmenuOpensThePage()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, mayImport);
    auto* opened = program.openLoadedPage<client::OperatorsPage>(operatorName, QStringLiteral("Settings"),
                                                                 QStringLiteral("Operators"));
    QVERIFY(opened);
    SCREEN_CHILD(QTabWidget, tabs, opened, "tabWidget");
    QStringList tabTitles;
    for (int i = 0; i < tabs->count(); ++i)
        tabTitles << tabs->tabBar()->accessibleTabName(i);
    // The inner parentheses keep the commas of the list from being taken as further macro
    // arguments.
    QCOMPARE(tabTitles, (QStringList{"Operator groups", "Operators", "Worktime"}));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(toolButton(opened, QStringLiteral("Banned operators")));
    QVERIFY(toolButton(opened, QStringLiteral("Export")));
    QCOMPARE(toolButton(opened, QStringLiteral("Import")) != nullptr, mayImport);
    // The pictures are taken once, for the operator who has all the tools.
    if (!mayImport)
        return;
    // In the order of the tabs, as the loop pairs them by index.
    const QStringList pictures{"operators-groups", "operators", "operators-worktime"};
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // Gives the newly shown tab time to paint before it is captured.
        QTest::qWait(50);
        takeScreenPicture(opened->window(), pictures.value(i));
    }
    tabs->setCurrentIndex(0);
}

void tst_OperatorsPage::exportThenImportRoundTrips()
{
    if (!stored(Locked))
        screens.addOperator(Locked, {});
    // Only who holds every group may export and import every operator.
    QVERIFY(openPage({}, fixtures::Warden));
    // Counted after the operator above was added, as both the final count and the text of the
    // question are compared with this number.
    const int operators = screens.stored<db::Administrator>().size();
    const QString path = folder.filePath(QStringLiteral("operators.xlsx"));
    // A leftover file would satisfy the size check below before the export has written anything.
    QFile::remove(path);
    files->answers = QStringList{path};
    // Both answers, the path and the selector, have to be in place before the click that asks for
    // them.
    acceptNextSelector();
    toolButton(page.get(), QStringLiteral("Export"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, Patience);

    // Someone renames an operator; the import of the document restores the name and creates nobody.
    auto renamed = stored(Locked);
    const QString fullName = renamed->getFullName();
    renamed->setFullName(QStringLiteral("Renamed meanwhile"));
    auto set = std::make_shared<common::DataSet>();
    // The tag joined with the type name marks the operator as updated. The set goes straight to
    // the store, as if someone else had saved it while the page was open.
    set->addEntities({renamed}, common::DataSet::updatedTag + renamed->getTypeName());
    screens.store().persistDataSet(set);

    // Drops what the export may have shown, so that the last check sees the import's messages
    // alone.
    questions.asked.clear();
    files->answers = QStringList{path};
    acceptNextSelector();
    toolButton(page.get(), QStringLiteral("Import"))->click();
    // The name in the store is the sign that the import is through. Asking for it anew on each try
    // is what lets the wait end.
    QTRY_COMPARE_WITH_TIMEOUT(stored(Locked)->getFullName(), fullName, Patience);
    QCOMPARE(screens.stored<db::Administrator>().size(), operators);
    // The question counts every operator in the document as updated, including those whose data
    // did not change, so the number equals the count of operators and not 1.
    QCOMPARE(titles(),
             QStringList{QStringLiteral("Import: %1 operators will be updated and 0 operators will be "
                                        "created.")
                             .arg(operators)});
}

// Each row gives what the check answers, the file's size, the one message expected and how many
// imports follow.
void tst_OperatorsPage::importFindingsAreTold_data()
{
    QTest::addColumn<QList<common::ImportErrorErrors>>("errors");
    QTest::addColumn<QString>("refusal"); // the check's failure, when it fails
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("imports");
    const auto error = [](Codes code) { return cells(code, 1); };
    const QString small = QStringLiteral("Import error: ");
    const qint64 some = 100;
    // Without findings the page asks its question and goes on, which makes this the only row with
    // an import.
    QTest::newRow("nothing to do") << QList<common::ImportErrorErrors>() << QString() << some
                                   << "Import: 0 operators will be updated and 0 operators will be created." << 1;
    QTest::newRow("105") << error(Codes::NoEndOfDocument) << QString() << some
                         << small + "Can't find the end of the document" << 0;
    QTest::newRow("106") << error(Codes::DuplicatedItem) << QString() << some
                         << small + "There are duplicated names in the Username column" << 0;
    QTest::newRow("111") << error(Codes::DuplicatedExternalId) << QString() << some
                         << small + "There are duplicated names in the external id column" << 0;
    QTest::newRow("110") << error(Codes::DuplicatedEmailAddress) << QString() << some
                         << small + "There are duplicated e-mail addresses in the e-mail column" << 0;
    QTest::newRow("104") << error(Codes::MoreThenOneCreatorColumns) << QString() << some
                         << small + "There are more than one Username columns!" << 0;
    QTest::newRow("108") << error(Codes::MandatoryColumnMissing) << QString() << some
                         << small + "The Username and Group columns are mandatory" << 0;
    // When cells are invalid and a name is duplicated, only the duplicate is told.
    QTest::newRow("101 and 106") << (cells(Codes::InvalidData, 2) + error(Codes::DuplicatedItem)) << QString() << some
                                 << small + "There are duplicated names in the Username column" << 0;
    // The longest list without an ellipsis: 25 findings, A2 to A26.
    QTest::newRow("25 cells") << cells(Codes::InvalidData, 25) << QString() << some
                              << small + "Invalid data in some cells: " + cellNames(2, 26) << 0;
    // From 26 findings on the text ends in an ellipsis after the name A27.
    QTest::newRow("26 cells") << cells(Codes::InvalidData, 26) << QString() << some
                              << small + "Invalid data in some cells: " + cellNames(2, 27) + ", ..." << 0;
    // The findings reach down to A41, but the text is the same as for 26: it stops at A27.
    QTest::newRow("40 cells") << cells(Codes::InvalidData, 40) << QString() << some
                              << small + "Invalid data in some cells: " + cellNames(2, 27) + ", ..." << 0;
    // A code without a text of its own in the rows above is told with the general "Error:" form.
    QTest::newRow("other code") << error(Codes::CreatorColumnMissing) << QString() << some
                                << small + "Error: No column to match with existing entities" << 0;
    // Here the check itself fails, so there are no findings; the service's own words follow the
    // page's sentence.
    QTest::newRow("failed check") << QList<common::ImportErrorErrors>() << "broken sheet" << some
                                  << small + "The file could not be checked.\nInvalid operation --- broken sheet" << 0;
    // The findings are empty, so the refusal can only come from the size. 11LL keeps the product
    // in the 64-bit type that the fileSize column expects.
    QTest::newRow("11 MB") << QList<common::ImportErrorErrors>() << QString() << 11LL * 1024 * 1024
                           << small + "The file is larger than 10 MB." << 0;
}

// Nothing is imported after a finding; a file above the cap is not even checked.
void tst_OperatorsPage::importFindingsAreTold()
{
    QFETCH(QList<common::ImportErrorErrors>, errors);
    QFETCH(QString, refusal);
    QFETCH(qint64, fileSize);
    QFETCH(QString, told);
    QFETCH(int, imports);
    auto service = std::make_shared<SettingsServiceDouble>(screens.tasks());
    service->findings.errors_ = errors;
    service->findings.language_ = common::Localizer::englishLong;
    service->refusal = refusal;
    // The page alone: the tabs' rows would load from the backend.
    auto rows = client::UIFactory::tabBindings;
    // The bindings are static and shared by all tests. The guard holds its own copy and puts it
    // back even when a check below leaves the function early.
    const auto restore = qScopeGuard([rows] { client::UIFactory::tabBindings = rows; });
    // Has to happen before openPage(), since the page looks up its tabs while it is being set up.
    for (const auto& tab :
         {std::type_index(typeid(common::IOperatorGroupsTab)), std::type_index(typeid(common::IOperatorsTab)),
          std::type_index(typeid(common::IOperatorWorktimeSettingsTab))})
        client::UIFactory::tabBindings.erase(tab);
    QVERIFY(openPage(service));

    const QString path = folder.filePath(QStringLiteral("findings.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Only the size matters: the findings come from the double, not from the content of the file.
    QVERIFY(file.resize(fileSize));
    file.close();
    files->answers = QStringList{path};
    acceptNextSelector();
    QToolButton* import = toolButton(page.get(), QStringLiteral("Import"));
    QVERIFY(import);
    import->click();
    // Waits for the message first, because an expected import count of 0 is already met before the
    // page has done anything.
    QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(int(service->imports), imports, Patience);
    // Compares the whole list, so a second message box would fail the test too.
    QTRY_COMPARE_WITH_TIMEOUT(titles(), QStringList{told}, Patience);
    QCOMPARE(int(service->checks), fileSize > client::OperatorsPage::MaxImportBytes ? 0 : 1);
}

// Five wrong passwords lock the operator out; the dialog lists the ban and
// lifts it, and the operator logs in again.
void tst_OperatorsPage::bansListedAndLifted()
{
    if (!stored(Locked))
        screens.addOperator(Locked, {});
    const auto auth = facade<common::IAuthenticationService>();
    // The results are dropped on purpose; each call is there to add one failed attempt.
    for (int i = 0; i < 5; ++i)
        failureOf(auth->login(Locked, QStringLiteral("wrong-%1").arg(i), std::nullopt, std::nullopt));
    // The right password is refused as well, which shows a lockout and not just another wrong
    // guess.
    QVERIFY(!failureOf(auth->login(Locked, Password, std::nullopt, std::nullopt)).isEmpty());
    QVERIFY(stored(Locked)->getLockoutEnds() > QDateTime::currentDateTimeUtc());

    QVERIFY(openPage());
    bool done = false;
    // The function must be registered before the button is clicked. It refers to local variables,
    // which is why the test waits for done before going on.
    inNextDialog<client::BruteforceBannedOperatorsDialog>([&](client::BruteforceBannedOperatorsDialog& dialog) {
        done = true;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Password protection banned operators"));
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
        QTRY_COMPARE_WITH_TIMEOUT(columnTexts(table, 1), QStringList{Locked}, Patience);
        const QModelIndex row = rowWith(table, 1, Locked);
        QAbstractButton* lift = nullptr;
        // The button in the cell may appear later than the row's text, so it is looked up again on
        // each try and kept once found.
        QTRY_VERIFY_WITH_TIMEOUT((lift = cellButton(table, row.siblingAtColumn(2))) != nullptr, Patience);
        QCOMPARE(lift->toolTip(), QStringLiteral("Lift ban"));
        takeScreenPicture(&dialog, QStringLiteral("banned-operators-dialog"));
        lift->click();
        // The row disappears after the question has been answered by the message box double,
        // without reopening the dialog.
        QTRY_COMPARE_WITH_TIMEOUT(columnTexts(table, 1), QStringList(), Patience);
        QCOMPARE(questions.asked.first().title, QStringLiteral("Lift ban on operator"));
        dialog.reject();
    });
    toolButton(page.get(), QStringLiteral("Banned operators"))->click();
    // The flag is set on entry, so this shows that the dialog came up, not that its checks passed.
    QTRY_VERIFY_WITH_TIMEOUT(done, Patience);
    // A failed QCOMPARE inside the function above returns from that function only. Without this
    // line the test would carry on after it.
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(failureOf(auth->login(Locked, Password, std::nullopt, std::nullopt)).isEmpty());
    // The clerk's page and window have to go before the reader's main window is opened.
    page.reset();
    program.closeMainWindow();

    // A reader sees the bans without the button, and the backend refuses a lift sent anyway.
    for (int i = 0; i < 5; ++i)
        failureOf(auth->login(Locked, QStringLiteral("wrong-%1").arg(i), std::nullopt, std::nullopt));
    QVERIFY(program.openMainWindow(Reader));
    // A separate login, whose context accompanies the lift request sent directly to the service
    // below.
    const auto reader = fixtures::ScreenFixture::logIn(Reader);
    auto* dialog = new client::BruteforceBannedOperatorsDialog(screens.bundle(), screens.tasks(),
                                                               facade<common::ISettingsAPIService>());
    // Nothing else owns this dialog, so it is deleted here even when a check ends the test early.
    const auto close = qScopeGuard([dialog] { delete dialog; });
    dialog->initialize();
    dialog->show();
    QVERIFY(QTest::qWaitFor([dialog] { return dialog->isInitialized(); }, Patience));
    auto* table = dialog->findChild<QTableView*>(QStringLiteral("tableView"));
    QTRY_COMPARE_WITH_TIMEOUT(columnTexts(table, 1), QStringList{Locked}, Patience);
    // The absence of a button cannot be waited for, so the dialog gets a moment in which a button
    // would have shown up.
    QTest::qWait(50);
    QAbstractButton* lift = cellButton(table, rowWith(table, 1, Locked).siblingAtColumn(2));
    // Either outcome will do: no button in the cell, or one that is hidden.
    QVERIFY(!lift || !lift->isVisible());
    const QString refused = failureOf(
        facade<common::ISettingsAPIService>()->forgiveBannedOperators({stored(Locked)->getId()}, contextOf(reader)));
    QVERIFY(!refused.isEmpty());
    // The ban outlasts the refused request. The operator therefore stays locked out when this test
    // ends, which matters to any test added after it that logs in with this name.
    QVERIFY(stored(Locked)->getLockoutEnds() > QDateTime::currentDateTimeUtc());
}

QTEST_MAIN(tst_OperatorsPage)
#include "tst_OperatorsPage.moc"
