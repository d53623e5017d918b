// The work-shift tab in the program's terms: a test plug-in's calendar page
// holds the tab (its shift data asked of the attendance service a page at a
// time), opened in the program's main window over fifteen users with a
// month of passages, and clicked as an operator does. What the service was
// asked and what reached the store on both databases: the filters and the
// pager, the detected shifts accepted and saved, another workstation's lock
// on one user's month, a failed load that must not block the next, and an
// operator limited to one department.
#include "../calendar/AssignmentTestBed.h"
#include "../helpers/MessageBoxAnswers.h"
#include "StoreSeeding.h"
#include "OtherWorkstation.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"

#include "calendar/WorkShiftModel.h"
#include "injection/InjectorHelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "pages/TabPageBase.h"
#include "registration/ProviderProtocol.h"
#include "session/ClientPluginLoader.h"
#include "TestClientPlugin.h"
#include "session/IMainWindow.h"
#include "session/IFileDialogHandler.h"
#include "session/ITaskRegistry.h"
#include "widgets/EditorComponent.h"
#include "widgets/SmartToolBar.h"
#include "worktime/AbstractWorkShiftTab.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/serialization/DTOSerializers.h"
#include "qorb/serialization/JsonArchives.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/IWorkShiftExportFormatSelectorDialog.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarLocking.h"
#include "sarvik/db/UserCalendarLockingAdminRelation.h"
#include "sarvik/db/UserCalendarLockingCalendarRelation.h"
#include "sarvik/db/UserCalendarUserRelation.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorkTimelineTimelineType.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeProfileShiftsRelation.h"
#include "sarvik/db/WorktimeProfileWorkdaySettings.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftTimelinesRelation.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <sstream>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using Level = db::AdminPrivilegeAccessLevel;
using DepartmentLevel = db::DepartmentAdministratorsRelationAccessLevel;

namespace shiftproof {

constexpr int Patience = 30000;
const QString Rival = QStringLiteral("rival");

QString calendarKey()
{
    return common::Privilege::of<common::ICalendarPage>().getKey();
}

// The month shown: the one before this one, reached with the tab's own button.
QDate firstDay()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

// The first Monday of the month and the days after it.
QDate workday(int offset)
{
    QDate day = firstDay();
    while (day.dayOfWeek() != Qt::Monday)
        day = day.addDays(1);
    return day.addDays(offset);
}

// What one shift-data request asked for.
struct Request
{
    QList<int> users;
    QList<int> profiles;
    bool withoutProfile = false;
    int limit = 0;
    int offset = 0;
};

// The plug-in's work-shift tab: its shift data from the attendance service,
// the table filled once the form is built. failing makes that many of the
// next requests fail after a moment.
class ProofTab : public client::AbstractWorkShiftTab
{
public:
    ProofTab(std::shared_ptr<client::core::SessionServiceBundle> bundle,
             std::shared_ptr<qorb::common::AsyncTaskService> tasks,
             std::shared_ptr<common::IAttendanceAPIService> attendance,
             std::shared_ptr<client::core::ITaskRegistry> registry,
             std::shared_ptr<client::core::IFileDialogHandler> files, common::ITabPageBase* page)
        : AbstractWorkShiftTab(std::move(bundle), std::move(tasks), std::move(attendance), std::move(registry),
                               fileAnswers ? fileAnswers : std::move(files), page, false)
    {
    }

    // The file dialogs the tab asks, answered by the test.
    static inline std::shared_ptr<fixtures::FileDialogAnswers> fileAnswers;

    static inline QList<Request> requests;
    static inline int failing = 0;

