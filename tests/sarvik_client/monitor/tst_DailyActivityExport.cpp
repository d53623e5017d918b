// The daily activity export dialog as the program opens it through its
// interface, in the clerk's session of the real main window over the
// in-process backend: a week of three users' passages exported through the
// dialog and read back from the workbook, a cancelled file dialog, and the
// saved report settings created, pinned, reopened, renamed and deleted, as
// the store and the operator's stored dashboard hold them.
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "StoreSeeding.h"

#include "MessageBoxAnswers.h"

#include "dialogs/DailyActivityExportDialog.h"
#include "monitor/DashboardNotificationWidget.h"
#include "monitor/DashboardPageVexa.h"
#include "monitor/EventListPageVexa.h"
#include "ui/DashboardShortcutHelper.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"
#include "widgets/MenuLogo.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDailyActivityExportDialog.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/PageShortcuts.h"
#include "sarvik/db/PageShortcuts_Items.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace sarvik;
using client::core::DailyActivityExportDialog;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

constexpr int Patience = 20000;
const QDate Monday(2026, 5, 4);

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(Monday.addDays(day), QTime(hour, minute));
}

QString eventListKey()
{
    return common::Privilege::of<common::IEventListPage>().getKey();
}

QString dashboardKey()
{
    return common::Privilege::of<common::IDashboardPage>().getKey();
}

bool ready(DailyActivityExportDialog& dialog)
{
    auto* exportButton = dialog.findChild<QPushButton*>(QStringLiteral("exportButton"));
    return dialog.isInitialized() && exportButton && exportButton->isEnabled();
}

// The rows of the workbook as "<sheet>: user|day|first|last|count|time".
QStringList workbookLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no file")};
    QStringList lines;
    const auto time = [](const QVariant& serial) {
        return backend::XlsxDocument::dateTimeOf(serial.toDouble()).toString(QStringLiteral("HH:mm"));
    };
    for (const auto& sheet : backend::XlsxDocument::fromBytes(file.readAll()).sheets) {
        if (sheet.rows.size() == 1)
            lines << sheet.name + QStringLiteral(": -");
        for (int r = 2; r <= sheet.rows.size(); ++r) {
            const auto value = [&](int c) { return sheet.cell(r, c).value; };
            lines << QStringLiteral("%1: %2|%3|%4|%5|%6|%7")
                         .arg(sheet.name, value(1).toString(),
                              backend::XlsxDocument::dateTimeOf(value(2).toDouble()).date().toString(Qt::ISODate),
                              time(value(3)), time(value(4)), QString::number(value(5).toInt()), value(6).toString());
        }
    }
    return lines;
}

client::core::CheckableEntityModel* usersOf(DailyActivityExportDialog& dialog)
{
    auto* wrapper = dialog.findChild<QWidget*>(QStringLiteral("userSelectorWrapper"));
    auto* selector = wrapper ? wrapper->findChild<client::core::EntitySelector*>() : nullptr;
    return selector ? selector->model() : nullptr;
}

// Ticks the rows as the check box of each does.
void tick(DailyActivityExportDialog& dialog, const QStringList& rows)
{
    auto* model = usersOf(dialog);
    QVERIFY(model);
    for (const QString& row : rows) {
        const QModelIndex index = fixtures::findRow(model, row);
        QVERIFY2(index.isValid(), qPrintable(row));
        QVERIFY(model->setData(index, Qt::Checked, Qt::CheckStateRole));
    }
}

QStringList ticked(DailyActivityExportDialog& dialog)
{
    QStringList names;
    for (const auto& entity : usersOf(dialog)->getCheckedEntities()) {
        if (const auto user = std::dynamic_pointer_cast<db::User>(entity))
            names << user->getDisplayName();
    }
    names.sort();
    return names;
}

void choosePeriod(DailyActivityExportDialog& dialog, const QDate& first, const QDate& last)
{
    QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("specificRadioButton")), Qt::LeftButton);
    dialog.findChild<QDateEdit*>(QStringLiteral("startDate"))->setDate(first);
    dialog.findChild<QDateEdit*>(QStringLiteral("endDate"))->setDate(last);
}

QString period(DailyActivityExportDialog& dialog)
{
    const bool specific = dialog.findChild<QRadioButton*>(QStringLiteral("specificRadioButton"))->isChecked();
    return QStringLiteral("%1 %2..%3")
        .arg(specific ? QStringLiteral("specific") : QStringLiteral("relative"),
             dialog.findChild<QDateEdit*>(QStringLiteral("startDate"))->date().toString(Qt::ISODate),
             dialog.findChild<QDateEdit*>(QStringLiteral("endDate"))->date().toString(Qt::ISODate));
}

