// The report dialog the program binds for IReportDialog, in the clerk's
// session of the real main window over the in-process backend: the event
// list's report export of a plug-in's report type written to a file, the
// saved reports created, renamed, pinned and deleted as the store and the
// stored dashboard hold them, another's shared report read only, a second
// workstation seeing a saved report, and the faults of providers and of a
// save that leaves a new report without its stored id.
#include "NextDialog.h"
#include "OtherWorkstation.h"
#include "ReportDialogFixture.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "ForwardingAttendance.h"

#include "MessageBoxAnswers.h"

#include "attendance/WorktimeReportDialog.h"
#include "monitor/EventListPageVexa.h"
#include "injection/InjectorHelper.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "reports/MultipleUsersSummaryReportProvider.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IClientHookRegistry.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "session/TaskEntry.h"
#include "qorb/common/AsyncTaskService.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/common/ui/IReportDialog.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/PageShortcuts.h"
#include "sarvik/db/PageShortcuts_Items.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QScopeGuard>
#include <QtTest>

#include <stdexcept>

using namespace sarvik;
using namespace reportdialog;
using client::WorktimeReportDialog;

namespace {

// Ids by which listTool() finds buttons on the saved reports' toolbar. They must equal the ids the
// dialog gives its buttons, or clickTool() finds nothing.
constexpr int NewButton = 0;
constexpr int DeleteButton = 7;
constexpr int RevertButton = 57;

// A plug-in type whose parameters or export fail, by what the test sets.
class FailingProvider : public client::MultipleUsersSummaryReportProvider
{
public:
    using MultipleUsersSummaryReportProvider::MultipleUsersSummaryReportProvider;
    // Both overrides set this type apart from its base: the number identifies the type, and the
    // name is the text by which providerFailuresBecomeMessages() finds it in the combo box.
    common::ReportTypes reportType() const override { return common::ReportTypes(1000); }
    QString name() const override { return QStringLiteral("Failing"); }
    void buildReportParams(common::WorktimeReportParams& params) override
    {
        // Chooses between the two faults. With failParams set, building the parameters throws
        // before the base fills anything. Without it the parameters are built normally, and the
        // export task below throws instead.
        if (failParams)
            throw std::runtime_error("the parameters failed");
        MultipleUsersSummaryReportProvider::buildReportParams(params);
    }
    ExportTask getExportTask(const common::WorktimeReportParams&, const common::ExportFormats&,
                             std::shared_ptr<client::core::IAuthContext>) override
    {
        // Thrown from the call itself, before there is a task, so the caller has to catch it here
        // and not in an error handler of the task.
        throw std::runtime_error("the export failed");
    }
    // Static because the tests never hold the provider, which is offered to the dialog by type.
    // They steer it through these flags, which outlive a dialog and so must be put back
    // afterwards.
    static inline bool failParams = false;
    static inline bool offered = false;
};

// The editor of one saved report, as a plug-in binds one.
class EditorDialog : public client::ReportDialog
{
public:
    // Takes the argument list that openBuilt() passes. The parameter map is accepted for that
    // reason and dropped; the base gets an empty map and the editor mode instead.
    EditorDialog(std::shared_ptr<client::core::SessionServiceBundle> bundle,
                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                 std::shared_ptr<common::IAttendanceAPIService> attendance,
                 std::shared_ptr<client::core::ITaskRegistry> tasks,
                 std::shared_ptr<client::core::IFileDialogHandler> files, const QMap<QString, QVariant>&)
        : ReportDialog(std::move(bundle), std::move(taskService), std::move(attendance), std::move(tasks),
                       std::move(files), common::IReportDialog::SavedReportEditor, {})
    {
    }
};

// Saves finish, but the stored ids of new reports never come.
class IdlessAttendance : public fixtures::ForwardingAttendance
{
public:
    using ForwardingAttendance::ForwardingAttendance;
    // The forwarded save works on a clone, so whatever ids it writes back land on the copy. The
    // dialog's own entities keep their temporary ids although the report reaches the store.
    std::shared_ptr<Fn> persistSavedReports(DataSetPtr changes, Context context) override
    {
        return ForwardingAttendance::persistSavedReports(changes->clone(), context);
    }
};

// What the operator of the context loads on the other workstation.
std::shared_ptr<common::DataSet> loadOn(OtherWorkstation& other, const common::CallerContext& context)
{
    // Filled by the handler through a reference, so run() has to finish the task before this
    // function returns. The handler is attached before run(), so that the result is not missed.
    QPair<std::shared_ptr<common::DataSet>, QList<int>> loaded;
    const auto task = other.runtime().get<common::IAttendanceAPIService>()->loadSavedReports(context, {});
    task->onFinished([&](QPair<std::shared_ptr<common::DataSet>, QList<int>> result) { loaded = result; }, false);
    OtherWorkstation::run(task);
    // A missing result becomes an empty set, which lets the callers chain getEntitiesOfType()
    // without testing for null.
    return loaded.first ? loaded.first : std::make_shared<common::DataSet>();
}

// Finds the selector of report subjects by what it holds, since the dialog may have several: the
// first one not hidden within the dialog whose model has a row for Ann. Null when none matches
// yet, which is what tick() waits on.
client::core::CheckableEntityModel* subjects(QWidget& dialog)
{
    for (auto* selector : dialog.findChildren<client::core::EntitySelector*>()) {
        if (selector->isVisibleTo(&dialog) && selector->model()
            && fixtures::findRow(selector->model(), QStringLiteral("Ann")).isValid())
            return selector->model();
    }
    return nullptr;
}

// Checks one row of the subject selector. A failed check in this and the other void helpers leaves
// the helper, not the test that called it; the failure is recorded and the test goes on.
void tick(QWidget& dialog, const QString& row)
{
    // A type's new parameters show once the dialog has had its turn.
    QTRY_VERIFY_WITH_TIMEOUT(subjects(dialog), Patience);
    // Fetched afresh after the wait, which only told that a selector was there.
    auto* model = subjects(dialog);
    QVERIFY(model);
    const QModelIndex index = fixtures::findRow(model, row);
    QVERIFY2(index.isValid(), qPrintable(row));
    // The row is ticked through the model, with the role an item view uses for a check box. A
    // refused change returns false and fails the check.
    QVERIFY(model->setData(index, Qt::Checked, Qt::CheckStateRole));
}

// The radio button is clicked before the dates are set, so that they are entered with the specific
// period already chosen.
void choosePeriod(QWidget& dialog, const QDate& first, const QDate& last)
{
    auto* specific = dialog.findChild<QRadioButton*>(QStringLiteral("specificRadioButton"));
    QVERIFY(specific);
    QTest::mouseClick(specific, Qt::LeftButton);
    dialog.findChild<QDateEdit*>(QStringLiteral("startDate"))->setDate(first);
    dialog.findChild<QDateEdit*>(QStringLiteral("endDate"))->setDate(last);
}

// Found by object name, so renaming the widget in the dialog's form breaks this lookup at run time
// and not at compile time.
QListView* savedList(QWidget& dialog)
{
    return dialog.findChild<QListView*>(QStringLiteral("savedReportsListView"));
}

// Null when the dialog has no such toolbar, so callers that need the button check it first.
QToolButton* listTool(QWidget& dialog, int id)
{
    auto* bar = fixtures::toolBarIn(&dialog, QStringLiteral("savedReportsToolbarFrame"));
    return bar ? bar->getToolButton(id) : nullptr;
}

void clickTool(QWidget& dialog, int id)
{
    QToolButton* button = listTool(dialog, id);
    QVERIFY(button);
    // A mouse click on a disabled button does nothing, and the test would go on as if it had
    // worked. The tool tip is the failure message because it tells why the button is disabled.
    QVERIFY2(button->isEnabled(), qPrintable(button->toolTip()));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Selects by a click on the view, as a user does, so the dialog gets its usual selection change
// and fills the form from the report.
void selectRow(QWidget& dialog, const QString& name)
{
    QListView* view = savedList(dialog);
    const QModelIndex row = fixtures::findRow(view->model(), name);
    QVERIFY2(row.isValid(), qPrintable(name));
    fixtures::clickRow(view, row);
}

// The row's "pin" or "unpin" button once the list shows it; null when it does not.
QPushButton* shownRowButton(QWidget& dialog, const QString& name, const QString& type)
{
    QListView* view = savedList(dialog);
    const QModelIndex row = fixtures::findRow(view->model(), name);
    // An unknown name is answered at once; the wait below is for the buttons of a row that exists.
    if (!row.isValid())
        return nullptr;
    // The buttons live in a widget laid over the row. Scrolling brings the row into view, and the
    // wait then lets the list process events until that widget is there.
    view->scrollTo(row);
    QPushButton* found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            QWidget* editor = view->indexWidget(row);
            for (auto* button : editor ? editor->findChildren<QPushButton*>() : QList<QPushButton*>()) {
                // The row's buttons are told apart by their "type" property. isHidden() looks at
                // the button's own state and not at its parents', so a button that the row has put
                // away does not count.
                if (button->property("type").toString() == type && !button->isHidden())
                    found = button;
            }
            return found != nullptr;
        },
        Patience);
    return shown ? found : nullptr;
}