    client::WorkShiftModel* model() const { return workShiftModel; }
    client::core::CheckableEntityModel* departments() const { return departmentModel; }
    client::core::CheckableEntityModel* profiles() const { return worktimeProfileModel; }
    bool settled() { return !modelsUpdating && !guessingShifts && !getHasPendingManagedTask(); }
    client::SmartToolBar* tools() const { return toolBar; }

protected:
    void initUi() override
    {
        AbstractWorkShiftTab::initUi();
        reportTimeChanged();
    }
    client::WorkShiftModel* createWorkShiftModel() override
    {
        // Monday to Friday are the working days.
        return new client::WorkShiftModel(shiftEntityManager, 31, authContext, this);
    }
    TaskPtr createShiftDataTask(const QDate& start, const QDate& end, const QList<int>& departmentIds,
                                bool withoutDepartment, const QList<int>& userIds, const QList<int>& profileIds,
                                bool withoutProfile, int limit, int offset,
                                const common::CallerContext& context) override
    {
        requests << Request{userIds, profileIds, withoutProfile, limit, offset};
        if (failing > 0) {
            --failing;
            return getTaskService()->createFunction<ShiftPage>(
                [](std::shared_ptr<qorb::common::AsyncFunction<ShiftPage>>) {
                    QThread::msleep(300);
                    throw std::runtime_error("The service is down.");
                });
        }
        return attendanceService->getShiftData(start, end, departmentIds, withoutDepartment, userIds, profileIds,
                                               withoutProfile, limit, offset, context);
    }
    // The file holds the choice, as the registered serializer writes it.
    TaskPtr createShiftCalendarExportTask(const common::ExportFormats&, const common::WorkShiftExportFormat& format,
                                          const QDate&, const QDate&, const QList<int>& userIds,
                                          const common::CallerContext&) override
    {
        exported = userIds;
        return getTaskService()->createFunction<common::FileResult>(
            [format](std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>> task) {
                std::ostringstream out;
                {
                    qorb::serialization::JsonOutputArchive ar(out);
                    qorb::serialization::DTOSerializers::qserializers.at(ExportType)(ar, QVariant::fromValue(format),
                                                                                     std::string("format"));
                }
                common::FileResult file;
                file.name_ = QStringLiteral("shifts.xlsx");
                file.data_ = QByteArray::fromStdString(out.str());
                task->setResult(file);
            });
    }

public:
    static inline const std::string ExportType = "sarvik::common::WorkShiftExportFormat";
    static inline QList<int> exported;
};

// The export choice, answered with what the test set.
class ExportChoice
    : public caltest::StandInDialog<common::IWorkShiftExportFormatSelectorDialog, common::details::IDialogBaseMeta>
{
public:
    using StandInDialog::StandInDialog;
    common::WorkShiftExportFormat getFormat() const override { return chosen; }
    static inline common::WorkShiftExportFormat chosen;
};

// The calendar page of the plug-in: the work-shift tab alone.
class ProofPage : public client::TabPageBase, public common::ITypedPageBase<common::ICalendarPage>
{
public:
    ProofPage(std::shared_ptr<client::core::SessionServiceBundle> bundle,
              std::shared_ptr<qorb::common::AsyncTaskService> tasks, const QMap<QString, QVariant>& args)
        : TabPageBase(std::move(bundle), std::move(tasks), args)
    {
        auto* layout = new QVBoxLayout(this);
        bar = new QHBoxLayout;
        layout->addLayout(bar);
        tabs = new QTabWidget(this);
        layout->addWidget(tabs);
    }

    ProofTab* tab = nullptr;

protected:
    void initTabs(const db::SavedPage&) override
    {
        tab = dynamic_cast<ProofTab*>(client::UIFactory::createTab<common::IWorkShiftTab>(this, {}));
    }
    QTabWidget* getTabWidget() const override { return tabs; }
    void initUi(const db::SavedPage&) override {}
    QHBoxLayout* getToolbarLayout() override { return bar; }

private:
    QHBoxLayout* bar = nullptr;
    QTabWidget* tabs = nullptr;
};

class ProofPlugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    ProofPlugin() : TestClientPlugin(QStringLiteral("Work-shift proof")) {}
    void load()
    {
        using namespace client::registration;
        bindPage<common::ICalendarPage, ProofPage, qorb::common::AsyncTaskService>();
        bindTab<common::IWorkShiftTab, ProofTab, Proxy<common::IAttendanceAPIService>,
                Unnamed<client::core::ITaskRegistry>, Unnamed<client::core::IFileDialogHandler>>();
    }
    void unload() override
    {
        client::UIFactory::pageBindings.erase(typeid(common::ICalendarPage));
        client::UIFactory::tabBindings.erase(typeid(common::IWorkShiftTab));
    }
};

using Changes = fixtures::StoreChanges;

} // namespace shiftproof

using namespace shiftproof;

class WorkShiftTabProofTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void filtersNarrowTheShiftRequest_data();
    void filtersNarrowTheShiftRequest();
    void thePagerAsksPageByPage();
    void detectedShiftsAreTheRulesAndAcceptedOnesStored();
    void aFailedLoadLetsTheWaitingReloadRun();
    void automaticLoadingGuessesAfterEveryLoad();
    void aDepartmentLimitedOperatorWorksOnItsUsersOnly();
    void theExportWritesTheChosenFormat_data();
    void theExportWritesTheChosenFormat();
    // Last: another workstation's backend takes over the process's
    // department look-up for good.
    void anotherWorkstationsLockRefusesThatUsersMonthOnly();

private:
    ProofTab* openTab(const QString& operatorName);
    bool settle(ProofTab& tab);
    QStringList shownUsers(ProofTab& tab) const;
    // "<user> <day offset from the first Monday> <shift>" of the shown guesses.
    QStringList guessesShown(ProofTab& tab) const;
    QModelIndex cell(ProofTab& tab, const QString& user, int day) const;
    void select(ProofTab& tab, const QList<QModelIndex>& cells);
    bool openEditor(ProofTab& tab);
    bool clickSave(ProofTab& tab, const QStringList& users);
    QStringList storedEntries(const QStringList& users);
    QList<int> idsOf(const QStringList& users) const;
    int operatorId(const QString& name);
    void check(client::core::CheckableEntityModel* model, const QString& text);
    OtherWorkstation& elsewhere();

    fixtures::ScreenFixture screens{{{calendarKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    ProofPlugin plugin;
    QMap<QString, int> userOf;
    QMap<QString, int> calendarOf;
    std::unique_ptr<OtherWorkstation> otherWorkstation;
};

void WorkShiftTabProofTest::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Rival, {{calendarKey(), int(Level::FullAccess)}});
    plugin.load();
    client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->registerPlugin(&plugin);
    caltest::bindStandIn<common::IWorkShiftExportFormatSelectorDialog, ExportChoice>();

    // Sales holds S01-S08, Plant P01-P06; N01 has neither a department nor a profile.
    Changes base(screens.store());
    auto sales = base.create<db::Department>();
    sales->setName(QStringLiteral("Sales"));
    auto plant = base.create<db::Department>();
    plant->setName(QStringLiteral("Plant"));
    auto empty = base.create<db::Department>();
    empty->setName(QStringLiteral("Empty"));
    auto profile = base.create<db::WorktimeProfile>();
    profile->setName(QStringLiteral("Two shifts"));
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::CompanyWorkdays);
    for (const auto& [name, order, from, to] :
         {std::tuple{"Early", 1, QTime(6, 0), QTime(13, 59)}, std::tuple{"Late", 2, QTime(14, 0), QTime(21, 59)}}) {
        auto shift = base.create<db::WorktimeShift>();
        shift->setName(QString::fromLatin1(name));
        shift->setCode(QString::fromLatin1(name).left(1));
        shift->setOrder(order);
        shift->setClosingTime(QTime(0, 0));
        shift->setCanBeAssignedAutomatically(true);
        auto group = base.create<db::WorkTimelineGroup>();
        group->setNumber(1);
        group->setWeekdays(db::WeekdayType(127));
        auto timeline = base.create<db::WorkTimeline>();
        timeline->setTimelineType(db::WorkTimelineTimelineType::Work);
        timeline->setStartTime(from);
        timeline->setEndTime(to);
        base.link(std::make_shared<db::WorktimeProfileShiftsRelation>(), profile->getId(), shift->getId());
        base.link(std::make_shared<db::WorktimeShiftTimelinesRelation>(), shift->getId(), group->getId());
        base.link(std::make_shared<db::TimelineGroupTimelinesRelation>(), group->getId(), timeline->getId());
    }
    auto door = base.create<db::Door>();
    door->setName(QStringLiteral("Gate"));
    QMap<int, std::shared_ptr<db::Reader>> readers; // by direction
    for (const int direction : {1, -1}) {
        readers.insert(direction, base.create<db::Reader>());
        auto link = std::make_shared<db::DoorReaderRelation>();
        link->setDirection(db::DoorReaderRelationDirection(direction));
        base.link(link, door->getId(), readers.value(direction)->getId());
    }
    QMap<QString, std::shared_ptr<db::Entity>> users;
    QMap<QString, std::shared_ptr<db::Entity>> calendars;
    QStringList names;
    for (int number = 1; number <= 8; ++number)
        names << QStringLiteral("S%1").arg(number, 2, 10, QLatin1Char('0'));
    for (int number = 1; number <= 6; ++number)
        names << QStringLiteral("P%1").arg(number, 2, 10, QLatin1Char('0'));
    names << QStringLiteral("N01");
    for (const QString& name : qAsConst(names)) {
        auto user = base.create<db::User>();
        user->setFirstName(name);
        user->setDisplayName(name);
        if (!name.startsWith(QLatin1Char('N'))) {
            base.link(std::make_shared<db::DepartmentUserRelation>(), user->getId(),
                      (name.startsWith(QLatin1Char('S')) ? sales : plant)->getId());
            base.link(std::make_shared<db::UserWorktimeProfileRelation>(), profile->getId(), user->getId());
        }
        auto calendar = base.create<db::UserCalendar>();
        base.link(std::make_shared<db::UserCalendarUserRelation>(), calendar->getId(), user->getId());
        users.insert(name, user);
        calendars.insert(name, calendar);
    }
    base.persist();
    for (const QString& name : qAsConst(names)) {
        userOf.insert(name, base.stored(users.value(name)));
        calendarOf.insert(name, base.stored(calendars.value(name)));
    }

    // The rule the detected shifts follow: in before six and out after two
    // is the early shift, in before two and out after ten the late one.
    // S01 works early Monday to Wednesday and late the next Monday and
    // Tuesday; S02 and P01 early on the first Monday; S03 comes in only.
    Changes passages(screens.store());
    const auto pass = [&](const QString& user, int day, QTime in, QTime out) {
        for (const auto& [direction, time] : {std::pair{1, in}, std::pair{-1, out}}) {
            if (!time.isValid())
                continue;
            auto event = passages.create<db::Event>();
            event->setCode(db::EventCode::AccessGranted);
            event->setDeviceType(db::EventDeviceType::Reader);
            event->setUserId(userOf.value(user));
            event->setReaderId(base.stored(readers.value(direction)));
            event->setTime(QDateTime(workday(day), time));
            event->setReceivedTime(event->getTime());
        }
    };
    for (const int day : {0, 1, 2})
        pass(QStringLiteral("S01"), day, QTime(5, 55), QTime(14, 3));
    for (const int day : {7, 8})
        pass(QStringLiteral("S01"), day, QTime(13, 50), QTime(22, 10));
    for (const QString& user : {QStringLiteral("S02"), QStringLiteral("P01")})
        pass(user, 0, QTime(5, 50), QTime(14, 5));
    pass(QStringLiteral("S03"), 0, QTime(5, 50), QTime());
    passages.persist();

    // The clerk changes Sales only.
    Changes administered(screens.store());
    auto relation = std::make_shared<db::DepartmentAdministratorsRelation>();
    relation->setAccessLevel(DepartmentLevel::Modify);
    administered.link(relation, operatorId(fixtures::Clerk), base.stored(sales));
    administered.persist();
}