void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// On its box: a check box wider than its text takes no click beside it.
void click(QCheckBox* box)
{
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

QPushButton* button(DailyActivityExportDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The shipped dialog hides its list of settings, their section and Save;
// the settings work the same when they are shown.
void showSettings(DailyActivityExportDialog& dialog)
{
    for (const char* name : {"savedFilterListWrapper", "saveSettingsWrapper", "saveButton"})
        dialog.findChild<QWidget*>(QString::fromLatin1(name))->show();
}

QToolButton* listTool(DailyActivityExportDialog& dialog, int id)
{
    auto* bar = fixtures::toolBarIn(&dialog, QStringLiteral("listToolbarWrapper"));
    return bar ? bar->getToolButton(id) : nullptr;
}

// The program's own save dialog gets the path; an empty one cancels it.
void answerSaveDialog(const QString& path)
{
    if (!path.isEmpty()) {
        answerFileDialog(path);
        return;
    }
    inNextDialog<QFileDialog>([](QFileDialog& dialog) { QMetaObject::invokeMethod(&dialog, "reject"); });
}

void rename(DailyActivityExportDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("reportNameLineEdit"));
    QVERIFY(edit && edit->isEnabled());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class tst_DailyActivityExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void aWeekOfThreeUsersReadsBackAsComputedByHand_data();
    void aWeekOfThreeUsersReadsBackAsComputedByHand();
    void aCancelledFileDialogWritesNothing();
    void aSettingIsCreatedPinnedReopenedRenamedAndDeleted();
    void duplicateNamesAreRefused();
    void thePageAndAPinnedReportOpenTheDialog();

private:
    // Opens the dialog through its interface with the argument "id", runs
    // the steps once it is ready and waits until it has closed.
    bool runDialog(int id, const std::function<void(DailyActivityExportDialog&)>& steps);
    void passage(const QString& user, const QDateTime& time, const QString& reader);
    std::shared_ptr<db::SavedFilter> storedSetting(const QString& name);
    // The clerk's stored shortcuts: key -> the linked id of the saved page.
    QMap<QString, int> storedShortcuts();

    fixtures::ScreenFixture screens{
        {{eventListKey(), int(Level::FullAccess)}, {dashboardKey(), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    QMap<QString, int> idOf;
    QTemporaryDir folder;
};

void tst_DailyActivityExport::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return; // skipped: no database for this run
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<common::DataSet>();
    QMap<QString, std::shared_ptr<db::Department>> departments;
    for (const QString& name : QStringList{"Sales", "Stores"}) {
        departments[name] = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
        departments[name]->setName(name);
        set->addEntities({departments[name]}, common::DataSet::createdTag + db::Department::typeName);
    }
    common::DataSet::RelationSet memberships;
    for (const auto& [name, department] : {qMakePair(QStringLiteral("Ann"), QStringLiteral("Sales")),
                                           qMakePair(QStringLiteral("Bob"), QStringLiteral("Sales")),
                                           qMakePair(QStringLiteral("Cid"), QStringLiteral("Stores")),
                                           qMakePair(QStringLiteral("Dee"), QStringLiteral("Stores"))}) {
        auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        user->setDisplayName(name);
        user->setFirstName(name);
        user->setIsActive(true);
        set->addEntities({user}, common::DataSet::createdTag + db::User::typeName);
        memberships << common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), user->getId(),
                                                departments[department]->getId());
    }
    set->addRelations(memberships, common::DataSet::createdTag);
    store.persistDataSet(set);
    for (const auto& user : screens.stored<db::User>())
        idOf.insert(user->getDisplayName(), user->getId());

    auto hall = std::static_pointer_cast<db::Door>(store.create(db::EntityType::Door));
    hall->setName(QStringLiteral("Hall"));
    store.persist(db::EntityType::Door, hall);
    for (const auto& [name, direction] : {qMakePair(QStringLiteral("Entry"), db::DoorReaderRelationDirection::In),
                                          qMakePair(QStringLiteral("Exit"), db::DoorReaderRelationDirection::Out)}) {
        auto reader = std::static_pointer_cast<db::Reader>(store.create(db::EntityType::Reader));
        reader->setDerivedName(name);
        store.persist(db::EntityType::Reader, reader);
        idOf.insert(name, reader->getId());
        store.linkRelation(db::DoorReaderRelation::ReadersHandle, hall, reader,
                           std::make_shared<db::DoorReaderRelation>(direction));
    }
    // Ann, Monday: out for lunch; Wednesday: in twice. Bob: Tuesday once,
    // Sunday late, back out past the week. Cid, Thursday: a break; the
    // Sunday before is past the week too. Dee is never ticked.
    passage("Ann", at(0, 8), "Entry");
    passage("Ann", at(0, 12), "Exit");
    passage("Ann", at(0, 13), "Entry");
    passage("Ann", at(0, 17), "Exit");
    passage("Ann", at(2, 9), "Entry");
    passage("Ann", at(2, 9, 30), "Entry");
    passage("Ann", at(2, 18), "Exit");
    passage("Bob", at(1, 7), "Entry");
    passage("Bob", at(6, 22), "Entry");
    passage("Bob", at(7, 1), "Exit");
    passage("Cid", at(-1, 9), "Entry");
    passage("Cid", at(3, 7, 30), "Entry");
    passage("Cid", at(3, 11), "Exit");
    passage("Cid", at(3, 11, 30), "Entry");
    passage("Cid", at(3, 15, 45), "Exit");
    passage("Dee", at(3, 8), "Entry");
}

void tst_DailyActivityExport::cleanupTestCase()
{
    program.stop();
}

void tst_DailyActivityExport::init()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
}