// The click changes the pin in the dialog alone; the stored dashboard follows when the dialog is
// saved.
void clickRowButton(QWidget& dialog, const QString& name, const QString& type)
{
    QPushButton* found = shownRowButton(dialog, name, type);
    QVERIFY2(found, qPrintable(name + QLatin1Char(' ') + type));
    QTest::mouseClick(found, Qt::LeftButton);
}

// Types the name key by key, so the line edit reports it as a user's edit, which setText() would
// not do. The old text goes first, as typing would otherwise add to it. An empty name types
// nothing and leaves the field empty.
void rename(QWidget& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    QVERIFY(edit && edit->isVisibleTo(&dialog));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, name);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and for data-driven ones around
// each row, so every row starts from a fresh begin(). start() and stop() bracket the whole run.
// The slots run in the order in which they are declared.
class tst_ReportDialog : public QObject, public ReportDialogFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { stop(); }
    void init() { begin(); }
    void cleanup() { end(); }
    // Has to stay ahead of the report export test: that one registers a type of events with the
    // hook registry, while this one requires that there is none.
    void anEventsOnlyDialogWithoutEventTypesFailsItsLoad();
    void theEventListsReportExportWritesTheChosenFile();
    void aSavedReportIsCreatedPinnedRenamedReopenedAndDeleted();
    void anothersSharedReportIsReadOnlyAndRefusedByTheBackend();
    void aSecondWorkstationSeesASavedReport();
    void providerFailuresBecomeMessages_data();
    void providerFailuresBecomeMessages();
    void aNewReportWithoutItsStoredIdIsNotPinned();
    void duplicateNamesAreRefusedOnSave();
    void aFormatToggledWithoutASelectedReportChangesNoReport();
    void theEditorOfOneReportChecksItsNameAndPinsIt();
    // After other workstations came and went: their runtimes' shutdown
    // leaves this one's operators their departments and users.
    void sharingWithOperatorsWhoReadLessAsks_data();
    void sharingWithOperatorsWhoReadLessAsks();