void WorkShiftTabProofTest::cleanupTestCase()
{
    otherWorkstation.reset();
    program.stop();
}

void WorkShiftTabProofTest::init()
{
    ProofTab::requests.clear();
    ProofTab::failing = 0;
}

void WorkShiftTabProofTest::cleanup()
{
    program.closeMainWindow();
    screens.removeStored({EntityType::CalendarShiftEntry, EntityType::CalendarExtraWorkDayEntry});
}

int WorkShiftTabProofTest::operatorId(const QString& name)
{
    return screens.store()
        .getOne(EntityType::Administrator,
                common::Predicate(common::Predicate::Equal, db::Administrator::Username, name),
                common::EntityQueryMethod::Current)
        ->getId();
}

OtherWorkstation& WorkShiftTabProofTest::elsewhere()
{
    if (!otherWorkstation)
        otherWorkstation = std::make_unique<OtherWorkstation>(screens);
    return *otherWorkstation;
}

bool WorkShiftTabProofTest::settle(ProofTab& tab)
{
    QTest::qWait(50);
    return QTest::qWaitFor([&] { return tab.settled(); }, Patience);
}

// Opened on this month, then one month back with the tab's button.
ProofTab* WorkShiftTabProofTest::openTab(const QString& operatorName)
{
    if (!program.openMainWindow(operatorName))
        return nullptr;
    program.mainWindow()->changePage(typeid(common::ICalendarPage), {}, std::nullopt, true, std::nullopt);
    ProofPage* page = nullptr;
    const bool loaded = QTest::qWaitFor(
        [&] {
            page = dynamic_cast<ProofPage*>(program.mainWindow()->currentPage().get());
            return page && page->tab && page->tab->isInitialized() && page->tab->settled();
        },
        Patience);
    if (!loaded)
        return nullptr;
    ProofTab& tab = *page->tab;
    QTest::mouseClick(tab.findChild<QPushButton*>(QStringLiteral("pbBackward")), Qt::LeftButton);
    return settle(tab) ? &tab : nullptr;
}