void tst_DailyActivityExport::cleanup()
{
    program.closeMainWindow();
    screens.removeStored({db::EntityType::SavedFilter});
}

void tst_DailyActivityExport::passage(const QString& user, const QDateTime& time, const QString& reader)
{
    auto e = std::static_pointer_cast<db::Event>(screens.store().create(db::EntityType::Event));
    fixtures::grantedPassage(*e, idOf.value(user), idOf.value(reader), time);
    screens.store().persist(db::EntityType::Event, e);
}

bool tst_DailyActivityExport::runDialog(int id, const std::function<void(DailyActivityExportDialog&)>& steps)
{
    bool ran = false;
    QPointer<DailyActivityExportDialog> opened;
    inNextDialog<DailyActivityExportDialog>(
        [&](DailyActivityExportDialog& dialog) {
            opened = &dialog;
            steps(dialog);
            ran = true;
        },
        ready);
    client::UIFactory::openDialog<common::IDailyActivityExportDialog>(
        program.mainWindow()->widget(), {QMap<QString, QVariant>{{QStringLiteral("id"), id}}},
        [](common::IDailyActivityExportDialog* dialog) {
            dialog->dialog()->setWindowTitle(QStringLiteral("Export daily activities"));
            dialog->dialog()->exec();
        });
    const bool closed = QTest::qWaitFor([&] { return ran && !opened; }, Patience);
    if (opened)
        opened->reject();
    return ran && closed && !QTest::currentTestFailed();
}

std::shared_ptr<db::SavedFilter> tst_DailyActivityExport::storedSetting(const QString& name)
{
    for (const auto& filter : screens.stored<db::SavedFilter>()) {
        if (filter->getName() == name)
            return filter;
    }
    return nullptr;
}

QMap<QString, int> tst_DailyActivityExport::storedShortcuts()
{
    int clerkId = 0;
    for (const auto& admin : screens.stored<db::Administrator>()) {
        if (admin->getUsername() == fixtures::Clerk)
            clerkId = admin->getId();
    }
    const QList<int> ids =
        screens.storedRelated(db::HandleType::DashboardSettingsAdminRelation_DashboardSettingsHandle, {clerkId})
            .value(clerkId);
    QMap<QString, int> shortcuts;
    for (const auto& settings : screens.stored<db::DashboardSettings>()) {
        if (!ids.contains(settings->getId()) || !settings->getShortcuts())
            continue;
        for (const auto& item : settings->getShortcuts()->getItems().toList()) {
            const auto page = item.getPage();
            const auto data = page ? page->getPageData() : db::ComplexTypeObserverHolder<db::SavedComponent>();
            const auto saved =
                data ? data->getSavedFilter() : db::ComplexTypeObserverHolder<db::SavedComponent_SavedFilter>();
            shortcuts.insert(item.getKey().value_or(QString()), saved ? saved->getLinkedId().value_or(0) : 0);
        }
    }
    return shortcuts;
}