private:
    std::shared_ptr<db::SavedFilter> storedReport(const QString& name);
    // The operator's stored shortcuts: key -> the linked id of the saved page.
    QMap<QString, int> storedShortcuts(const QString& operatorName);
    int storeSharedReport(const QString& name);
    // Built as the factory builds one, with the session's services; shown.
    template <typename Dialog>
    Dialog* openBuilt(std::shared_ptr<common::IAttendanceAPIService> attendance);

    // Removes itself with the test object, and the exported files with it.
    QTemporaryDir folder;
};

void tst_ReportDialog::initTestCase()
{
    // The flag is read when the hook runs for a dialog, not when it is set up here. A test
    // therefore sets it before it opens its dialog, and other dialogs do not get the failing type.
    start([](common::IReportDialog* dialog) {
        if (FailingProvider::offered)
            offer<FailingProvider>(dialog);
    });
}

// Reads the backend's store and not the dialog, so it shows what was really saved. The first
// report of that name is returned, or null when there is none.
std::shared_ptr<db::SavedFilter> tst_ReportDialog::storedReport(const QString& name)
{
    for (const auto& report : screens.stored<db::SavedFilter>()) {
        if (report->getName() == name)
            return report;
    }
    return nullptr;
}

QMap<QString, int> tst_ReportDialog::storedShortcuts(const QString& operatorName)
{
    const int id = adminId(operatorName);
    // The way goes from the operator's id over the relation to the ids of his dashboard settings.
    // The loop below then skips settings of other operators and settings that have no shortcuts.
    const QList<int> ids =
        screens.storedRelated(db::HandleType::DashboardSettingsAdminRelation_DashboardSettingsHandle, {id}).value(id);
    QMap<QString, int> shortcuts;
    for (const auto& settings : screens.stored<db::DashboardSettings>()) {
        if (!ids.contains(settings->getId()) || !settings->getShortcuts())
            continue;
        for (const auto& item : settings->getShortcuts()->getItems().toList()) {
            const auto page = item.getPage();
            // Page, page data and saved filter may each be missing. An empty holder stands in for
            // the missing step and tests false, so the next step is skipped too.
            const auto data = page ? page->getPageData() : db::ComplexTypeObserverHolder<db::SavedComponent>();
            const auto saved =
                data ? data->getSavedFilter() : db::ComplexTypeObserverHolder<db::SavedComponent_SavedFilter>();
            // A shortcut without a linked id is entered as 0. A caller that has to tell this from
            // a missing key passes another default to value(), as the editor test does with -1.
            shortcuts.insert(item.getKey().value_or(QString()), saved ? saved->getLinkedId().value_or(0) : 0);
        }
    }
    return shortcuts;
}

// The warden's report shared with everybody, as his dialog stores it.
int tst_ReportDialog::storeSharedReport(const QString& name)
{
    // Writes directly to the store, so no dialog and no access check is involved. The same report
    // object goes through persist() and the link, and its id is read last, when it is the stored
    // one.
    backend::StoreEntityService& store = screens.store();
    auto report = std::static_pointer_cast<db::SavedFilter>(store.create(db::EntityType::SavedFilter));
    report->setName(name);
    report->setFilterType(db::SavedFilterFilterType(56));
    db::SavedFilterFilter filter(0);
    filter.initReportGeneral()->setIsBatchExport(true);
    report->setFilter(filter);
    store.persist(db::EntityType::SavedFilter, report);
    for (const auto& admin : screens.stored<db::Administrator>()) {
        // The relation to the warden is what makes this another's report for the other operators.
        if (admin->getUsername() == fixtures::Warden)
            store.linkRelation(db::SavedFilterAdminRelation::AdminHandle, report, admin,
                               std::make_shared<db::SavedFilterAdminRelation>());
    }
    return report->getId();
}