QStringList WorkShiftTabProofTest::shownUsers(ProofTab& tab) const
{
    QStringList shown;
    for (int row = 0; row < tab.model()->rowCount(); ++row)
        shown << tab.model()->getUser(tab.model()->index(row, 0))->getDisplayName();
    return shown;
}

QStringList WorkShiftTabProofTest::guessesShown(ProofTab& tab) const
{
    QStringList found;
    const auto* model = tab.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->isShiftGuessed(index))
                found << QStringLiteral("%1 %2 %3")
                             .arg(model->getUser(index)->getDisplayName())
                             .arg(workday(0).daysTo(model->getDate(index)))
                             .arg(model->getGuessedShift(index)->getName());
        }
    }
    found.sort();
    return found;
}

QModelIndex WorkShiftTabProofTest::cell(ProofTab& tab, const QString& user, int day) const
{
    const int row = shownUsers(tab).indexOf(user);
    return tab.model()->index(row, tab.model()->getDateColumn(workday(day)));
}

// A click on the first cell, ctrl-clicks on the others.
void WorkShiftTabProofTest::select(ProofTab& tab, const QList<QModelIndex>& cells)
{
    auto* view = tab.findChild<QTableView*>(QStringLiteral("tableView"));
    for (int at = 0; at < cells.size(); ++at) {
        view->scrollTo(cells.at(at));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, at ? Qt::ControlModifier : Qt::NoModifier,
                          view->visualRect(cells.at(at)).center());
    }
}

bool WorkShiftTabProofTest::openEditor(ProofTab& tab)
{
    auto* editor = tab.findChild<client::EditorComponent*>(QStringLiteral("editorComponent"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("editButton")), Qt::LeftButton);
    return QTest::qWaitFor([&] { return editor->isEditorOpen(); }, Patience);
}