void tst_DailyActivityExport::aWeekOfThreeUsersReadsBackAsComputedByHand_data()
{
    QTest::addColumn<QStringList>("rows"); // ticked in the user selector
    QTest::addColumn<bool>("tabbed");
    QTest::addColumn<bool>("activeTimeOnly");
    QTest::addColumn<QStringList>("expected");
    const QString s = QStringLiteral("Daily activities: ");
    QTest::newRow("three users, one sheet, total time")
        << QStringList{"Ann", "Bob", "Cid"} << false << false
        << QStringList{s + "Ann|2026-05-04|08:00|17:00|4|9:00:00", s + "Ann|2026-05-06|09:00|18:00|3|9:00:00",
                       s + "Bob|2026-05-05|07:00|07:00|1|0:00:00", s + "Bob|2026-05-10|22:00|22:00|1|0:00:00",
                       s + "Cid|2026-05-07|07:30|15:45|4|8:15:00"};
    QTest::newRow("a department stands for its users, a sheet each, active time")
        << QStringList{"Sales"} << true << true
        << QStringList{"Ann: Ann|2026-05-04|08:00|17:00|4|8:00:00", "Ann: Ann|2026-05-06|09:00|18:00|3|9:00:00",
                       "Bob: Bob|2026-05-05|07:00|07:00|1|0:00:00", "Bob: Bob|2026-05-10|22:00|22:00|1|0:00:00"};
    QTest::newRow("Cid's break, active time")
        << QStringList{"Cid"} << false << true << QStringList{s + "Cid|2026-05-07|07:30|15:45|4|7:45:00"};
}

void tst_DailyActivityExport::aWeekOfThreeUsersReadsBackAsComputedByHand()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, tabbed);
    QFETCH(bool, activeTimeOnly);
    QFETCH(QStringList, expected);
    const QString path = folder.filePath(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()));
    fixtures::MessageBoxAnswers answers(QMessageBox::Cancel); // the success box's "Ok"
    QVERIFY(runDialog(-1, [&](DailyActivityExportDialog& dialog) {
        choosePeriod(dialog, Monday, Monday.addDays(6));
        tick(dialog, rows);
        if (tabbed)
            click(dialog.findChild<QCheckBox*>(QStringLiteral("tabbedDocumentCheckBox")));
        if (activeTimeOnly)
            click(dialog.findChild<QCheckBox*>(QStringLiteral("activeTimeOnlyCheckBox")));
        if (!tabbed && !activeTimeOnly)
            takeScreenPicture(&dialog, QStringLiteral("daily-activity-export"));
        answerSaveDialog(path);
        click(button(dialog, "exportButton"));
        // The dialog stays open for another export.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), Patience);
        QVERIFY(dialog.isVisible());
        click(button(dialog, "closeButton"));
    }));
    QCOMPARE(workbookLines(path), expected);
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked.first().title, QStringLiteral("Export"));
}

void tst_DailyActivityExport::aCancelledFileDialogWritesNothing()
{
    fixtures::MessageBoxAnswers answers(QMessageBox::Cancel);
    const auto registry = screens.bundle()->taskRegistry();
    const int tasks = registry->getTasks().size();
    QVERIFY(runDialog(-1, [&](DailyActivityExportDialog& dialog) {
        choosePeriod(dialog, Monday, Monday.addDays(6));
        tick(dialog, {"Ann"});
        bool asked = false;
        inNextDialog<QFileDialog>([&asked](QFileDialog& save) {
            asked = true;
            QMetaObject::invokeMethod(&save, "reject");
        });
        click(button(dialog, "exportButton"));
        QVERIFY(asked);
        click(button(dialog, "closeButton"));
    }));
    QTest::qWait(200);
    QCOMPARE(registry->getTasks().size(), tasks);
    QVERIFY(answers.asked.isEmpty());
}