// No plug-in registered a type of events: the load fails and the dialog
// goes, nothing is thrown at the opener.
void tst_ReportDialog::anEventsOnlyDialogWithoutEventTypesFailsItsLoad()
{
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    // The failed load is told in a box of its own, which would stay over the next test's windows.
    fixtures::AsyncMessageBoxAnswers told;
    // The precondition of the test: with a type registered, the dialog would have something to
    // offer and the load would not fail.
    QVERIFY(client::InjectorHelper::getInstance()
                ->get<client::core::IClientHookRegistry>()
                ->getEventsOnlyFilterTypes()
                .isEmpty());
    bool shown = false;
    // Prepared before the opening. If the dialog ever became ready, the flag would be set and the
    // check below would fail.
    inNextDialog<WorktimeReportDialog>([&](WorktimeReportDialog&) { shown = true; }, ready);
    client::UIFactory::openDialog<common::IReportDialog>(
        program.mainWindow()->widget(), {QMap<QString, QVariant>{{QStringLiteral("EventsOnlyExport"), true}}},
        [](common::IReportDialog* dialog) { dialog->dialog()->exec(); });
    QTRY_VERIFY_WITH_TIMEOUT(told.titles().contains(QStringLiteral("Error during loading data")), Patience);
    // The factory has to forget the failed dialog as well, and not just hide it.
    QTRY_VERIFY_WITH_TIMEOUT(!client::UIFactory::openedDialogs.contains(typeid(common::IReportDialog)), Patience);
    QVERIFY(!shown);
    // A dialog object may still exist while it waits for its deletion; only a visible one counts
    // as left over.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<WorktimeReportDialog*>(top) || !top->isVisible());
}

void tst_ReportDialog::theEventListsReportExportWritesTheChosenFile()
{
    const auto hooks = client::InjectorHelper::getInstance()->get<client::core::IClientHookRegistry>();
    // Registered before the page and its dialog open, so that the dialog finds the type. Nothing
    // is added when the registry already has one.
    if (hooks->getEventsOnlyFilterTypes().isEmpty())
        hooks->addEventsOnlyFilterType(db::SavedFilterFilterType(56));
    auto* page = program.openLoadedPage<client::EventListPageVexa>(fixtures::Clerk, QStringLiteral("Monitor"),
                                                                   QStringLiteral("Event list"));
    QVERIFY(page);
    QToolButton* reportExport = fixtures::pageButton(page, QStringLiteral("report export"));
    QVERIFY(reportExport);
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    const QString path = folder.filePath(QStringLiteral("summary.xlsx"));
    bool ran = false;
    // Set up before the click that opens the dialog. A failed check inside the lambda leaves the
    // lambda only, so "ran" is what tells the test that the steps got to their end.
    inNextDialog<WorktimeReportDialog>(
        [&](WorktimeReportDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Report Export"));
            // Only the plug-in's type: no built-in one is for events only.
            QCOMPARE(typeNames(dialog).size(), 1);
            tick(dialog, QStringLiteral("Ann"));
            choosePeriod(dialog, Monday, Monday.addDays(6));
            // The answer has to be ready before the click, because the export asks for the file
            // while the click is being handled.
            answerFileDialog(path);
            clickButton(dialog, "exportButton");
            // The export runs in the task registry; the dialog stays open.
            QTRY_VERIFY_WITH_TIMEOUT(!answers.asked.isEmpty(), Patience);
            QVERIFY(dialog.isVisible());
            ran = true;
            dialog.reject();
        },
        ready);
    QTest::mouseClick(reportExport, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ran, Patience);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive, and those begin with these two letters.
    QVERIFY(file.read(2) == "PK"); // a workbook

    // The registry shows the finished export with its actions; once the
    // session ends nothing keeps the entry, nor what its task's handlers hold.
    std::weak_ptr<client::core::TaskEntry> entry;
    // The entry is kept as a weak pointer, so the test itself does not hold it alive. It is found
    // by a name made of the prefix and the file name of the chosen path.
    for (const auto& task : client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>()->getTasks()) {
        if (task->getTaskName() == QStringLiteral("Export: summary.xlsx"))
            entry = task;
    }
    // The pointers from lock() are temporaries that end with their statement. One kept in a
    // variable would keep the entry alive and make the last check fail.
    QVERIFY(entry.lock() && entry.lock()->isSuccessful());
    QCOMPARE(entry.lock()->getActions().size(), 2);
    program.closeMainWindow();
    QVERIFY(entry.expired());
}