bool WorkShiftTabProofTest::clickSave(ProofTab& tab, const QStringList& users)
{
    auto* editor = tab.findChild<client::EditorComponent*>(QStringLiteral("editorComponent"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    return QTest::qWaitFor([&] { return !editor->isEditorOpen() && !storedEntries(users).isEmpty(); }, Patience)
        && settle(tab);
}

QStringList WorkShiftTabProofTest::storedEntries(const QStringList& users)
{
    QList<std::shared_ptr<db::User>> stored;
    for (const QString& user : users)
        stored << std::static_pointer_cast<db::User>(
            screens.store().getById(EntityType::User, userOf.value(user), common::EntityQueryMethod::Current));
    return caltest::describeEntries(stored);
}

QList<int> WorkShiftTabProofTest::idsOf(const QStringList& users) const
{
    QList<int> ids;
    for (const QString& user : users)
        ids << userOf.value(user);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// As the selector's check box does.
void WorkShiftTabProofTest::check(client::core::CheckableEntityModel* model, const QString& text)
{
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    QVERIFY(model->setData(found.first(), Qt::Checked, Qt::CheckStateRole));
}

void WorkShiftTabProofTest::filtersNarrowTheShiftRequest_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QStringList>("asked"); // the users of the request; ["-1"]: nobody
    QTest::addColumn<QList<int>>("profiles"); // -1: users without a profile
    QTest::addColumn<bool>("withoutProfile");

    const QStringList sales{"S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08"};
    QTest::newRow("a department") << "Sales" << QString() << sales << QList<int>() << true;
    QTest::newRow("users in no department")
        << "(Users not in departments)" << QString() << QStringList{"N01"} << QList<int>() << true;
    QTest::newRow("a department nobody is in") << "Empty" << QString() << QStringList{"-1"} << QList<int>() << true;
    QTest::newRow("users without a profile")
        << QString() << "(Users not in worktime profile)" << QStringList{"N01"} << QList<int>{-1} << true;
    QTest::newRow("a department and no profile")
        << "Sales"
        << "(Users not in worktime profile)" << QStringList{"-1"} << QList<int>{-1} << true;
}

// Every request names the users the operator reads that pass the filters:
// never the empty list that would stand for everyone.
void WorkShiftTabProofTest::filtersNarrowTheShiftRequest()
{
    QFETCH(QString, department);
    QFETCH(QString, profile);
    QFETCH(QStringList, asked);
    QFETCH(QList<int>, profiles);
    QFETCH(bool, withoutProfile);
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    QCOMPARE(QSet<int>(ProofTab::requests.last().users.cbegin(), ProofTab::requests.last().users.cend()).size(), 15);

    if (!department.isEmpty())
        check(tab->departments(), department);
    if (!profile.isEmpty())
        check(tab->profiles(), profile);
    QVERIFY(settle(*tab));
    Request last = ProofTab::requests.last();
    std::sort(last.users.begin(), last.users.end());
    const QList<int> expected = asked == QStringList{"-1"} ? QList<int>{-1} : idsOf(asked);
    QCOMPARE(last.users, expected);
    QCOMPARE(last.profiles, profiles);
    QCOMPARE(last.withoutProfile, withoutProfile);
    QCOMPARE(shownUsers(*tab), expected == QList<int>{-1} ? QStringList() : asked);
}

void WorkShiftTabProofTest::thePagerAsksPageByPage()
{
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    auto* pager = tab->findChild<QWidget*>(QStringLiteral("tablePager"));
    QTest::mouseClick(pager->findChild<QPushButton*>(QStringLiteral("pageSizeButton10")), Qt::LeftButton);
    QVERIFY(settle(*tab));
    QCOMPARE(ProofTab::requests.last().limit, 10);
    QCOMPARE(ProofTab::requests.last().offset, 0);
    QCOMPARE(shownUsers(*tab).size(), 10);
    QTest::mouseClick(pager->findChild<QPushButton*>(QStringLiteral("nextButton")), Qt::LeftButton);
    QVERIFY(settle(*tab));
    QCOMPARE(ProofTab::requests.last().offset, 10);
    QCOMPARE(shownUsers(*tab).size(), 5);
}

// "Load shifts" shows what the passages give by the rule and nothing for
// the one who only came in; the accepted cells become the users' shifts.
void WorkShiftTabProofTest::detectedShiftsAreTheRulesAndAcceptedOnesStored()
{
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    auto* load = tab->findChild<QPushButton*>(QStringLiteral("loadShiftButton"));
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(settle(*tab));
    QCOMPARE(load->text(), QStringLiteral("Load shifts"));
    QCOMPARE(guessesShown(*tab),
             (QStringList{"P01 0 Early", "S01 0 Early", "S01 1 Early", "S01 2 Early", "S01 7 Late", "S01 8 Late",
                          "S02 0 Early"}));

    QToolButton* assign = tab->tools()->getToolButton(client::AbstractWorkShiftTab::AssignDetectedShiftsButton);
    select(*tab, {cell(*tab, "S01", 0)});
    QCOMPARE(assign->toolTip(), QStringLiteral("Editor is not open"));
    QVERIFY(openEditor(*tab));
    // While editing, the users and days shown (and so the locked calendars) stay.
    QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("filterFrame"))->isEnabled());
    QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("pbForward"))->isEnabled());
    QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("tablePager"))->isEnabled());
    select(*tab, {cell(*tab, "S03", 0)});
    QCOMPARE(assign->toolTip(), QStringLiteral("The selection has no detected shifts to assign"));
    select(*tab,
           {cell(*tab, "S01", 0), cell(*tab, "S01", 1), cell(*tab, "S01", 2), cell(*tab, "S01", 7),
            cell(*tab, "S01", 8), cell(*tab, "S02", 0), cell(*tab, "S03", 0)});
    QVERIFY(assign->isEnabled());
    QTest::mouseClick(assign, Qt::LeftButton);
    QVERIFY(clickSave(*tab, {"S01", "S02", "S03"}));
    const auto day = [](int offset) { return workday(offset).toString(QStringLiteral("MM-dd")); };
    QCOMPARE(
        storedEntries({"S01", "S02", "S03", "P01"}),
        (QStringList{"CalendarShiftEntry S01 " + day(0) + " Early", "CalendarShiftEntry S01 " + day(1) + " Early",
                     "CalendarShiftEntry S01 " + day(2) + " Early", "CalendarShiftEntry S01 " + day(7) + " Late",
                     "CalendarShiftEntry S01 " + day(8) + " Late", "CalendarShiftEntry S02 " + day(0) + " Early"}));
}