void tst_DailyActivityExport::aSettingIsCreatedPinnedReopenedRenamedAndDeleted()
{
    // Created with the form's parameters and pinned; nothing is stored
    // before Save.
    QVERIFY(runDialog(-1, [&](DailyActivityExportDialog& dialog) {
        showSettings(dialog);
        choosePeriod(dialog, Monday, Monday.addDays(6));
        tick(dialog, {"Ann", "Cid"});
        click(dialog.findChild<QCheckBox*>(QStringLiteral("activeTimeOnlyCheckBox")));
        click(listTool(dialog, client::uihelper::Add));
        rename(dialog, QStringLiteral("Weekly"));
        click(dialog.findChild<QCheckBox*>(QStringLiteral("pinToDashboardCheckBox")));
        QVERIFY(screens.stored<db::SavedFilter>().isEmpty());
        QVERIFY(storedShortcuts().isEmpty());
        click(button(dialog, "saveButton"));
    }));
    std::shared_ptr<db::SavedFilter> setting;
    QTRY_VERIFY_WITH_TIMEOUT(setting = storedSetting(QStringLiteral("Weekly")), Patience);
    QCOMPARE(int(setting->getFilterType()), int(db::SavedFilterFilterType::DailyActivityExport));
    QCOMPARE(screens.stored<db::SavedFilter>().size(), 1);
    const QString key = QStringLiteral("Filter-103-Weekly");
    QTRY_COMPARE_WITH_TIMEOUT(storedShortcuts(), (QMap<QString, int>{{key, setting->getId()}}), Patience);

    // Reopened by its id, as the shortcut does: its parameters are in the
    // form. Unpinned and cancelled: the dashboard keeps the pin.
    QVERIFY(runDialog(setting->getId(), [&](DailyActivityExportDialog& dialog) {
        QCOMPARE(period(dialog), QStringLiteral("specific 2026-05-04..2026-05-10"));
        QCOMPARE(ticked(dialog), (QStringList{QStringLiteral("Ann"), QStringLiteral("Cid")}));
        QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("activeTimeOnlyCheckBox"))->isChecked());
        QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("tabbedDocumentCheckBox"))->isChecked());
        showSettings(dialog);
        auto* pin = dialog.findChild<QCheckBox*>(QStringLiteral("pinToDashboardCheckBox"));
        QVERIFY(pin->isChecked());
        click(pin);
        click(button(dialog, "closeButton"));
    }));
    QTest::qWait(200);
    QCOMPARE(storedShortcuts(), (QMap<QString, int>{{key, setting->getId()}}));

    // Renamed, with another period: the pin moves to the new name's key.
    QVERIFY(runDialog(setting->getId(), [&](DailyActivityExportDialog& dialog) {
        showSettings(dialog);
        choosePeriod(dialog, Monday, Monday.addDays(13));
        rename(dialog, QStringLiteral("Fortnight"));
        click(button(dialog, "saveButton"));
    }));
    QTRY_VERIFY_WITH_TIMEOUT(storedSetting(QStringLiteral("Fortnight")), Patience);
    QCOMPARE(screens.stored<db::SavedFilter>().size(), 1);
    const auto renamed = storedSetting(QStringLiteral("Fortnight"));
    const auto parameters = renamed->getFilter();
    const auto dates = parameters->getDateSelection();
    QCOMPARE(*dates->getSelectedDateTo(), Monday.addDays(13));
    QTRY_COMPARE_WITH_TIMEOUT(
        storedShortcuts(), (QMap<QString, int>{{QStringLiteral("Filter-103-Fortnight"), setting->getId()}}), Patience);

    // Deleted once confirmed: the setting and its pin go on Save.
    fixtures::MessageBoxAnswers answers(QMessageBox::Yes);
    QVERIFY(runDialog(setting->getId(), [&](DailyActivityExportDialog& dialog) {
        showSettings(dialog);
        click(listTool(dialog, client::uihelper::Delete2));
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(answers.asked.first().title, QStringLiteral("Remove saved filters"));
        QCOMPARE(answers.asked.first().text,
                 QStringLiteral("Are you sure you want to remove the selected saved filters: Fortnight"));
        // The list is back on "(Unsaved report)", which cannot be deleted.
        QVERIFY(!listTool(dialog, client::uihelper::Delete2)->isEnabled());
        QCOMPARE(listTool(dialog, client::uihelper::Delete2)->toolTip(),
                 QStringLiteral("The unsaved filter cannot be deleted"));
        QVERIFY(screens.stored<db::SavedFilter>().size() == 1);
        click(button(dialog, "saveButton"));
    }));
    QTRY_VERIFY_WITH_TIMEOUT(screens.stored<db::SavedFilter>().isEmpty(), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(storedShortcuts().isEmpty(), Patience);
}