void tst_ReportDialog::aSavedReportIsCreatedPinnedRenamedReopenedAndDeleted()
{
    fixtures::MessageBoxAnswers answers(QMessageBox::Yes);
    // Created, renamed and pinned: stored with its pin only on Save.
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        // Without the events-only parameter the dialog offers the seven built-in types, against
        // the single one in the report export test.
        QCOMPARE(typeNames(dialog).size(), 7);
        clickTool(dialog, NewButton);
        // Restricted to a department, his reports are his own.
        QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("privateCheckBox"))->isChecked());
        rename(dialog, QStringLiteral("Monthly sales"));
        tick(dialog, QStringLiteral("Ann"));
        // The subjects he may choose: Sales' users, not Stores'.
        QVERIFY(fixtures::findRow(subjects(dialog), QStringLiteral("Bob")).isValid());
        QVERIFY(!fixtures::findRow(subjects(dialog), QStringLiteral("Cid")).isValid());
        clickRowButton(dialog, QStringLiteral("Monthly sales"), QStringLiteral("pin"));
        QVERIFY(!storedReport(QStringLiteral("Monthly sales")));
        takeScreenPicture(&dialog, QStringLiteral("report-dialog"));
        clickButton(dialog, "saveButton");
    }));
    const auto stored = storedReport(QStringLiteral("Monthly sales"));
    QVERIFY(stored);
    // A shortcut's key is made of the filter type's number and the report's name. With a filter
    // type of 56 it would read "Filter-56-Monthly sales".
    const QString pinKey = QStringLiteral("Filter-%1-Monthly sales").arg(int(stored->getFilterType()));
    // The report is in the store when the dialog has closed, but the dashboard may be written
    // later, hence the wait. The link must be the stored id and not the temporary one the report
    // had when it was pinned.
    QTRY_COMPARE_WITH_TIMEOUT(storedShortcuts(fixtures::Clerk).value(pinKey), stored->getId(), Patience);

    // Reopened by its id, as the dashboard's shortcut names it; renamed:
    // the pin follows the name.
    QVERIFY(runDialog({{QStringLiteral("idParam"), stored->getId()}}, [&](WorktimeReportDialog& dialog) {
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(), QStringLiteral("Monthly sales"));
        // Opening a report by its id must not count as a change by itself; the rename below is
        // what enables the revert.
        QVERIFY(!listTool(dialog, RevertButton)->isEnabled());
        rename(dialog, QStringLiteral("Sales by month"));
        QVERIFY(listTool(dialog, RevertButton)->isEnabled());
        clickButton(dialog, "saveButton");
    }));
    QVERIFY(storedReport(QStringLiteral("Sales by month")));
    // The id and the filter type come from the object read before the rename, as neither changes
    // with the name. A key that is not there yet gives 0, which differs from the stored id, so the
    // wait goes on.
    const QString renamedKey = QStringLiteral("Filter-%1-Sales by month").arg(int(stored->getFilterType()));
    QTRY_COMPARE_WITH_TIMEOUT(storedShortcuts(fixtures::Clerk).value(renamedKey), stored->getId(), Patience);
    // Checked once the new key has arrived: the pin has moved, and there are not two of them.
    QVERIFY(!storedShortcuts(fixtures::Clerk).contains(pinKey));

    // Unpinned, then reverted: pinned again, with nothing left to revert, and so stored.
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        selectRow(dialog, QStringLiteral("Sales by month"));
        // Finding an "unpin" button here also shows that the dialog has read the pin back from the
        // stored dashboard.
        clickRowButton(dialog, QStringLiteral("Sales by month"), QStringLiteral("unpin"));
        clickTool(dialog, RevertButton);
        QVERIFY(shownRowButton(dialog, QStringLiteral("Sales by month"), QStringLiteral("unpin")));
        QVERIFY(!listTool(dialog, RevertButton)->isEnabled());
        clickButton(dialog, "saveButton");
    }));
    QTRY_COMPARE_WITH_TIMEOUT(storedShortcuts(fixtures::Clerk).value(renamedKey), stored->getId(), Patience);

    // A change reverted is not stored; deleting asks, then the report and its pin go.
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        selectRow(dialog, QStringLiteral("Sales by month"));
        rename(dialog, QStringLiteral("Scratch"));
        clickTool(dialog, RevertButton);
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(), QStringLiteral("Sales by month"));
        // The question this raises is answered with Yes by the answers object at the top of the
        // test.
        clickTool(dialog, DeleteButton);
        QCOMPARE(answers.asked.last().title, QStringLiteral("Delete saved report"));
        // The row above, the unsaved one, is selected.
        QCOMPARE(savedList(dialog)->selectionModel()->selectedRows().value(0).row(), 0);
        clickButton(dialog, "saveButton");
    }));
    QVERIFY(screens.stored<db::SavedFilter>().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!storedShortcuts(fixtures::Clerk).contains(renamedKey), Patience);
}