// The first load fails while a filter change waits: the waiting reload
// still runs and shows the filter's users.
void WorkShiftTabProofTest::aFailedLoadLetsTheWaitingReloadRun()
{
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    const int before = ProofTab::requests.size();
    ProofTab::failing = 1;
    auto* pager = tab->findChild<QWidget*>(QStringLiteral("tablePager"));
    QTest::mouseClick(pager->findChild<QPushButton*>(QStringLiteral("pageSizeButton10")), Qt::LeftButton);
    check(tab->departments(), QStringLiteral("Plant"));
    QVERIFY(settle(*tab));
    QVERIFY(ProofTab::requests.size() >= before + 2);
    const QStringList plant{"P01", "P02", "P03", "P04", "P05", "P06"};
    Request last = ProofTab::requests.last();
    std::sort(last.users.begin(), last.users.end());
    QCOMPARE(last.users, idsOf(plant));
    QCOMPARE(shownUsers(*tab), plant);
}

// Checked, the box is remembered and detects at once; a page loaded
// afterwards is detected again without a press.
void WorkShiftTabProofTest::automaticLoadingGuessesAfterEveryLoad()
{
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    const auto restore = qScopeGuard([] { QSettings().remove(QString::fromLatin1(ProofTab::loadShiftsKey)); });
    auto* box = tab->findChild<QCheckBox*>(QStringLiteral("loadShiftCheckbox"));
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(settle(*tab));
    QCOMPARE(QSettings().value(QString::fromLatin1(ProofTab::loadShiftsKey)).toBool(), true);
    QCOMPARE(guessesShown(*tab).size(), 7);

    check(tab->departments(), QStringLiteral("Plant"));
    QVERIFY(settle(*tab));
    QCOMPARE(shownUsers(*tab), (QStringList{"P01", "P02", "P03", "P04", "P05", "P06"}));
    QCOMPARE(guessesShown(*tab), QStringList{"P01 0 Early"});
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(QSettings().value(QString::fromLatin1(ProofTab::loadShiftsKey)).toBool(), false);
}

// The clerk changes Sales only: Sales alone is asked for, shown, detected
// and saved.
void WorkShiftTabProofTest::aDepartmentLimitedOperatorWorksOnItsUsersOnly()
{
    ProofTab* tab = openTab(fixtures::Clerk);
    QVERIFY(tab);
    const QStringList sales{"S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08"};
    Request last = ProofTab::requests.last();
    std::sort(last.users.begin(), last.users.end());
    QCOMPARE(last.users, idsOf(sales));
    QCOMPARE(shownUsers(*tab), sales);
    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("loadShiftButton")), Qt::LeftButton);
    QVERIFY(settle(*tab));
    QCOMPARE(guessesShown(*tab),
             (QStringList{"S01 0 Early", "S01 1 Early", "S01 2 Early", "S01 7 Late", "S01 8 Late", "S02 0 Early"}));
    QVERIFY(openEditor(*tab));
    select(*tab, {cell(*tab, "S02", 0)});
    QTest::mouseClick(tab->tools()->getToolButton(client::AbstractWorkShiftTab::AssignDetectedShiftsButton),
                      Qt::LeftButton);
    QVERIFY(clickSave(*tab, {"S02"}));
    QCOMPARE(storedEntries({"S02", "P01"}),
             QStringList{"CalendarShiftEntry S02 " + workday(0).toString(QStringLiteral("MM-dd")) + " Early"});
}