void tst_DailyActivityExport::duplicateNamesAreRefused()
{
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    QVERIFY(runDialog(-1, [&](DailyActivityExportDialog& dialog) {
        showSettings(dialog);
        click(listTool(dialog, client::uihelper::Add));
        click(listTool(dialog, client::uihelper::Add));
        click(button(dialog, "saveButton"));
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(answers.asked.first().title, QStringLiteral("Validation error"));
        QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text(),
                                  QStringLiteral("Saved filters with the same name"), Patience);
        QVERIFY(dialog.isVisible());
        QVERIFY(screens.stored<db::SavedFilter>().isEmpty());
        // One of the two is selected and named in the settings: renamed,
        // both are stored.
        auto* list = dialog.findChild<QListView*>(QStringLiteral("savedFiltersListView"));
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(list->selectionModel()->selectedRows().first().data().toString(), QStringLiteral("New report"));
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("reportNameLineEdit"))->text(),
                 QStringLiteral("New report"));
        rename(dialog, QStringLiteral("Other"));
        click(button(dialog, "saveButton"));
    }));
    QTRY_COMPARE_WITH_TIMEOUT(screens.stored<db::SavedFilter>().size(), 2, Patience);
    QVERIFY(storedSetting(QStringLiteral("New report")));
    QVERIFY(storedSetting(QStringLiteral("Other")));
}

void tst_DailyActivityExport::thePageAndAPinnedReportOpenTheDialog()
{
    // A setting pinned through the dialog.
    QVERIFY(runDialog(-1, [&](DailyActivityExportDialog& dialog) {
        showSettings(dialog);
        choosePeriod(dialog, Monday.addDays(1), Monday.addDays(3));
        tick(dialog, {"Bob"});
        click(dialog.findChild<QCheckBox*>(QStringLiteral("tabbedDocumentCheckBox")));
        click(listTool(dialog, client::uihelper::Add));
        rename(dialog, QStringLiteral("Midweek"));
        click(dialog.findChild<QCheckBox*>(QStringLiteral("pinToDashboardCheckBox")));
        click(button(dialog, "saveButton"));
    }));
    QTRY_VERIFY_WITH_TIMEOUT(storedShortcuts().contains(QStringLiteral("Filter-103-Midweek")), Patience);
    program.closeMainWindow();

    // The page's button opens the dialog with no setting: the period is relative.
    auto* page = program.openLoadedPage<client::EventListPageVexa>(fixtures::Clerk, QStringLiteral("Monitor"),
                                                                   QStringLiteral("Event list"));
    QVERIFY(page);
    QStringList seen;
    const auto look = [&](DailyActivityExportDialog& dialog) {
        seen << dialog.windowTitle() << period(dialog).section(QLatin1Char(' '), 0, 0) << ticked(dialog).join(",")
             << QString::number(dialog.findChild<QCheckBox*>(QStringLiteral("tabbedDocumentCheckBox"))->isChecked());
        click(button(dialog, "closeButton"));
    };
    inNextDialog<DailyActivityExportDialog>(look, ready);
    QToolButton* exportButton = fixtures::pageButton(page, QStringLiteral("export daily activities"));
    QVERIFY(exportButton);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(seen, (QStringList{"Export daily activities", "relative", "", "0"}), Patience);

    // The dashboard's shortcut opens the page, which opens the dialog with
    // the setting and its parameters.
    auto* window = program.mainWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!window->widget()->findChild<DailyActivityExportDialog*>(), Patience);
    QTest::mouseClick(window->widget()->findChild<client::MenuLogo*>(), Qt::LeftButton);
    client::DashboardPageVexa* dashboard = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dashboard = dynamic_cast<client::DashboardPageVexa*>(window->currentPage().get()))
                                 && dashboard->isInitialized(),
                             Patience);
    auto* shortcuts = dashboard->findChild<QListWidget*>(QStringLiteral("shortcutList"));
    QTRY_COMPARE_WITH_TIMEOUT(shortcuts->count(), 1, Patience);
    auto* row = qobject_cast<client::DashboardNotificationWidget*>(shortcuts->itemWidget(shortcuts->item(0)));
    QVERIFY(row);
    QCOMPARE(row->shortcut().name(), QStringLiteral("Midweek"));
    seen.clear();
    inNextDialog<DailyActivityExportDialog>(
        [&](DailyActivityExportDialog& dialog) {
            seen << period(dialog);
            look(dialog);
        },
        ready);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE_WITH_TIMEOUT(
        seen, (QStringList{"specific 2026-05-05..2026-05-07", "Export daily activities", "specific", "Bob", "1"}),
        Patience);
    QVERIFY(dynamic_cast<client::EventListPageVexa*>(window->currentPage().get()));
}

QTEST_MAIN(tst_DailyActivityExport)
#include "tst_DailyActivityExport.moc"