void tst_ReportDialog::anothersSharedReportIsReadOnlyAndRefusedByTheBackend()
{
    // Stored before the reader's window opens, so that his session finds the report when it loads.
    storeSharedReport(QStringLiteral("Everybody's"));
    program.closeMainWindow();
    QVERIFY(program.openMainWindow(QStringLiteral("reader")));
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        selectRow(dialog, QStringLiteral("Everybody's"));
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("saveWidgetWrapper"))->isVisibleTo(&dialog));
        QToolButton* remove = listTool(dialog, DeleteButton);
        QVERIFY(!remove->isEnabled());
        QCOMPARE(remove->toolTip(), QStringLiteral("No full access to the selected report"));
        // A new one of his own is private.
        clickTool(dialog, NewButton);
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("privateCheckBox"))->isEnabled());
        dialog.reject();
    }));
    // Asked directly, the backend refuses him a change of the shared report.
    OtherWorkstation other(screens);
    const auto reader = other.logIn(QStringLiteral("reader"));
    // value(0) gives null on an empty list, so a load that brings nothing is caught by the next
    // check and not by a crash.
    const auto report = loadOn(other, reader)->getEntitiesOfType<db::SavedFilter>().value(0);
    QVERIFY(report);
    report->setName(QStringLiteral("Mine now"));
    auto changes = std::make_shared<common::DataSet>();
    // The tag before the type name tells the backend that these entities are changes of stored
    // ones, not new ones.
    changes->addEntities(common::DataSet::EntitySet{report}, common::DataSet::updatedTag + db::SavedFilter::typeName);
    // Both the call and the running of its task are inside the try block, so a refusal counts
    // whichever of them throws it.
    bool refused = false;
    try {
        OtherWorkstation::run(
            other.runtime().get<common::IAttendanceAPIService>()->persistSavedReports(changes, reader));
    } catch (const std::exception&) {
        refused = true;
    }
    QVERIFY(refused);
    // The old name is still stored, so the change was refused before anything was written.
    QVERIFY(storedReport(QStringLiteral("Everybody's")));
}

void tst_ReportDialog::aSecondWorkstationSeesASavedReport()
{
    // The warden shares it (with full access a new report is not private) ...
    program.closeMainWindow();
    // The session is changed from the clerk to the warden, whose full access is what enables the
    // private check box below.
    QVERIFY(program.openMainWindow(fixtures::Warden));
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        clickTool(dialog, NewButton);
        QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("privateCheckBox"))->isEnabled());
        rename(dialog, QStringLiteral("Shared weekly"));
        clickButton(dialog, "saveButton");
    }));
    // ... and the clerk sees it on his own workstation.
    OtherWorkstation other(screens);
    QStringList names;
    for (const auto& report : loadOn(other, other.logIn(fixtures::Clerk))->getEntitiesOfType<db::SavedFilter>())
        names << report->getName();
    // The whole list is compared, so a further report visible to the clerk would fail the test as
    // well.
    QCOMPARE(names, QStringList{QStringLiteral("Shared weekly")});
}

void tst_ReportDialog::providerFailuresBecomeMessages_data()
{
    // The flag selects the provider's fault, and the message is the text thrown there. For
    // "parameters" the flag is true and buildReportParams() throws; for "export task" it is false,
    // the parameters pass and getExportTask() throws.
    QTest::addColumn<bool>("failParams");
    QTest::addColumn<QString>("message");
    QTest::newRow("parameters") << true << "the parameters failed";
    QTest::newRow("export task") << false << "the export failed";
}

void tst_ReportDialog::providerFailuresBecomeMessages()
{
    QFETCH(bool, failParams);
    QFETCH(QString, message);
    FailingProvider::failParams = failParams;
    const QString path = folder.filePath(QStringLiteral("failing.xlsx"));
    // Set before the dialog is opened, because the hook from initTestCase() decides at that moment
    // whether to offer the failing type.
    FailingProvider::offered = true;
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        const int index = reportTypes(dialog)->findText(QStringLiteral("Failing"));
        QVERIFY(index >= 0);
        reportTypes(dialog)->setCurrentIndex(index);
        answerFileDialog(path);
        clickButton(dialog, "exportButton");
        // The exception's text is shown in the form and the dialog stays open, so the user can
        // change the input and try again.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text(), message);
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }));
    QVERIFY(!QFile::exists(path));
    // The flags are static and would otherwise reach the dialogs of the following tests.
    FailingProvider::failParams = false;
    FailingProvider::offered = false;
}

void tst_ReportDialog::aNewReportWithoutItsStoredIdIsNotPinned()
{
    // The session's own service, which the wrapper forwards to. The save therefore really reaches
    // the store, and just the way back to the dialog is cut.
    const auto real =
        client::InjectorHelper::getInstance()->get<common::IAttendanceAPIService, common::svctag::ServiceProxy>();
    auto* dialog = openBuilt<WorktimeReportDialog>(std::make_shared<IdlessAttendance>(real));
    QVERIFY(dialog);
    // The dialog deletes itself on closing. The guarded pointer turns null then, which makes it
    // possible to ask whether the dialog is still there.
    QPointer<WorktimeReportDialog> alive(dialog);
    clickTool(*dialog, NewButton);
    rename(*dialog, QStringLiteral("Never pinned"));
    clickRowButton(*dialog, QStringLiteral("Never pinned"), QStringLiteral("pin"));
    clickButton(*dialog, "saveButton");
    QTRY_VERIFY_WITH_TIMEOUT(storedReport(QStringLiteral("Never pinned")), Patience);
    // Hidden is accepted as well as deleted, since the deletion may come later than the closing.
    QTRY_VERIFY_WITH_TIMEOUT(!alive || !alive->isVisible(), Patience);
    // Saved, but no shortcut links the temporary id.
    const QStringList keys = storedShortcuts(fixtures::Clerk).keys();
    // Searched by the name alone, because the full key also holds the number of the filter type.
    QVERIFY2(keys.filter(QStringLiteral("Never pinned")).isEmpty(), qPrintable(keys.join(", ")));
    if (alive)
        alive->deleteLater();
}