void WorkShiftTabProofTest::theExportWritesTheChosenFormat_data()
{
    using common::WorkShiftExportInclude;
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("includes");
    QTest::addColumn<bool>("guessed");
    QTest::newRow("codes of shifts and rest days")
        << 0 << int(WorkShiftExportInclude::Shift | WorkShiftExportInclude::Restday) << false;
    QTest::newRow("names of extra shifts, detected too") << 1 << int(WorkShiftExportInclude::ExtraShift) << true;
    QTest::newRow("time lines of nothing") << 2 << 0 << false;
}

// The export button asks for the content and a file; the file written holds
// the choice, read back equal through the registry, for the filtered users.
void WorkShiftTabProofTest::theExportWritesTheChosenFormat()
{
    QFETCH(int, format);
    QFETCH(int, includes);
    QFETCH(bool, guessed);
    ProofTab::fileAnswers = std::make_shared<fixtures::FileDialogAnswers>();
    const auto forget = qScopeGuard([] { ProofTab::fileAnswers.reset(); });
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    check(tab->departments(), QStringLiteral("Plant"));
    QVERIFY(settle(*tab));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shifts.xlsx"));
    ProofTab::fileAnswers->answers = QStringList{path, path};
    ExportChoice::chosen = {common::WorkShiftFormat(format), common::WorkShiftExportIncludes(QFlag(includes)), guessed};
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), Patience);

    std::sort(ProofTab::exported.begin(), ProofTab::exported.end());
    QCOMPARE(ProofTab::exported, idsOf({"P01", "P02", "P03", "P04", "P05", "P06"}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::istringstream in(file.readAll().toStdString());
    QVariant back;
    {
        qorb::serialization::JsonInputArchive ar(in);
        qorb::serialization::DTOSerializers::qdeserializers.at(ProofTab::ExportType)(ar, back, std::string("format"));
    }
    QCOMPARE(back.value<common::WorkShiftExportFormat>(), ExportChoice::chosen);
}

// The rival has locked S02's month from another workstation: a selection
// holding S02's day is refused even behind S01's day of the same month, and
// S01's days alone are accepted and stored.
void WorkShiftTabProofTest::anotherWorkstationsLockRefusesThatUsersMonthOnly()
{
    Changes locking(elsewhere().store());
    auto made = locking.create<db::UserCalendarLocking>();
    made->setFromDate(firstDay());
    locking.link(std::make_shared<db::UserCalendarLockingCalendarRelation>(), made->getId(), calendarOf.value("S02"));
    auto owner = std::make_shared<db::UserCalendarLockingAdminRelation>();
    owner->setTimestamp(QDateTime::currentDateTime());
    locking.link(owner, made->getId(), operatorId(Rival));
    locking.persist();
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);

    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("loadShiftButton")), Qt::LeftButton);
    QVERIFY(settle(*tab));
    QVERIFY(openEditor(*tab));
    QToolButton* assign = tab->tools()->getToolButton(client::AbstractWorkShiftTab::AssignDetectedShiftsButton);
    select(*tab, {cell(*tab, "S01", 0), cell(*tab, "S02", 0)});
    QCOMPARE(assign->toolTip(), QStringLiteral("One or more selected dates are locked"));
    QVERIFY(!assign->isEnabled());
    select(*tab, {cell(*tab, "S01", 0), cell(*tab, "S01", 1)});
    QVERIFY(assign->isEnabled());
    QTest::mouseClick(assign, Qt::LeftButton);
    QVERIFY(clickSave(*tab, {"S01"}));
    const auto day = [](int offset) { return workday(offset).toString(QStringLiteral("MM-dd")); };
    QCOMPARE(
        storedEntries({"S01", "S02"}),
        (QStringList{"CalendarShiftEntry S01 " + day(0) + " Early", "CalendarShiftEntry S01 " + day(1) + " Early"}));
}

QTEST_MAIN(WorkShiftTabProofTest)
#include "tst_WorkShiftTabProof.moc"