// Passes the session's services by hand, so that a test can put its own attendance service in
// place of the usual one. Returns null when loading does not finish in time. The dialog belongs to
// itself and is deleted on closing, so callers watch it through a QPointer.
template <typename Dialog>
Dialog* tst_ReportDialog::openBuilt(std::shared_ptr<common::IAttendanceAPIService> attendance)
{
    const auto injector = client::InjectorHelper::getInstance();
    auto* dialog =
        new Dialog(injector->get<client::core::SessionServiceBundle>(), injector->get<qorb::common::AsyncTaskService>(),
                   std::move(attendance), injector->get<client::core::ITaskRegistry>(),
                   injector->get<client::core::IFileDialogHandler>(), {});
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The load starts before the dialog is shown and is waited for, so the tests find a filled
    // form.
    dialog->initialize();
    if (!QTest::qWaitFor([dialog] { return dialog->isInitialized(); }, Patience))
        return nullptr;
    dialog->show();
    return dialog;
}

// A typed name is shown as typed, never read as markup.
void tst_ReportDialog::duplicateNamesAreRefusedOnSave()
{
    // Holds a tag and an ampersand, the characters that a message box with rich text would swallow
    // or change.
    const QString typed = QStringLiteral("<b>Q&A</b>");
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        clickTool(dialog, NewButton);
        rename(dialog, typed);
        clickTool(dialog, NewButton);
        rename(dialog, typed);
        clickButton(dialog, "saveButton");
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(answers.asked.first().title, QStringLiteral("Invalid report name"));
        // The raw text has the typed name escaped, while the line break before it is the message's
        // own markup.
        QCOMPARE(answers.asked.first().text,
                 QStringLiteral("This report name is already in use:<br>&lt;b&gt;Q&amp;A&lt;/b&gt;"));
        // Rendered, the message ends with exactly what was typed.
        QVERIFY(fixtures::MessageBoxAnswers::shown(answers.asked.first()).endsWith(typed));
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }));
    // The first of the two reports is not stored either: the save is refused as a whole.
    QVERIFY(screens.stored<db::SavedFilter>().isEmpty());
}

void tst_ReportDialog::aFormatToggledWithoutASelectedReportChangesNoReport()
{
    // "Kept" is saved with the format box untouched, so it holds the value that a new report
    // starts with. The second dialog compares against that value.
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        clickTool(dialog, NewButton);
        rename(dialog, QStringLiteral("Kept"));
        clickButton(dialog, "saveButton");
    }));
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        QCOMPARE(reportTypes(dialog)->currentText(), QStringLiteral("Attendance"));
        QCheckBox* singlePage = nullptr;
        for (auto* box : dialog.findChildren<QCheckBox*>()) {
            if (box->text() == QStringLiteral("Is single page"))
                singlePage = box;
        }
        QVERIFY(singlePage);
        // The unsaved row is selected: the toggle is the form's only.
        QCOMPARE(savedList(dialog)->selectionModel()->selectedRows().value(0).row(), 0);
        const bool before = singlePage->isChecked();
        // Differs now from what "Kept" holds. If the box was clear before, it is ticked here, and
        // selecting "Kept" must clear it again.
        singlePage->setChecked(!before);
        selectRow(dialog, QStringLiteral("Kept"));
        QCOMPARE(singlePage->isChecked(), before);
        // The toggle must not have been written into the report that was selected after it.
        QVERIFY(!listTool(dialog, RevertButton)->isEnabled());
        QCOMPARE(listTool(dialog, RevertButton)->toolTip(), QStringLiteral("The selected report has no changes"));
        dialog.reject();
    }));
}

void tst_ReportDialog::theEditorOfOneReportChecksItsNameAndPinsIt()
{
    auto* dialog = openBuilt<EditorDialog>(
        client::InjectorHelper::getInstance()->get<common::IAttendanceAPIService, common::svctag::ServiceProxy>());
    QVERIFY(dialog);
    QPointer<EditorDialog> alive(dialog);
    // One report, made on opening; no list, no export; the day-off summary
    // gives way to five more types.
    QVERIFY(!savedList(*dialog)->isVisibleTo(dialog));
    QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("exportButton"))->isVisibleTo(dialog));
    // Of the seven types in the dialog with the list, one goes and five come: 7 - 1 + 5 = 11.
    QCOMPARE(typeNames(*dialog).size(), 11);
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(), QStringLiteral("New report"));
    // A name of length 0 falls just below the allowed range of 1 to 100, so the save ends in the
    // message and the dialog stays open for the second try.
    rename(*dialog, QString());
    clickButton(*dialog, "saveButton");
    QTRY_COMPARE_WITH_TIMEOUT(dialog->findChild<QLabel*>(QStringLiteral("validationLabel"))->text(),
                              QStringLiteral("The saved report must have a name between 1 and 100 characters."),
                              Patience);
    QVERIFY(screens.stored<db::SavedFilter>().isEmpty());
    rename(*dialog, QStringLiteral("Edited alone"));
    // With no list there are no row buttons, so the editor has a check box for the pin.
    auto* pin = dialog->findChild<QCheckBox*>(QStringLiteral("pinToDashboardCheckbox"));
    QVERIFY(pin && pin->isVisibleTo(dialog));
    pin->setChecked(true);
    clickButton(*dialog, "saveButton");
    // The guarded pointer turns null when the dialog has closed and deleted itself, which here is
    // the sign of a finished save.
    QTRY_VERIFY_WITH_TIMEOUT(!alive, Patience);
    const auto stored = storedReport(QStringLiteral("Edited alone"));
    QVERIFY(stored);
    // Pinned with the filter, not a link to the stored id.
    QTRY_COMPARE_WITH_TIMEOUT(
        storedShortcuts(fixtures::Clerk)
            .value(QStringLiteral("Filter-%1-Edited alone").arg(int(stored->getFilterType())), -1),
        0, Patience);
}

void tst_ReportDialog::sharingWithOperatorsWhoReadLessAsks_data()
{
    QTest::addColumn<bool>("isPrivate");
    // The answer travels as an int, so the button type needs no registration with the meta-type
    // system; the test casts it back.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("stored");
    QTest::newRow("shared, kept") << false << int(QMessageBox::Yes) << true << true;
    QTest::newRow("shared, declined") << false << int(QMessageBox::No) << true << false;
    // The answer No is there to catch a question that should not come: if it were asked, the
    // report would not be stored.
    QTest::newRow("private: nobody else reads it") << true << int(QMessageBox::No) << false << true;
}

// The warden shares a report of a Stores user with every group: the clerk
// (Sales only) and the reader (no department) would not see its data. Their
// stored names are shown as they are.
void tst_ReportDialog::sharingWithOperatorsWhoReadLessAsks()
{
    QFETCH(bool, isPrivate);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, stored);
    const QString marked = QStringLiteral("<i>Reads</i> less");
    // Gives the same full name to the operators other than the warden, so the message reads the
    // same whichever of them it names first.
    const auto nameOthers = [this](const QString& name) {
        for (const auto& admin : screens.stored<db::Administrator>()) {
            if (admin->getUsername() != fixtures::Warden) {
                admin->setFullName(name);
                screens.store().update(db::EntityType::Administrator, admin);
            }
        }
    };
    nameOthers(marked);
    // Runs on every way out of the function, a failed check included, and puts the empty full
    // names back in the store for the tests that follow.
    const auto unnamed = qScopeGuard([&] { nameOthers(QString()); });
    program.closeMainWindow();
    QVERIFY(program.openMainWindow(fixtures::Warden));
    fixtures::MessageBoxAnswers answers{QMessageBox::StandardButton(answer)};
    auto* dialog = openBuilt<EditorDialog>(
        client::InjectorHelper::getInstance()->get<common::IAttendanceAPIService, common::svctag::ServiceProxy>());
    QVERIFY(dialog);
    QPointer<EditorDialog> alive(dialog);
    // Chosen by the type's value in the item data and not by its label. The type has to let the
    // warden pick the Stores user Cid below.
    const int several = reportTypes(*dialog)->findData(int(common::ReportTypes(3)));
    QVERIFY(several >= 0);
    reportTypes(*dialog)->setCurrentIndex(several);
    // The data tag makes the name unique to the row, for example "Stores shared, kept", so the
    // check of the store cannot meet another row's report.
    const QString name = QStringLiteral("Stores ") + QTest::currentDataTag();
    rename(*dialog, name);
    dialog->findChild<QCheckBox*>(QStringLiteral("privateCheckBox"))->setChecked(isPrivate);
    tick(*dialog, QStringLiteral("Cid"));
    clickButton(*dialog, "saveButton");
    // A save ends in one of two ways: it asks its question, or it closes the dialog without one.
    // Waiting for either keeps the private row from running into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(!alive || !answers.asked.isEmpty(), Patience);
    QCOMPARE(!answers.asked.isEmpty(), asked);
    if (asked) {
        QCOMPARE(answers.asked.first().title, QStringLiteral("Different access levels"));
        const QString shown = fixtures::MessageBoxAnswers::shown(answers.asked.first());
        // Two operators lack access, the clerk and the reader. One is named and the other counted,
        // hence "and 1 more". The name's tags must appear as plain characters in the rendered
        // text.
        QVERIFY2(shown.startsWith(marked
                                  + QStringLiteral(" and 1 more operators have no access to one or more users in the "
                                                   "selected time interval. These operators  will be able to see the "
                                                   "saved report")),
                 qPrintable(shown));
    }
    QTRY_COMPARE_WITH_TIMEOUT(bool(storedReport(name)), stored, Patience);
    // A dialog that is still there, as after a declined question, is closed here so that it does
    // not stay over the next windows.
    if (alive)
        alive->reject();
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots above. The moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_ReportDialog)
#include "tst_ReportDialog.moc"
