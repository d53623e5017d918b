// The time-profile and door-profile editors over the in-process backend:
// built from their factory rows, driven through their widgets, judged by
// what the store holds; and the saves the backend checks again.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "StoreTestDatabase.h"

#include "accesscontrol/AddTimeProfileDialog.h"
#include "accesscontrol/DoorProfileDialog.h"
#include "accesscontrol/DoorProfilePage.h"
#include "accesscontrol/DoorProfilesTab.h"
#include "accesscontrol/ScheduleEditor.h"
#include "accesscontrol/TimeProfilePage.h"
#include "accesscontrol/TimeRangeWidget.h"

#include "helpers/DoorConfigurationHelper.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "injection/InjectorHelper.h"
#include "helpers/WeekdayHelper.h"
#include "sarvik/widgets/TimelinePreview.h"
#include "widgets/DaySelectorWidget.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TimeComboBox.h"

#include "sarvik/backend/access/private/ProfileEditorStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAddDoorProfileDialog.h"
#include "sarvik/common/ui/IAddTimeProfileDialog.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/ITimeProfilePage.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorProfileDoorTimelineRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/EnumSupport.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/InterlockConfigDoorsRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimeProfileTimelineRelation.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"
#include "sarvik/widgets/RangeSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using client::ScheduleEditor;
using common::DataSet;
using common::RelationWithKeys;
using fixtures::toolBarIn;
using Level = db::AdminPrivilegeAccessLevel;
using Replies = QList<QMessageBox::StandardButton>;
// QTest passes data columns through Qt's meta-type system, so a column of reply lists does not
// compile without this. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Replies)

namespace {

// A reference and not a copy, so it does not matter whether the fixture's string has been
// constructed when this file's constants are initialised.
const QString& Editor = fixtures::Clerk;
// Gets read access to both kinds in initTestCase(); the rival gets full access, so that refusals
// of his rival session come from locks and not from rights.
const QString Reader = QStringLiteral("reader");
const QString Rival = QStringLiteral("rival");
// Upper limit in milliseconds for each wait. The waits end as soon as their condition holds, so a
// large value costs time only when a test fails.
constexpr int Patience = 10000;
const QString Hm = QStringLiteral("hh:mm");
// One bit per weekday, Monday being 1: 1 + 2 + 4 + 8 + 16 = 31.
constexpr unsigned MonToFri = 31;
constexpr unsigned Saturday = 32;
constexpr unsigned Monday = 1;
// The seven weekdays use the bits up to 64, together 127, so the first day defined by the user
// gets the next bit.
constexpr unsigned FirstCustomDay = 128;
// Door modes by their place in the selector.
constexpr int Closed = 1;
// Positions in the selector are not the stored operation numbers: a range entered with Open is
// stored as "/1", one entered with Closed as "/2", as newProfileSavedWithItsWeek() expects.
constexpr int Open = 2;

// The flag that selects the kind runs through the whole class: true stands for door profiles,
// false for time profiles. Here it picks the page whose privilege key the operators are given.
QString key(bool door)
{
    return door ? common::Privilege::of<common::IDoorProfilePage>().getKey()
                : common::Privilege::of<common::ITimeProfilePage>().getKey();
}

QTime hm(const QString& text)
{
    return QTime::fromString(text, Hm);
}

// "hh:mm-hh:mm" per range, the end as stored (the last minute).
QString describe(const QList<ScheduleEditor::TimelinePtr>& ranges)
{
    QStringList parts;
    for (const auto& range : ranges)
        parts << range->getStartTime().toString(Hm) + "-" + range->getEndTime().toString(Hm);
    // Two ranges read "08:00-08:59 14:00-14:59". The number of spaces is therefore one less than
    // the number of ranges, which rangesAddedInTheEditor() uses.
    return parts.join(' ');
}

// The editor under test, of either kind.
struct Editing
{
    client::DialogBase* dialog = nullptr;
    // Stays null when the window could not be opened or the dialog did not finish loading in time,
    // so a test checks it before going on.
    ScheduleEditor* schedule = nullptr;
};

// Asks the model behind the view, so a row counts even when it is scrolled out of sight.
bool listed(QAbstractItemView* view, const QString& text)
{
    return fixtures::rowReading(view->model(), text).isValid();
}

} // namespace

// The database is filled once and kept for the whole run, and the tests run in the order of their
// declaration. Later tests see what earlier ones stored, so they read the state they compare with
// just before acting, or use names of their own.
class tst_ProfileEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs before every data row, not just once for each test function, and so does cleanup()
    // after it.
    void init();
    void cleanup();

    void timeRangeRow_data();
    void timeRangeRow();
    void doorRowTakesAListedMode();
    void rangesAddedInTheEditor_data();
    void rangesAddedInTheEditor();
    void sliderAndRowsStayInStep();
    void aSixthRangeIsRefused_data();
    void aSixthRangeIsRefused();
    void newProfileSavedWithItsWeek_data();
    void newProfileSavedWithItsWeek();
    void acceptanceQuestions_data();
    void acceptanceQuestions();
    void editReplacesGroupsAndKeepsNumbers_data();
    void editReplacesGroupsAndKeepsNumbers();
    void cloneCopiesTheWeek_data();
    void cloneCopiesTheWeek();
    // Stores a day that stays in the database. From here on a new group may receive it with the
    // free weekdays, so a test that expects exact masks from addGroup() has to come earlier.
    void customDaysJoinTheFreeDays();
    void timeBoxesTakeOnlyTimes();
    void namesTheDialogRefuses_data();
    void namesTheDialogRefuses();
    void interlockedDoorIsNotKeptOpen();
    void savesTheBackendRefuses_data();
    void savesTheBackendRefuses();
    void anotherSessionsLockRefusesTheSave();
    void aReaderViewsOnly();
    void aProfileAddedFromItsPageIsStoredAndListed_data();
    void aProfileAddedFromItsPageIsStoredAndListed();
    void anotherOperatorsSaveReloadsThePage();
    void newProfilesTakeTheNextFreeNumbers_data();
    void newProfilesTakeTheNextFreeNumbers();
    void aSaveWaitsForAnotherWorkstationsSave();

private:
    // Id 0 opens the editor for a new profile. The map carries further dialog arguments, such as
    // the id of a profile to clone.
    Editing open(bool door, int profileId = 0, const QMap<QString, QVariant>& args = {}, const QString& as = Editor);
    // The end is given as the operator sees it, so "10:00" is stored as 09:59. The mode is a
    // position in the selector and has no effect on a time profile.
    void addRange(Editing& editing, const QString& from, const QString& to, int mode = Open);
    // Ticks the days of the current group so that exactly those of the mask stay.
    void chooseDays(Editing& editing, unsigned mask);
    // The page's list, from the Access control menu of the main window.
    QListView* openProfileList(bool door, const QString& as = Editor);
    // True means that OK was clicked, not that anything was saved; a refusal by the dialog or the
    // backend comes afterwards.
    bool pressOk(Editing& editing);
    std::shared_ptr<db::Entity> storedProfile(bool door, const QString& name);
    // "mask:number:ranges" per group of the stored profile, by mask.
    QStringList storedWeek(bool door, int profileId);
    // Writes straight to the store, past the checks of dialog and backend, so it can also put
    // profiles there that neither would accept. Returns the id in the database.
    int storeProfile(bool door, const QString& name, int number, QList<QPair<unsigned, QStringList>> groups,
                     bool builtIn = false, QList<int> groupNumbers = {});
    // Each pair holds a day mask and its ranges, the ends as stored. Group numbers are matched by
    // position; groups beyond that list keep their default.
    std::shared_ptr<DataSet> profileSet(bool door, const QString& name, int number,
                                        QList<QPair<unsigned, QStringList>> groups, bool builtIn = false,
                                        QList<int> groupNumbers = {}, std::shared_ptr<db::Entity>* made = nullptr);
    // Returns the text of the failure, empty when the save went through.
    QString saveThroughFacade(bool door, const std::shared_ptr<DataSet>& changes);
    int storedCount(db::EntityType type) { return screens.storedEntities(type).size(); }

    // Has to be declared before the program, which is constructed with a reference to it; members
    // are initialised in the order of their declaration.
    fixtures::ScreenFixture screens{{{key(false), int(Level::FullAccess)}, {key(true), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // In turn, Yes once they run out.
    QList<QMessageBox::StandardButton> answers;
    // Answers message boxes from the list above instead of waiting for an operator, and records
    // each request, so tests can check titles, texts and their order.
    fixtures::MessageBoxAnswers questions{
        [this](const ModalMessageBox::Request&) { return answers.isEmpty() ? QMessageBox::Yes : answers.takeFirst(); }};
    // Guarded pointers, because an accepted or closed dialog may already be gone when cleanup()
    // gets to it. Such an entry has turned null by then, and deleting null does nothing.
    QList<QPointer<client::DialogBase>> opened;
    // Database ids of the four profiles stored by initTestCase(), zero until then.
    int office = 0;
    int clash = 0;
    int never = 0;
    int night = 0;
};

void tst_ProfileEditors::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    const QMap<QString, int> readOnly{{key(false), int(Level::ReadAccess)}, {key(true), int(Level::ReadAccess)}};
    screens.addOperator(Reader, readOnly);
    screens.addOperator(Rival, {{key(false), int(Level::FullAccess)}, {key(true), int(Level::FullAccess)}});
    // The group numbers 7 and 9 are given so that editReplacesGroupsAndKeepsNumbers() can follow
    // them through an edit.
    office = storeProfile(false, QStringLiteral("Office hours"), 7,
                          {{MonToFri, {"08:00-16:59"}}, {Saturday, {"09:00-11:59"}}}, false, {7, 9});
    // The masks 3 and 1 share Monday, which the backend would refuse; stored directly, it gives
    // the editor a conflict to find. The second group has no ranges, so the question about empty
    // ones comes up too.
    clash = storeProfile(false, QStringLiteral("Clash"), 3, {{Monday | 2, {"08:00-09:59"}}, {Monday, {}}});
    // Built-in, which makes it the profile that savesTheBackendRefuses() tries to rename.
    never = storeProfile(false, QStringLiteral("Never"), 0, {{MonToFri, {}}}, true);
    night = storeProfile(true, QStringLiteral("Night"), 4, {{MonToFri | Saturday, {"20:00-21:59"}}});
    // An id of zero means that storing failed, and the tests that open these profiles would get
    // the editor for a new one.
    QVERIFY(office && clash && never && night);

    // Signal spies keep the arguments of a signal as variants. A shared pointer can be kept that
    // way only if its type is registered under the name used in the signal's signature.
    qRegisterMetaType<std::shared_ptr<db::Timeline>>("std::shared_ptr<db::Timeline>");
}

void tst_ProfileEditors::cleanupTestCase()
{
    program.stop();
}

void tst_ProfileEditors::init()
{
    // Questions and unused answers of the previous row must go, or this one would count foreign
    // titles or take a reply that was not meant for it.
    questions.asked.clear();
    answers.clear();
}

void tst_ProfileEditors::cleanup()
{
    // The dialogs go before the main window is closed, while the session they were opened in still
    // exists.
    for (const QPointer<client::DialogBase>& dialog : qAsConst(opened))
        delete dialog.data();
    opened.clear();
    program.closeMainWindow();
}

Editing tst_ProfileEditors::open(bool door, int profileId, const QMap<QString, QVariant>& args, const QString& as)
{
    Editing editing;
    // The operator named here is also the one whose context saveThroughFacade() uses later.
    if (!program.openMainWindow(as))
        return editing;
    auto& store = screens.store();
    if (door) {
        // Without an id the dialog gets a null profile and starts with a new one.
        auto profile = profileId
            ? std::static_pointer_cast<db::DoorProfile>(store.getById(db::EntityType::DoorProfile, profileId, Current))
            : nullptr;
        auto* made = fixtures::ScreenFixture::dialog<common::IAddDoorProfileDialog>(
            common::IAddDoorProfileDialog::Arguments(profile, args));
        // The dialog is asked for by its interface, as the program does it; the cast to the
        // concrete class is needed to reach the schedule.
        auto* dialog = dynamic_cast<client::DoorProfileDialog*>(made);
        dialog->initialize();
        editing.dialog = dialog;
        // The dialog loads its data after initialize() has returned, so the schedule is handed out
        // only when that is done. After a timeout it stays null and the test fails at its first
        // check.
        if (QTest::qWaitFor([dialog] { return dialog->isInitialized(); }, Patience))
            editing.schedule = dialog->schedule();
    } else {
        auto profile = profileId
            ? std::static_pointer_cast<db::TimeProfile>(store.getById(db::EntityType::TimeProfile, profileId, Current))
            : nullptr;
        auto* made = fixtures::ScreenFixture::dialog<common::IAddTimeProfileDialog>(
            common::IAddTimeProfileDialog::Arguments(profile, args));
        auto* dialog = dynamic_cast<client::AddTimeProfileDialog*>(made);
        dialog->initialize();
        editing.dialog = dialog;
        if (QTest::qWaitFor([dialog] { return dialog->isInitialized(); }, Patience))
            editing.schedule = dialog->schedule();
    }
    // Also reached after a timeout, so that cleanup() deletes a dialog that never finished
    // loading.
    if (editing.dialog) {
        opened << editing.dialog;
        // addRange() and several checks ask isVisible(), which is false for every child of a
        // window that is not shown.
        editing.dialog->show();
    }
    return editing;
}

// Typed into the input row as an operator does: the end as shown.
void tst_ProfileEditors::addRange(Editing& editing, const QString& from, const QString& to, int mode)
{
    // The last row of the editor, the one that proposes a new range; its button adds, while the
    // buttons of the existing ranges remove.
    client::TimeRangeWidget* row = editing.schedule->input();
    // The start is entered before the end. The input row leaves the end alone when the start
    // passes it, so a start later than the old end does no harm in between.
    for (auto [box, text] : {std::pair{row->getTimeFrom(), from}, std::pair{row->getTimeTo(), to}}) {
        box->setCurrentText(text);
        box->setTime(hm(text));
        // The row takes over what was typed when the box loses the focus. Setting the text does
        // not trigger that, so the signal is sent by hand.
        emit box->lostFocus();
    }
    // Visible in door rows alone, so for a time profile the mode is passed over.
    if (auto* type = row->findChild<QComboBox*>(QStringLiteral("comboType")); type && type->isVisible())
        type->setCurrentIndex(mode);
    row->findChild<QPushButton*>(QStringLiteral("btnAddRemove"))->click();
}

void tst_ProfileEditors::chooseDays(Editing& editing, unsigned mask)
{
    for (auto* box : editing.schedule->days()->findChildren<QCheckBox*>()) {
        // The selector may hold other check boxes; those of the days are known by their name.
        if (!box->objectName().startsWith(QLatin1String("dayCheckBox_")))
            continue;
        // The part after the underscore is the bit of the day: "dayCheckBox_32" is Saturday.
        const unsigned day = box->objectName().section('_', 1).toUInt();
        // Clicks just the boxes that are in the wrong state, and clicks instead of setting them,
        // so that the editor is told as it would be by an operator.
        if (box->isChecked() != bool(mask & day))
            box->click();
    }
    // Reads the mask back from the schedule, which shows that the clicks arrived there. A failure
    // here leaves this helper but not the calling test, which goes on and is marked as failed.
    QCOMPARE(client::WeekdayHelper::maskFromBitArray(editing.schedule->weekdaysOf(editing.schedule->current())), mask);
}

QListView* tst_ProfileEditors::openProfileList(bool door, const QString& as)
{
    QWidget* owner = nullptr;
    if (door) {
        auto* page = program.openLoadedPage<client::DoorProfilePage>(as, QStringLiteral("Access control"),
                                                                     QStringLiteral("Door profiles"));
        // The door page keeps its list inside a tab, the time page directly in itself.
        owner = page ? page->findChild<client::DoorProfilesTab*>() : nullptr;
    } else {
        owner = program.openLoadedPage<client::TimeProfilePage>(as, QStringLiteral("Access control"),
                                                                QStringLiteral("Time profiles"));
    }
    auto* list = owner ? owner->findChild<QListView*>(QStringLiteral("profilesList")) : nullptr;
    // The list is filled after the page has opened. Waiting for a first row works because
    // initTestCase() has stored profiles of both kinds.
    if (!list || !QTest::qWaitFor([list] { return list->model() && list->model()->rowCount() > 0; }, Patience))
        return nullptr;
    return list;
}

bool tst_ProfileEditors::pressOk(Editing& editing)
{
    auto* box = editing.dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
    // OK can be disabled for a while, and click() on a disabled button does nothing; the wait
    // turns that into a clear failure.
    if (!ok || !QTest::qWaitFor([ok] { return ok->isEnabled(); }, Patience))
        return false;
    ok->click();
    return true;
}

std::shared_ptr<db::Entity> tst_ProfileEditors::storedProfile(bool door, const QString& name)
{
    // Searches the store and not the dialog or the page, so a hit proves that the save has
    // arrived. The name must match exactly.
    for (const auto& profile :
         screens.storedEntities(door ? db::EntityType::DoorProfile : db::EntityType::TimeProfile)) {
        const QString stored = door ? std::static_pointer_cast<db::DoorProfile>(profile)->getName()
                                    : std::static_pointer_cast<db::TimeProfile>(profile)->getName();
        if (stored == name)
            return profile;
    }
    return nullptr;
}

QStringList tst_ProfileEditors::storedWeek(bool door, int profileId)
{
    // First step of two: from the profile to its groups. A profile without groups gives an empty
    // list, and the result is then empty as well.
    const auto groupIds = screens
                              .storedRelated(door ? db::HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle
                                                  : db::HandleType::TimeProfileTimelineRelation_TimelineGroupsHandle,
                                             {profileId})
                              .value(profileId);
    // Second step: the timelines of all groups at once, listed by group id.
    const auto timelines =
        screens.storedRelated(db::HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, groupIds);
    auto& store = screens.store();
    QStringList week;
    for (const auto& entity : store.getManyById(db::EntityType::TimelineGroup, groupIds, Current)) {
        const auto group = std::static_pointer_cast<db::TimelineGroup>(entity);
        QStringList ranges;
        for (const auto& t : store.getManyById(door ? db::EntityType::DoorTimeline : db::EntityType::AccessTimeline,
                                               timelines.value(group->getId()), Current)) {
            const auto timeline = std::static_pointer_cast<db::Timeline>(t);
            QString text = timeline->getStartTime().toString(Hm) + "-" + timeline->getEndTime().toString(Hm);
            // A door range also shows its operation, as in "08:00-16:59/2".
            if (door)
                text += "/" + QString::number(db::toInt(std::static_pointer_cast<db::DoorTimeline>(t)->getOperation()));
            ranges << text;
        }
        // The times have leading zeros, so sorting the texts sorts the ranges by their start.
        ranges.sort();
        // Monday to Friday with group number 7 reads "31:7:08:00-16:59". Cutting such a text apart
        // must allow for the colons inside the times, see cloneCopiesTheWeek().
        week << QStringLiteral("%1:%2:%3")
                    .arg(db::toInt(group->getWeekdays()))
                    .arg(group->getNumber())
                    .arg(ranges.join(' '));
    }
    // Sorted as text and not by number: "31" comes before "64", but "128" would come before both.
    // Expected lists have to follow the same order.
    week.sort();
    return week;
}

int tst_ProfileEditors::storeProfile(bool door, const QString& name, int number,
                                     QList<QPair<unsigned, QStringList>> groups, bool builtIn, QList<int> groupNumbers)
{
    std::shared_ptr<db::Entity> profile;
    const auto set = profileSet(door, name, number, groups, builtIn, groupNumbers, &profile);
    // The id given by create() is temporary; it has to be noted before saving, to find the final
    // one.
    const int temporary = profile->getId();
    // Saving returns, for each type, a map from temporary to final ids. Where the map has no
    // entry, the id is returned as it was.
    return screens.store().persistDataSet(set).value(profile->getType()).value(temporary, temporary);
}

std::shared_ptr<DataSet> tst_ProfileEditors::profileSet(bool door, const QString& name, int number,
                                                        QList<QPair<unsigned, QStringList>> groups, bool builtIn,
                                                        QList<int> groupNumbers, std::shared_ptr<db::Entity>* made)
{
    auto& store = screens.store();
    auto set = std::make_shared<DataSet>();
    // The set is only built here; nothing reaches the database until the caller saves it, and what
    // the store creates has temporary ids up to then.
    std::shared_ptr<db::Entity> profile =
        store.create(door ? db::EntityType::DoorProfile : db::EntityType::TimeProfile);
    if (door) {
        auto typed = std::static_pointer_cast<db::DoorProfile>(profile);
        typed->setName(name);
        typed->setNumber(number);
        typed->setIsBuiltIn(builtIn);
        set->addEntities({profile}, DataSet::createdTag + db::DoorProfile::typeName);
    } else {
        auto typed = std::static_pointer_cast<db::TimeProfile>(profile);
        typed->setName(name);
        typed->setNumber(number);
        typed->setIsBuiltIn(builtIn);
        set->addEntities({profile}, DataSet::createdTag + db::TimeProfile::typeName);
    }
    for (int i = 0; i < groups.size(); ++i) {
        auto group = std::static_pointer_cast<db::TimelineGroup>(store.create(db::EntityType::TimelineGroup));
        // The mask is taken as given, without a check for days used twice, so that tests can build
        // weeks that must be refused.
        group->setWeekdays(db::intToWeekdayType(int(groups.at(i).first)));
        // A group without a number here keeps the default, which storedWeek() shows as 0.
        if (i < groupNumbers.size())
            group->setNumber(groupNumbers.at(i));
        set->addEntities({group}, DataSet::createdTag + db::TimelineGroup::typeName);
        // The profile is the first side of the link and the group the second; the relation class
        // depends on the kind.
        if (door)
            set->addRelations({RelationWithKeys(std::make_shared<db::DoorProfileDoorTimelineRelation>(),
                                                profile->getId(), group->getId())},
                              DataSet::createdTag);
        else
            set->addRelations({RelationWithKeys(std::make_shared<db::TimeProfileTimelineRelation>(), profile->getId(),
                                                group->getId())},
                              DataSet::createdTag);
        // An empty list leaves a group with days and without ranges, which some tests want.
        for (const QString& range : groups.at(i).second) {
            auto timeline = std::static_pointer_cast<db::Timeline>(
                store.create(door ? db::EntityType::DoorTimeline : db::EntityType::AccessTimeline));
            // "08:00-16:59" is cut at the hyphen, and both times are stored unchanged. In contrast
            // to addRange(), the end is not the one that an operator sees.
            timeline->setStartTime(hm(range.section('-', 0, 0)));
            timeline->setEndTime(hm(range.section('-', 1, 1)));
            // Each door range made here is closed, which is why the expected weeks of such
            // profiles end in "/2".
            if (door)
                std::static_pointer_cast<db::DoorTimeline>(timeline)->setOperation(db::DoorTimelineOperation::Closed);
            set->addEntities({timeline},
                             DataSet::createdTag + (door ? db::DoorTimeline::typeName : db::AccessTimeline::typeName));
            set->addRelations({RelationWithKeys(std::make_shared<db::TimelineGroupTimelinesRelation>(), group->getId(),
                                                timeline->getId())},
                              DataSet::createdTag);
        }
    }
    // Handed out for callers that need the temporary id, as storeProfile() does.
    if (made)
        *made = profile;
    return set;
}

// Sends a set as the dialogs do, but without their checks, so a refusal is the backend's own.
QString tst_ProfileEditors::saveThroughFacade(bool door, const std::shared_ptr<DataSet>& changes)
{
    // The context is that of the operator now logged in, so a main window has to be open before
    // this is called.
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    const auto service = facade<common::IAccessControlAPIService>();
    return failureOf(door ? service->saveDataForEditDoorProfileDialog(changes, auth->getCallerContext())
                          : service->saveDataForEditTimeProfileDialog(changes, auth->getCallerContext()));
}

// -- the range row --

void tst_ProfileEditors::timeRangeRow_data()
{
    QTest::addColumn<bool>("door");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("stored"); // start-end as stored
    QTest::addColumn<QString>("box"); // "" (nothing typed), "from" or "to"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after"); // stored start-end afterwards
    QTest::addColumn<QString>("shown"); // the two boxes' texts
    QTest::addColumn<bool>("valid");
    QTest::newRow("end shown a minute later") << false << false << "08:00-09:59"
                                              << ""
                                              << ""
                                              << "08:00-09:59"
                                              << "08:00-10:00" << true;
    // The boxes show one minute more than is stored. For 23:59 that passes midnight and gives
    // 00:00.
    QTest::newRow("day's end shown as 00:00") << false << false << "22:00-23:59"
                                              << ""
                                              << ""
                                              << "22:00-23:59"
                                              << "22:00-00:00" << true;
    // The other way round, one minute is taken off: 10:00 becomes 09:59.
    QTest::newRow("10:00 typed as end stores 09:59") << false << false << "08:00-08:59"
                                                     << "to"
                                                     << "10:00"
                                                     << "08:00-09:59"
                                                     << "08:00-10:00" << true;
    // 23:59 is a normal end and loses its minute too. To reach the end of the day, 00:00 has to be
    // entered.
    QTest::newRow("23:59 typed as end stores 23:58") << false << false << "08:00-08:59"
                                                     << "to"
                                                     << "23:59"
                                                     << "08:00-23:58"
                                                     << "08:00-23:59" << true;
    // The box keeps the text as typed while the range gets the proper time.
    QTest::newRow("one-digit hour") << false << false << "08:00-09:59"
                                    << "from"
                                    << "7:45"
                                    << "07:45-09:59"
                                    << "7:45-10:00" << true;
    // The box itself keeps other characters out ("07.45" becomes 07:45).
    for (const QString& bad : QStringList{"24:00", "7:5"})
        QTest::newRow(qPrintable("refused " + bad)) << false << false << "08:00-09:59"
                                                    << "from" << bad << "08:00-09:59" << bad + "-10:00" << false;
    // The start moves to 11:00 and the stored end of 09:59 is pulled up to it. The end is then
    // shown a minute later, as 11:01.
    QTest::newRow("a range's start after its end moves the end") << false << false << "08:00-09:59"
                                                                 << "from"
                                                                 << "11:00"
                                                                 << "11:00-11:00"
                                                                 << "11:00-11:01" << true;
    // The same entry in the input row changes nothing but the start, since the operator may still
    // be about to enter the end. The row is invalid in the meantime.
    QTest::newRow("the input row's start after its end stays") << false << true << "08:00-09:59"
                                                               << "from"
                                                               << "11:00"
                                                               << "11:00-09:59"
                                                               << "11:00-10:00" << false;
    QTest::newRow("door row") << true << false << "08:00-09:59"
                              << "to"
                              << "12:00"
                              << "08:00-11:59"
                              << "08:00-12:00" << true;
}

void tst_ProfileEditors::timeRangeRow()
{
    QFETCH(bool, door);
    QFETCH(bool, isNew);
    QFETCH(QString, stored);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    QFETCH(bool, valid);
    // Held by the base class, so that the rest of the test is the same for both kinds.
    std::shared_ptr<db::Timeline> range;
    if (door)
        range = std::make_shared<db::DoorTimeline>();
    else
        range = std::make_shared<db::AccessTimeline>();
    range->setStartTime(hm(stored.section('-', 0, 0)));
    range->setEndTime(hm(stored.section('-', 1, 1)));
    client::TimeRangeWidget row(range, isNew);
    // The spies have to be connected before anything is typed, as they record nothing from
    // earlier.
    QSignalSpy updates(&row, &client::TimeRangeWidget::timeRangeUpdated);
    QSignalSpy invalid(&row, &client::TimeRangeWidget::sigInvalidValue);
    QSignalSpy pressed(&row, &client::TimeRangeWidget::timeRangeButtonClicked);
    if (!box.isEmpty()) {
        client::TimeComboBox* edited = box == "from" ? row.getTimeFrom() : row.getTimeTo();
        edited->setCurrentText(typed);
        // Typing is finished by leaving the box; before that the row has not looked at the text.
        emit edited->lostFocus();
        QCOMPARE(updates.size(), 1); // also when the text was refused
        // Unchanged since it was taken over: nothing to tell.
        emit edited->lostFocus();
        QCOMPARE(updates.size(), 1);
    }
    // Two sides are compared: what the range holds, and what the boxes show. For a refused text
    // they differ, as the range keeps its old value and the box the wrong text.
    QCOMPARE(range->getStartTime().toString(Hm) + "-" + range->getEndTime().toString(Hm), after);
    QCOMPARE(row.getTimeFrom()->currentText() + "-" + row.getTimeTo()->currentText(), shown);
    QCOMPARE(row.validate(), valid && !(range->getEndTime() < range->getStartTime()));
    // The row is never shown in this test, so isVisible() would be false in any case;
    // isVisibleTo() tells whether it would appear along with the row.
    QCOMPARE(row.findChild<QComboBox*>(QStringLiteral("comboType"))->isVisibleTo(&row), door);
    row.findChild<QPushButton*>(QStringLiteral("btnAddRemove"))->click();
    // Only the input row holds back an invalid range; a range's row always removes.
    const bool held = isNew && !valid;
    // For the input row with 11:00-10:00 the click gives one invalid signal and no button signal;
    // for a range's own row it is the reverse, even after a refused text.
    QCOMPARE(invalid.size(), held ? 1 : 0);
    QCOMPARE(pressed.size(), held ? 0 : 1);
}

void tst_ProfileEditors::doorRowTakesAListedMode()
{
    auto range = std::make_shared<db::DoorTimeline>();
    range->setStartTime(QTime(8, 0));
    range->setEndTime(QTime(9, 59));
    // Set before the row is built, so the selector has to find the stored mode by itself.
    range->setOperation(db::DoorTimelineOperation::ManagerOpen);
    client::TimeRangeWidget row(range, false);
    auto* type = row.findChild<QComboBox*>(QStringLiteral("comboType"));
    QCOMPARE(type->count(), 12);
    // The position in the selector is also the index in the list of modes. Operations are compared
    // as numbers, which makes a failure readable.
    QCOMPARE(db::toInt(client::DoorConfigurationHelper::DoorModes.at(type->currentIndex()).getOperation()),
             db::toInt(db::DoorTimelineOperation::ManagerOpen));
    // The choice goes straight into the range, without a button or a change of focus.
    type->setCurrentIndex(Open);
    QCOMPARE(db::toInt(range->getOperation()),
             db::toInt(client::DoorConfigurationHelper::DoorModes.at(Open).getOperation()));
    QCOMPARE(row.getColor(), client::DoorConfigurationHelper::DoorModes.at(Open).getColor());
}

// -- the editor core, both kinds --

void tst_ProfileEditors::rangesAddedInTheEditor_data()
{
    QTest::addColumn<bool>("door");
    QTest::addColumn<QStringList>("added"); // "from-to/mode", the end as shown
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<QString>("warning");
    for (const bool door : {false, true}) {
        const QString kind = door ? "door: " : "time: ";
        QTest::newRow(qPrintable(kind + "one")) << door << QStringList{"08:00-10:00/2"} << "08:00-09:59"
                                                << "";
        // 08:00-10:00 and 09:00-12:00 overlap and have the same mode, so one range from 08:00 to
        // 11:59 remains.
        QTest::newRow(qPrintable(kind + "overlap merges"))
            << door << QStringList{"08:00-10:00/2", "09:00-12:00/2"} << "08:00-11:59"
            << "";
        // Entered in reverse order on purpose: the later range comes first and must end up second.
        QTest::newRow(qPrintable(kind + "sorted by start"))
            << door << QStringList{"14:00-15:00/2", "08:00-09:00/2"} << "08:00-08:59 14:00-14:59"
            << "";
        // An invalid entry adds nothing and leads to one message.
        QTest::newRow(qPrintable(kind + "start after end")) << door << QStringList{"12:00-10:00/2"} << ""
                                                            << "Interval is not valid.";
        // 00:00 as an end means the end of the day. It is stored as 23:59, so the range does not
        // count as ending before it starts.
        QTest::newRow(qPrintable(kind + "to midnight")) << door << QStringList{"22:00-00:00/2"} << "22:00-23:59"
                                                        << "";
    }
    // Only a door range can differ in what it does: inside another it splits it.
    QTest::newRow("door: other mode inside splits")
        << true << QStringList{"08:00-18:00/2", "12:00-13:00/1"} << "08:00-11:59 12:00-12:59 13:00-17:59"
        << "";
    // The same two entries as in the row before: a time profile has no modes, so the inner range
    // adds nothing to the outer one.
    QTest::newRow("time: inside is absorbed") << false << QStringList{"08:00-18:00/2", "12:00-13:00/1"} << "08:00-17:59"
                                              << "";
}

void tst_ProfileEditors::rangesAddedInTheEditor()
{
    QFETCH(bool, door);
    QFETCH(QStringList, added);
    QFETCH(QString, ranges);
    QFETCH(QString, warning);
    Editing editing = open(door);
    QVERIFY(editing.schedule);
    // "08:00-10:00/2" is cut at the hyphen into the start and "10:00/2", and the latter at the
    // slash into the end and the mode.
    for (const QString& range : added)
        addRange(editing, range.section('-', 0, 0), range.section('-', 1, 1).section('/', 0, 0),
                 range.section('/', 1, 1).toInt());
    const auto current = editing.schedule->rangesOf(editing.schedule->current());
    QCOMPARE(describe(current), ranges);
    // The titles are compared as a whole list, so a message that was not expected fails the test
    // as well.
    QCOMPARE(questions.titles(), warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(editing.schedule->slider()->getRangeCount(), current.size());
    // Two entries and three resulting ranges occur just in the row that splits. The piece in the
    // middle must have the mode of the second entry.
    if (door && added.size() == 2 && ranges.count(' ') == 2) {
        const auto door0 = std::static_pointer_cast<db::DoorTimeline>(current.at(1));
        QCOMPARE(db::toInt(door0->getOperation()), db::toInt(db::DoorTimelineOperation::Closed));
    }
    // The next proposal starts where the last range added ended.
    if (warning.isEmpty()) {
        // After 14:00-15:00 and then 08:00-09:00 the proposal starts at 09:00: what counts is the
        // last entry, not the latest range.
        const QTime next = hm(added.last().section('-', 1, 1).section('/', 0, 0));
        QCOMPARE(editing.schedule->input()->getTimeline()->getStartTime(), next);
    }
}

void tst_ProfileEditors::sliderAndRowsStayInStep()
{
    Editing editing = open(false);
    QVERIFY(editing.schedule);
    addRange(editing, "08:00", "10:00");
    addRange(editing, "12:00", "14:00");
    widgets::RangeSlider* slider = editing.schedule->slider();
    QCOMPARE(slider->getRangeCount(), 2);
    // These pointers refer to the ranges being edited, so the checks below see every later change
    // without asking again.
    const auto ranges = editing.schedule->rangesOf(editing.schedule->current());

    // Dragged by its body an hour later: the row and the preview follow.
    const int y = slider->height() / 4;
    // 9.0 lies in the middle of 08:00-10:00, away from both handles, so the press takes hold of
    // the range as a whole.
    const QPoint from(slider->valueToX(9.0), y);
    const QPoint to(slider->valueToX(10.0), y);
    QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // For a move no button is the cause of the event, but the left one is held. Without that state
    // the slider would not see a drag.
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    for (QMouseEvent* event : {&press, &move, &release})
        QApplication::sendEvent(slider, event);
    const QTime start = ranges.at(0)->getStartTime();
    // One pixel stands for several minutes and the pointer position is rounded to it, so the new
    // start is accepted within five minutes of 09:00.
    QVERIFY2(qAbs(start.secsTo(QTime(9, 0))) <= 5 * 60, qPrintable(start.toString()));
    // Moving must keep the length: two hours less the one minute by which stored ends are earlier,
    // 7140 seconds.
    QCOMPARE(ranges.at(0)->getStartTime().secsTo(ranges.at(0)->getEndTime()), 2 * 3600 - 60);
    const auto rows = editing.dialog->findChildren<client::TimeRangeWidget*>(QStringLiteral("rangeRow"));
    QCOMPARE(rows.first()->getTimeFrom()->currentText(), start.toString(Hm));
    const unsigned days =
        client::WeekdayHelper::maskFromBitArray(editing.schedule->weekdaysOf(editing.schedule->current()));
    const auto week = client::WeekdayHelper::getWeekdaysInOrder(nullptr);
    // The preview has one row for each day in display order, so this finds the first row that
    // belongs to the current group.
    const int day = int(std::find_if(week.cbegin(), week.cend(),
                                     [days](auto each) { return client::WeekdayHelper::isWeekdayInMask(each, days); })
                        - week.cbegin());
    QCOMPARE(common::DateTimeHelper::doubleToTime(
                 editing.schedule->weekPreview()->getRowRanges(day).first().first.getLower()),
             start);

    // A row's start typed before the previous range's start is put one minute after it.
    client::TimeComboBox* secondStart = rows.at(1)->getTimeFrom();
    // About 07:00 against a first range that now starts near 09:00: the ranges must keep their
    // order, so the entry is moved to the first start plus a minute, about 09:01.
    secondStart->setCurrentText(QStringLiteral("07:00"));
    emit secondStart->lostFocus();
    QCOMPARE(ranges.at(1)->getStartTime(), start.addSecs(60));
    // The correction has to reach the slider too, not just the row in which it was typed.
    QCOMPARE(common::DateTimeHelper::doubleToTime(slider->getIntervalAt(1).getLower()), start.addSecs(60));
}

// One row for each kind. Four other data functions call this one, so a column or row added here
// reaches their tests as well.
void tst_ProfileEditors::aSixthRangeIsRefused_data()
{
    QTest::addColumn<bool>("door");
    QTest::newRow("time") << false;
    QTest::newRow("door") << true;
}

void tst_ProfileEditors::aSixthRangeIsRefused()
{
    QFETCH(bool, door);
    Editing editing = open(door);
    QVERIFY(editing.schedule);
    // Four separate ranges of one hour, with gaps of an hour between them so that none are merged.
    for (const QString& from : QStringList{"00:00", "02:00", "04:00", "06:00"})
        addRange(editing, from, hm(from).addSecs(3600).toString(Hm));
    QVERIFY(editing.dialog->findChild<QWidget*>(QStringLiteral("addRangeWidget"))->isVisible());
    // 06:15-06:30 with another mode cuts 06:00-07:00 into three. With the three other ranges that
    // makes six, one above the limit, so the entry is refused as a whole and the four stay as they
    // were.
    if (door) {
        // Splitting one of four makes six.
        addRange(editing, "06:15", "06:30", Closed);
        QCOMPARE(questions.titles(), QStringList{"Too many time ranges"});
        QCOMPARE(editing.schedule->rangesOf(editing.schedule->current()).size(), 4);
    }
    addRange(editing, "08:00", "09:00");
    QCOMPARE(editing.schedule->rangesOf(editing.schedule->current()).size(), 5);
    // With five ranges the limit is reached, and the input row disappears.
    QVERIFY(!editing.dialog->findChild<QWidget*>(QStringLiteral("addRangeWidget"))->isVisible());
    // What the hidden row would add is refused all the same.
    questions.asked.clear();
    // The hidden row still has its timeline. Filling it and calling the handler directly tests the
    // limit itself and not just the hiding.
    auto sixth = editing.schedule->input()->getTimeline();
    sixth->setStartTime(QTime(20, 0));
    sixth->setEndTime(QTime(20, 59));
    editing.schedule->onTimeRangeButtonClicked(true, sixth);
    QCOMPARE(questions.titles(), QStringList{"Too many time ranges"});
    QCOMPARE(editing.schedule->rangesOf(editing.schedule->current()).size(), 5);
    // Removing one shows the input row again.
    editing.dialog->findChild<client::TimeRangeWidget*>(QStringLiteral("rangeRow"))
        ->findChild<QPushButton*>(QStringLiteral("btnAddRemove"))
        ->click();
    QCOMPARE(editing.schedule->rangesOf(editing.schedule->current()).size(), 4);
    QVERIFY(editing.dialog->findChild<QWidget*>(QStringLiteral("addRangeWidget"))->isVisible());
}

void tst_ProfileEditors::newProfileSavedWithItsWeek_data()
{
    aSixthRangeIsRefused_data();
}

void tst_ProfileEditors::newProfileSavedWithItsWeek()
{
    QFETCH(bool, door);
    const QString name = door ? QStringLiteral("Day gate") : QStringLiteral("Weekday hours");
    const auto timelineType = door ? db::EntityType::DoorTimeline : db::EntityType::AccessTimeline;
    // Other tests have stored timelines too, so the check at the end works with the difference.
    const int timelinesBefore = storedCount(timelineType);
    Editing editing = open(door);
    QVERIFY(editing.schedule);
    auto* nameEdit = editing.dialog->findChild<QLineEdit*>(QStringLiteral("name"));
    // The name is typed with spaces around it and three in the middle. It is looked up later in
    // its plain form, so the editor must trim it and reduce inner spaces to one.
    QTest::keyClicks(nameEdit, "  " + name.section(' ', 0, 0) + "   " + name.section(' ', 1) + " ");
    // Which days the first group starts with is the editor's choice; the mask is read and not
    // assumed.
    const unsigned firstDays =
        client::WeekdayHelper::maskFromBitArray(editing.schedule->weekdaysOf(editing.schedule->current()));
    addRange(editing, "08:00", "17:00");
    // A second group for the days left, with one range.
    editing.schedule->addGroup();
    // The new group has become the current one, so this range goes there and not into the first.
    addRange(editing, "09:00", "12:00", Closed);
    const unsigned secondDays =
        client::WeekdayHelper::maskFromBitArray(editing.schedule->weekdaysOf(editing.schedule->current()));
    // The second group may get none of the first group's days, or the save would be refused.
    QCOMPARE(firstDays & secondDays, 0u);
    takeScreenPicture(editing.dialog,
                      door ? QStringLiteral("door-profile-editor") : QStringLiteral("time-profile-editor"));
    QVERIFY(pressOk(editing));
    // The save runs in the background after the click, so the store is asked until the profile
    // appears.
    QTRY_VERIFY_WITH_TIMEOUT(storedProfile(door, name), Patience);
    QCOMPARE(questions.titles(), QStringList());
    // The stored operation numbers, see the note at the selector positions. Time profiles have no
    // such suffix.
    const QString open = door ? "/1" : "";
    const QString closed = door ? "/2" : "";
    // New groups have the number 0. The masks are filled in from what the editor chose.
    QStringList expected{QStringLiteral("%1:0:08:00-16:59%2").arg(firstDays).arg(open),
                         QStringLiteral("%1:0:09:00-11:59%2").arg(secondDays).arg(closed)};
    expected.sort();
    QCOMPARE(storedWeek(door, storedProfile(door, name)->getId()), expected);
    // The input row's proposals are not stored.
    QCOMPARE(storedCount(timelineType), timelinesBefore + 2);
}

void tst_ProfileEditors::acceptanceQuestions_data()
{
    QTest::addColumn<bool>("door");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<Replies>("replies");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("saved");
    using B = QMessageBox;
    for (const bool door : {false, true}) {
        const QString kind = door ? "door: " : "time: ";
        // No must stop the save after the question.
        QTest::newRow(qPrintable(kind + "empty group, No"))
            << door << "empty" << Replies{B::No} << QStringList{"Empty timelines"} << false;
        // However many groups are empty, the operator is asked once, and a single Yes is enough to
        // save.
        QTest::newRow(qPrintable(kind + "two empty groups, one question"))
            << door << "two empty" << Replies{B::Yes} << QStringList{"Empty timelines"} << true;
        QTest::newRow(qPrintable(kind + "ranges without days, No"))
            << door << "unassigned" << Replies{B::No} << QStringList{"Unassigned timelines"} << false;
        QTest::newRow(qPrintable(kind + "ranges without days, Yes"))
            << door << "unassigned" << Replies{B::Yes} << QStringList{"Unassigned timelines"} << true;
    }
    // Tested from the last group: the empty one is asked about first.
    QTest::newRow("time: a shared weekday")
        << false << "clash" << Replies{B::Yes} << QStringList{"Empty timelines", "Conflicting timelines"} << false;
}

void tst_ProfileEditors::acceptanceQuestions()
{
    QFETCH(bool, door);
    QFETCH(QString, setUp);
    QFETCH(Replies, replies);
    QFETCH(QStringList, asked);
    QFETCH(bool, saved);
    // Counts up over all rows, so each one looks for a name that no earlier row can have stored.
    static int made = 0;
    const QString name = QStringLiteral("Checked %1").arg(++made);
    const QStringList before = setUp == "clash" ? storedWeek(false, clash) : QStringList();
    Editing editing = open(door, setUp == "clash" ? clash : 0);
    QVERIFY(editing.schedule);
    if (setUp != "clash")
        QTest::keyClicks(editing.dialog->findChild<QLineEdit*>(QStringLiteral("name")), name);
    // A new profile starts with one empty group; this adds the second.
    if (setUp == "two empty")
        editing.schedule->addGroup();
    // The first group holds the days already, so its copy has the ranges and no day to apply them
    // to.
    if (setUp == "unassigned") {
        addRange(editing, "08:00", "10:00");
        editing.schedule->cloneGroup();
    }
    // Set right before OK, so that no earlier question can use up a reply.
    answers = replies;
    QVERIFY(pressOk(editing));
    // A save is waited for in the store. For a refusal the expected titles and the end of all
    // running work are awaited, as there is nothing in the store to wait for.
    if (saved)
        QTRY_VERIFY_WITH_TIMEOUT(storedProfile(door, name), Patience);
    else // refused: asked, and nothing sent
        QTRY_VERIFY_WITH_TIMEOUT(questions.titles() == asked && !editing.dialog->hasPendingManagedTask(), Patience);
    QCOMPARE(questions.titles(), asked);
    QCOMPARE(bool(storedProfile(door, name)), saved);
    // The new name is not typed in this case, so the check that counts is that the stored week is
    // the same as before.
    if (setUp == "clash")
        QCOMPARE(storedWeek(false, clash), before);
}

void tst_ProfileEditors::editReplacesGroupsAndKeepsNumbers_data()
{
    aSixthRangeIsRefused_data();
}

void tst_ProfileEditors::editReplacesGroupsAndKeepsNumbers()
{
    QFETCH(bool, door);
    // The time row edits the office profile itself, which has one group more afterwards; later
    // tests therefore read its week anew.
    const int id = door ? storeProfile(true, QStringLiteral("Numbered"), 7,
                                       {{MonToFri, {"08:00-16:59"}}, {Saturday, {"09:00-11:59"}}}, false, {7, 9})
                        : office;
    // Asks the store at each call, since the ids are needed both before and after the save.
    const auto groupIdsOf = [&] {
        return screens
            .storedRelated(door ? db::HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle
                                : db::HandleType::TimeProfileTimelineRelation_TimelineGroupsHandle,
                           {id})
            .value(id);
    };
    const QList<int> oldGroups = groupIdsOf();
    QCOMPARE(oldGroups.size(), 2);
    Editing editing = open(door, id);
    QVERIFY(editing.schedule);
    QCOMPARE(editing.schedule->groups().size(), 2);
    // Monday to Friday and Saturday are taken, which leaves 64 as the one free day. This holds as
    // long as no custom day is stored; with one the mask would be 192.
    editing.schedule->addGroup(); // Sunday
    addRange(editing, "10:00", "11:00", Closed);
    QVERIFY(pressOk(editing));
    // Three groups instead of two show that the save has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(groupIdsOf().size() == 3, Patience);
    // The save writes new groups in place of the old ones, so ids of groups must not be kept
    // beyond an edit.
    for (const int old : oldGroups)
        QVERIFY(!groupIdsOf().contains(old));
    const QString op = door ? "/2" : "";
    // Although the groups are new, 7 and 9 pass to their successors with the same days. The added
    // group starts with 0.
    QCOMPARE(storedWeek(door, id),
             (QStringList{QStringLiteral("31:7:08:00-16:59%1").arg(op), QStringLiteral("32:9:09:00-11:59%1").arg(op),
                          QStringLiteral("64:0:10:00-10:59%1").arg(op)}));
    // The replaced groups' timelines are not left behind.
    const auto timelineType = door ? db::EntityType::DoorTimeline : db::EntityType::AccessTimeline;
    // None of the old group ids may still have a timeline linked to it.
    QCOMPARE(screens.storedRelated(db::HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, oldGroups).size(),
             0);
    Q_UNUSED(timelineType)
}

void tst_ProfileEditors::cloneCopiesTheWeek_data()
{
    aSixthRangeIsRefused_data();
}

void tst_ProfileEditors::cloneCopiesTheWeek()
{
    QFETCH(bool, door);
    const int source = door ? night : office;
    const QString sourceName = door ? QStringLiteral("Night") : QStringLiteral("Office hours");
    const QStringList week = storedWeek(door, source);
    // Opened as a new profile, with the source named in the arguments; the source itself is not
    // opened for editing.
    Editing editing = open(door, 0, {{QStringLiteral("cloneProfileId"), source}});
    QVERIFY(editing.schedule);
    QCOMPARE(editing.dialog->findChild<QLineEdit*>(QStringLiteral("name"))->text(), sourceName + " Clone");
    // The copied groups must not be the stored ones, otherwise saving the copy would take them
    // away from the source.
    for (const auto& group : editing.schedule->groups())
        QVERIFY(!group->isPersistent());
    QVERIFY(pressOk(editing));
    QTRY_VERIFY_WITH_TIMEOUT(storedProfile(door, sourceName + " Clone"), Patience);
    const int copy = storedProfile(door, sourceName + " Clone")->getId();
    QStringList expected;
    // "31:7:08:00-16:59" becomes "31:0:08:00-16:59". The last part is taken from the third field
    // to the end, so the colons of the times are kept.
    for (QString group : week) // copies take no numbers
        expected << group.section(':', 0, 0) + ":0:" + group.section(':', 2);
    QCOMPARE(storedWeek(door, copy), expected);
    QCOMPARE(storedWeek(door, source), week);
}

void tst_ProfileEditors::customDaysJoinTheFreeDays()
{
    auto& store = screens.store();
    auto day = std::static_pointer_cast<db::DayType>(store.create(db::EntityType::DayType));
    day->setName(QStringLiteral("Holiday"));
    day->setShortName(QStringLiteral("Hol"));
    // The first bit after the seven weekdays, 128.
    day->setCustomWeekday(db::intToWeekdayType(int(FirstCustomDay)));
    auto set = std::make_shared<DataSet>();
    set->addEntities({day}, DataSet::createdTag + db::DayType::typeName);
    // Saved before the editor is opened, because the editor reads the list of days while it loads.
    store.persistDataSet(set);

    Editing editing = open(false);
    QVERIFY(editing.schedule);
    const unsigned first =
        client::WeekdayHelper::maskFromBitArray(editing.schedule->weekdaysOf(editing.schedule->current()));
    editing.schedule->addGroup();
    const unsigned added =
        client::WeekdayHelper::maskFromBitArray(editing.schedule->weekdaysOf(editing.schedule->current()));
    // The first group must have at least one real weekday, not just the custom day.
    QVERIFY(first & 127u);
    QCOMPARE(first & added, 0u);
    // Both groups together cover each day exactly once: 127 for the weekdays plus 128 for the
    // holiday.
    QCOMPARE(first | added, 127u | FirstCustomDay);
    // Seven weekdays and the holiday.
    QCOMPARE(editing.schedule->weekPreview()->getRowCount(), 8);
}

void tst_ProfileEditors::timeBoxesTakeOnlyTimes()
{
    const QStringList before = storedWeek(false, office);
    Editing editing = open(false, office);
    QVERIFY(editing.schedule);
    auto* row = editing.dialog->findChild<client::TimeRangeWidget*>(QStringLiteral("rangeRow"));
    QVERIFY(row);
    // The focus signal is left out here, so the row has not been told about the text; pressing OK
    // must find the wrong value by itself.
    row->getTimeFrom()->setCurrentText(QStringLiteral("ab:cd"));
    QVERIFY(pressOk(editing));
    // The complaint appears in the dialog's label and not in a message box, and the dialog stays
    // open.
    QTRY_COMPARE_WITH_TIMEOUT(editing.dialog->findChild<QLabel*>(QStringLiteral("validationLabel"))->text(),
                              QStringLiteral("Invalid time value entered!"), Patience);
    QVERIFY(editing.dialog->isVisible());
    QCOMPARE(storedWeek(false, office), before);
}

// -- names, interlocks and what the backend checks again --

void tst_ProfileEditors::namesTheDialogRefuses_data()
{
    QTest::addColumn<bool>("door");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    for (const bool door : {false, true}) {
        const QString kind = door ? "door: " : "time: ";
        // The limits are tested from both sides: 2 and 51 characters are refused, 50 are accepted.
        QTest::newRow(qPrintable(kind + "two characters")) << door << "ab" << false;
        QTest::newRow(qPrintable(kind + "51 characters")) << door << QString(51, 'x') << false;
        QTest::newRow(qPrintable(kind + "50 characters")) << door << QString(50, door ? 'd' : 't') << true;
        // Markup is a valid name and must be stored exactly as typed.
        QTest::newRow(qPrintable(kind + "markup kept as text"))
            << door << (door ? "<b>Bold</b> door" : "<b>Bold</b> hours") << true;
    }
}

void tst_ProfileEditors::namesTheDialogRefuses()
{
    QFETCH(bool, door);
    QFETCH(QString, name);
    QFETCH(bool, saved);
    const int before = storedCount(door ? db::EntityType::DoorProfile : db::EntityType::TimeProfile);
    Editing editing = open(door);
    QVERIFY(editing.schedule);
    QTest::keyClicks(editing.dialog->findChild<QLineEdit*>(QStringLiteral("name")), name);
    // One range keeps the question about empty timelines from coming up, so the name is the only
    // thing left to object to.
    addRange(editing, "08:00", "10:00");
    QVERIFY(pressOk(editing));
    if (saved) {
        QTRY_VERIFY_WITH_TIMEOUT(storedProfile(door, name), Patience);
        return;
    }
    const QString message = door ? "Door profiles must have a name between 3 and 50 characters."
                                 : "Time profiles must have a name between 3 and 50 characters.";
    QTRY_COMPARE_WITH_TIMEOUT(editing.dialog->findChild<QLabel*>(QStringLiteral("validationLabel"))->text(), message,
                              Patience);
    // The message alone would not prove that nothing was saved along with it.
    QCOMPARE(storedCount(door ? db::EntityType::DoorProfile : db::EntityType::TimeProfile), before);
}

void tst_ProfileEditors::interlockedDoorIsNotKeptOpen()
{
    auto& store = screens.store();
    auto set = std::make_shared<DataSet>();
    // The name contains markup, so it can be seen whether it is escaped when the message is put
    // together.
    auto gate = std::static_pointer_cast<db::Door>(store.create(db::EntityType::Door));
    gate->setName(QStringLiteral("<b>Gate</b>"));
    // The door becomes part of an interlock by this link; without it the open range would be
    // allowed.
    auto pair = std::static_pointer_cast<db::InterlockConfig>(store.create(db::EntityType::InterlockConfig));
    pair->setName(QStringLiteral("Pair"));
    set->addEntities({gate}, DataSet::createdTag + db::Door::typeName);
    set->addEntities({pair}, DataSet::createdTag + db::InterlockConfig::typeName);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::InterlockConfigDoorsRelation>(), pair->getId(), gate->getId())},
        DataSet::createdTag);
    auto assignment = std::make_shared<db::DoorProfileDoorRelation>();
    // Valid since yesterday, so the assignment is in force now and does not depend on the time at
    // which the test runs.
    assignment->setValidFrom(QDateTime::currentDateTime().addDays(-1));
    set->addRelations({RelationWithKeys(assignment, night, gate->getId())}, DataSet::createdTag);
    store.persistDataSet(set);
    const QStringList before = storedWeek(true, night);

    // A closed range is fine; an open one is refused, naming the door as text.
    Editing editing = open(true, night);
    QVERIFY(editing.schedule);
    // The range does not touch the stored 20:00-21:59, so its mode is the only reason for a
    // refusal.
    addRange(editing, "06:00", "07:00", Open);
    QVERIFY(pressOk(editing));
    QTRY_VERIFY_WITH_TIMEOUT(questions.titles().contains("Interlock problem"), Patience);
    const QString text = questions.asked.last().text;
    // Message boxes can show rich text, so the name has to arrive escaped. The second condition
    // rules out that the raw form is there as well.
    QVERIFY2(text.contains("&lt;b&gt;Gate&lt;/b&gt;") && !text.contains("<b>Gate"), qPrintable(text));
    QVERIFY(editing.dialog->isVisible());
    QCOMPARE(storedWeek(true, night), before);

    // The same sent anyway is refused by the backend.
    const int group =
        screens.storedRelated(db::HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle, {night})
            .value(night)
            .first();
    // Built by hand with the same range as above, so the dialog's check is not involved.
    auto changes = std::make_shared<DataSet>();
    auto open = std::static_pointer_cast<db::DoorTimeline>(store.create(db::EntityType::DoorTimeline));
    open->setStartTime(QTime(6, 0));
    open->setEndTime(QTime(6, 59));
    open->setOperation(db::DoorTimelineOperation::Open);
    changes->addEntities({open}, DataSet::createdTag + db::DoorTimeline::typeName);
    changes->addRelations(
        {RelationWithKeys(std::make_shared<db::TimelineGroupTimelinesRelation>(), group, open->getId())},
        DataSet::createdTag + db::TimelineGroupTimelinesRelation::typeName);
    const QString failure = saveThroughFacade(true, changes);
    // The backend's text carries the name unescaped; escaping belongs to the place where it is
    // displayed.
    QVERIFY2(failure.contains("are part of an interlock") && failure.contains("<b>Gate</b>"), qPrintable(failure));
    QCOMPARE(storedWeek(true, night), before);
}

void tst_ProfileEditors::savesTheBackendRefuses_data()
{
    // The refusals are parts of the messages, not whole ones, and are looked for with contains().
    QTest::addColumn<bool>("door");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    for (const bool door : {false, true}) {
        const QString kind = door ? "door: " : "time: ";
        const QString profiles = door ? "Door profiles" : "Time profiles";
        QTest::newRow(qPrintable(kind + "two-character name")) << door << "ab" << profiles + " must have a name";
        QTest::newRow(qPrintable(kind + "51-character name")) << door << "long" << profiles + " must have a name";
        // Taken means a name of the same kind, "Night" for doors and "Office hours" for times.
        QTest::newRow(qPrintable(kind + "taken name")) << door << "taken"
                                                       << "already has this name";
        QTest::newRow(qPrintable(kind + "a weekday in two groups"))
            << door << "shared day"
            << "Day selection for timelines must not intersect!";
        QTest::newRow(qPrintable(kind + "six ranges")) << door << "six"
                                                       << "at most 5 time ranges";
        QTest::newRow(qPrintable(kind + "start after end")) << door << "reversed"
                                                            << "There are invalid timelines.";
        QTest::newRow(qPrintable(kind + "another kind's group")) << door << "foreign"
                                                                 << "can be saved here";
    }
    QTest::newRow("time: a built-in profile") << false << "built-in"
                                              << "Built-in profiles cannot be changed.";
}

void tst_ProfileEditors::savesTheBackendRefuses()
{
    QFETCH(bool, door);
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    // Needed for the caller context with which the set is sent.
    QVERIFY(program.openMainWindow(Editor));
    const auto profileType = door ? db::EntityType::DoorProfile : db::EntityType::TimeProfile;
    // The state of the store before the attempt. A refused save must leave all of it as it is,
    // including profiles that the set does not mention.
    const int profilesBefore = storedCount(profileType);
    const QStringList officeBefore = storedWeek(false, office);
    const QStringList neverBefore = storedWeek(false, never);
    std::shared_ptr<DataSet> changes;
    if (change == "built-in") {
        changes = std::make_shared<DataSet>();
        auto stored = std::static_pointer_cast<db::TimeProfile>(
            screens.store().getById(db::EntityType::TimeProfile, never, Current));
        stored->setName(QStringLiteral("Sometimes"));
        changes->addEntities({stored}, DataSet::updatedTag + db::TimeProfile::typeName);
    } else if (change == "foreign") {
        // A time profile's group changed through the other kind's save.
        const auto& handle = door ? db::HandleType::TimeProfileTimelineRelation_TimelineGroupsHandle
                                  : db::HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle;
        const int owner = door ? office : night;
        const int groupId = screens.storedRelated(handle, {owner}).value(owner).first();
        auto group = std::static_pointer_cast<db::TimelineGroup>(
            screens.store().getById(db::EntityType::TimelineGroup, groupId, Current));
        // All seven weekdays, a change that would show in the stored week if it went through.
        group->setWeekdays(db::intToWeekdayType(127));
        changes = std::make_shared<DataSet>();
        changes->addEntities({group}, DataSet::updatedTag + db::TimelineGroup::typeName);
    } else {
        QString name = QStringLiteral("Sent %1").arg(change);
        // A valid week to start from. Each case below spoils one thing in it, so the refusal can
        // have no other cause.
        QList<QPair<unsigned, QStringList>> groups{{MonToFri, {"08:00-09:59"}}};
        if (change == "ab")
            name = "ab";
        if (change == "long")
            name = QString(51, 'y');
        if (change == "taken")
            name = door ? "Night" : "Office hours";
        // Monday is already part of the first group's 31.
        if (change == "shared day")
            groups << QPair<unsigned, QStringList>{Monday, {}};
        // Six ranges that do not overlap, so their number is the only objection.
        if (change == "six")
            groups = {
                {MonToFri, {"00:00-00:59", "02:00-02:59", "04:00-04:59", "06:00-06:59", "08:00-08:59", "10:00-10:59"}}};
        // The start is one minute after the end.
        if (change == "reversed")
            groups = {{MonToFri, {"10:00-09:59"}}};
        changes = profileSet(door, name, 0, groups);
    }
    const QString failure = saveThroughFacade(door, changes);
    QVERIFY2(failure.contains(refusal), qPrintable(failure));
    QCOMPARE(storedCount(profileType), profilesBefore);
    QCOMPARE(storedWeek(false, office), officeBefore);
    QCOMPARE(storedWeek(false, never), neverBefore);
    // Fetched again from the store, because the object renamed above would show the new name in
    // any case.
    const auto stillNever =
        std::static_pointer_cast<db::TimeProfile>(screens.store().getById(db::EntityType::TimeProfile, never, Current));
    QCOMPARE(stillNever->getName(), QStringLiteral("Never"));
}

void tst_ProfileEditors::anotherSessionsLockRefusesTheSave()
{
    // A second session beside the one in the main window; locks belong to sessions, so this one
    // can hold what the editor wants.
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();
    const auto locks = facade<common::IResourceLockService>();
    // The lock names one profile by kind and id, so other profiles stay free.
    const QMap<common::LockableResource, common::ResourceLockType> officeLocked{
        {{common::LockableResource::EntityKind, db::EntityType::TimeProfile, office}, common::ResourceLockType::Write}};
    QVERIFY(resultOf(locks->acquireLocks(officeLocked, rival)));
    const QStringList before = storedWeek(false, office);

    // The editor opened meanwhile names the holder and stays read-only.
    answers = {QMessageBox::Close};
    Editing editing = open(false, office);
    // The schedule is not looked at here, as the answer to the question decides whether the editor
    // goes on.
    QVERIFY(editing.dialog);
    QTRY_VERIFY_WITH_TIMEOUT(questions.titles().contains("Read-only mode"), Patience);
    QVERIFY2(questions.asked.last().text.contains(Rival), qPrintable(questions.asked.last().text));

    auto changes = std::make_shared<DataSet>();
    auto stored = std::static_pointer_cast<db::TimeProfile>(
        screens.store().getById(db::EntityType::TimeProfile, office, Current));
    stored->setName(QStringLiteral("Office time"));
    changes->addEntities({stored}, DataSet::updatedTag + db::TimeProfile::typeName);
    // The set is sent in spite of the read-only editor; the backend has to check the lock itself
    // and name its holder.
    const QString failure = saveThroughFacade(false, changes);
    QVERIFY2(failure.contains("being edited by " + Rival), qPrintable(failure));
    // Released before the last checks, since the save below and the later tests on this profile
    // would be refused otherwise.
    QCOMPARE(failureOf(locks->releaseLocks(officeLocked, rival)), QString());
    QVERIFY(storedProfile(false, "Office hours"));
    QCOMPARE(storedWeek(false, office), before);

    // Once released, the same save goes through.
    QCOMPARE(saveThroughFacade(false, changes), QString());
    QVERIFY(storedProfile(false, "Office time"));
    // The set holds this same object, so renaming it changes what is sent. The old name has to
    // come back because aReaderViewsOnly() looks for it.
    stored->setName(QStringLiteral("Office hours"));
    QCOMPARE(saveThroughFacade(false, changes), QString());
}

void tst_ProfileEditors::aReaderViewsOnly()
{
    const QStringList before = storedWeek(false, office);
    // Logged in as the operator with read access. The sending further down uses this session as
    // well.
    Editing editing = open(false, office, {}, Reader);
    QVERIFY(editing.schedule);
    // What would change the profile is out of reach: the name and the days are disabled, the input
    // row is hidden.
    QVERIFY(!editing.dialog->findChild<QLineEdit*>(QStringLiteral("name"))->isEnabled());
    QVERIFY(!editing.dialog->findChild<QWidget*>(QStringLiteral("addRangeWidget"))->isVisible());
    QVERIFY(!editing.schedule->days()->isEnabled());
    // OK stays usable for a reader and simply closes the dialog.
    QVERIFY(pressOk(editing));
    QTRY_VERIFY_WITH_TIMEOUT(!editing.dialog || !editing.dialog->isVisible(), Patience);

    auto changes = std::make_shared<DataSet>();
    auto stored = std::static_pointer_cast<db::TimeProfile>(
        screens.store().getById(db::EntityType::TimeProfile, office, Current));
    stored->setName(QStringLiteral("Reader's hours"));
    changes->addEntities({stored}, DataSet::updatedTag + db::TimeProfile::typeName);
    // The disabled fields are a matter of the dialog; the backend must refuse the same change on
    // account of the rights.
    QVERIFY(saveThroughFacade(false, changes).contains("Access denied"));
    QCOMPARE(storedWeek(false, office), before);
    QVERIFY(storedProfile(false, "Office hours"));
}

// -- from the pages --

void tst_ProfileEditors::aProfileAddedFromItsPageIsStoredAndListed_data()
{
    aSixthRangeIsRefused_data();
}

// The page's New opens the registered editor; the accepted editor reloads the page.
void tst_ProfileEditors::aProfileAddedFromItsPageIsStoredAndListed()
{
    QFETCH(bool, door);
    const QString name = door ? QStringLiteral("Shop door") : QStringLiteral("Shop hours");
    // Waits until the list has rows, so the check below that the name is missing does not pass
    // just because nothing has loaded.
    QListView* list = openProfileList(door);
    QVERIFY(list);
    QVERIFY(!listed(list, name));
    // The two pages name the parent of their tool bar differently.
    client::SmartToolBar* bar =
        toolBarIn(list->parentWidget(), door ? QStringLiteral("toolbarWrapper") : QStringLiteral("listToolbarWrapper"));
    QToolButton* add = bar ? bar->getToolButton(client::uihelper::Add2) : nullptr;
    QVERIFY(add);

    // Set by the handler at its very end. A check that fails inside leaves only the handler, and
    // this stays false for the test to notice.
    bool saved = false;
    ::inNextDialog<client::DialogBase>(
        [&](client::DialogBase& dialog) {
            Editing editing{&dialog,
                            door ? dynamic_cast<client::DoorProfileDialog&>(dialog).schedule()
                                 : dynamic_cast<client::AddTimeProfileDialog&>(dialog).schedule()};
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("name")), name);
            // Replaces the days that the new group came with, so that the expected masks are
            // fixed.
            chooseDays(editing, MonToFri);
            addRange(editing, "08:00", "17:00");
            client::SmartToolBar* groups = toolBarIn(&dialog, QStringLiteral("greyToolBarWrapper"));
            QVERIFY(groups && groups->getToolButton(1));
            // Adds a second group, which becomes the current one, as the count and the next two
            // entries show.
            QTest::mouseClick(groups->getToolButton(1), Qt::LeftButton);
            QCOMPARE(editing.schedule->groups().size(), 2);
            chooseDays(editing, Saturday);
            addRange(editing, "09:00", "12:00");
            saved = pressOk(editing);
        },
        [door](client::DialogBase& dialog) {
            // Other dialogs are passed over, and the right one is used only when it has loaded,
            // since its schedule is not ready before that.
            const bool mine = door ? qobject_cast<client::DoorProfileDialog*>(&dialog) != nullptr
                                   : qobject_cast<client::AddTimeProfileDialog*>(&dialog) != nullptr;
            return mine && dialog.isInitialized();
        });
    // The handler above has to be in place before this click, because the click is what opens the
    // dialog.
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(storedProfile(door, name), Patience);
    QVERIFY(saved);
    const QString open = door ? "/1" : "";
    // Written in sorted order, 31 before 32, as storedWeek() returns it. Both ranges were entered
    // with the default mode, which is stored as "/1".
    QCOMPARE(storedWeek(door, storedProfile(door, name)->getId()),
             (QStringList{QStringLiteral("%1:0:08:00-16:59%2").arg(MonToFri).arg(open),
                          QStringLiteral("%1:0:09:00-11:59%2").arg(Saturday).arg(open)}));
    QTRY_VERIFY_WITH_TIMEOUT(listed(list, name), Patience);
}

// The page listens to the entity signals: another operator's save shows without a reload.
void tst_ProfileEditors::anotherOperatorsSaveReloadsThePage()
{
    QListView* list = openProfileList(false);
    QVERIFY(list);
    const QString name = QStringLiteral("Rival's hours");
    QVERIFY(!listed(list, name));
    // The context of another session, while the page belongs to the operator in the main window.
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();
    const auto changes = profileSet(false, name, 0, {{MonToFri, {"07:00-07:59"}}});
    QCOMPARE(failureOf(facade<common::IAccessControlAPIService>()->saveDataForEditTimeProfileDialog(changes, rival)),
             QString());
    // Asked once and without waiting, as the save is over when its result is known.
    QVERIFY(storedProfile(false, name));
    // Here waiting is needed: the page hears of the change by a signal and then loads its list
    // again.
    QTRY_VERIFY_WITH_TIMEOUT(listed(list, name), Patience);
}

void tst_ProfileEditors::newProfilesTakeTheNextFreeNumbers_data()
{
    QTest::addColumn<bool>("door");
    QTest::addColumn<int>("created"); // new profiles in the one saved set
    QTest::addColumn<bool>("removal"); // a stored profile below the highest removed first
    QTest::newRow("door: first new profile") << true << 1 << false;
    // A number that became free below the highest must not be given out again, which counting the
    // profiles would do.
    QTest::newRow("door: after a removal") << true << 1 << true;
    QTest::newRow("door: two saved in one set") << true << 2 << false;
    QTest::newRow("time: two saved in one set") << false << 2 << false;
}

// Controllers know a profile by its number: a new one never takes one that
// a stored profile (built-ins included) holds.
void tst_ProfileEditors::newProfilesTakeTheNextFreeNumbers()
{
    QFETCH(bool, door);
    QFETCH(int, created);
    QFETCH(bool, removal);
    // Part of the names, so that the rows do not collide with each other in the common database.
    static int run = 0;
    ++run;
    QVERIFY(program.openMainWindow(Editor));
    const auto type = door ? db::EntityType::DoorProfile : db::EntityType::TimeProfile;
    const auto numberOf = [door](const std::shared_ptr<db::Entity>& profile) {
        return door ? std::static_pointer_cast<db::DoorProfile>(profile)->getNumber()
                    : std::static_pointer_cast<db::TimeProfile>(profile)->getNumber();
    };
    // Sorted, so last() is the highest number in use.
    const auto storedNumbers = [&] {
        QList<int> numbers;
        for (const auto& profile : screens.storedEntities(type))
            numbers << numberOf(profile);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    // 4 belongs to "Night". 2 and 3 are not from initTestCase(), so they show that the store
    // brings profiles of its own, whose numbers count too.
    if (door)
        QVERIFY(storedNumbers().contains(2) && storedNumbers().contains(3) && storedNumbers().contains(4));
    // With 4 as the highest, 5 and 6 are stored and 5 is removed again. The next profile must get
    // 7: neither the gap at 5 nor a number derived from the count.
    if (removal) {
        const int top = storedNumbers().last();
        const int lower = storeProfile(door, QStringLiteral("Removed %1").arg(run), top + 1, {{MonToFri, {}}});
        QVERIFY(storeProfile(door, QStringLiteral("Kept %1").arg(run), top + 2, {{MonToFri, {}}}));
        auto gone = std::make_shared<DataSet>();
        gone->addEntities({screens.store().getById(type, lower, Current)},
                          DataSet::deletedTag + (door ? db::DoorProfile::typeName : db::TimeProfile::typeName));
        screens.store().persistDataSet(gone);
        QVERIFY(!storedNumbers().contains(top + 1));
    }
    const QList<int> before = storedNumbers();
    // Several profiles go into one set, so numbers must also differ within a save, before any of
    // them can be read from the store.
    auto changes = std::make_shared<DataSet>();
    QStringList names;
    for (int i = 0; i < created; ++i) {
        names << QStringLiteral("Numbered %1 %2").arg(run).arg(i);
        // Sent with the number 0, so the number found afterwards was given by the save.
        const auto one = profileSet(door, names.last(), 0, {{MonToFri, {"08:00-09:59"}}});
        // Entries are copied under their own tags, which joins the profiles, groups and timelines
        // of all the sets.
        for (auto it = one->getTaggedEntities().cbegin(); it != one->getTaggedEntities().cend(); ++it)
            changes->addEntities(it.value(), it.key());
        for (auto it = one->getTaggedRelations().cbegin(); it != one->getTaggedRelations().cend(); ++it)
            changes->addRelations(it.value(), it.key());
    }
    QCOMPARE(saveThroughFacade(door, changes), QString());
    QList<int> given;
    for (const QString& name : qAsConst(names)) {
        const auto profile = storedProfile(door, name);
        QVERIFY2(profile, qPrintable(name));
        given << numberOf(profile);
    }
    // Which of the new profiles gets which number is left open; only the numbers as a whole are
    // compared.
    std::sort(given.begin(), given.end());
    QList<int> expected;
    // With 7 as the highest and two new profiles, 8 and 9 are expected.
    for (int i = 1; i <= created; ++i)
        expected << before.last() + i;
    QCOMPARE(given, expected);
}

// Another workstation on the database, in the middle of its save: ours
// reads the highest number only once that one has ended.
void tst_ProfileEditors::aSaveWaitsForAnotherWorkstationsSave()
{
    QVERIFY(program.openMainWindow(Editor));
    const QString connection = QStringLiteral("another workstation");
    {
        // A connection of its own is needed, since a lock held on the program's connection would
        // not stop the program's save. The block around it ends before the connection is removed.
        QSqlDatabase other = QSqlDatabase::cloneDatabase(screens.store().connections().database(), connection);
        QVERIFY2(other.open(), qPrintable(other.lastError().text()));
        const bool postgres = other.driverName() == QLatin1String("QPSQL");
        // A failed check must not leave the database locked for the next tests.
        const auto closeLater = qScopeGuard([&other] {
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        });
        QSqlQuery hold(other);
        // On SQLite, IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the
        // first write and hold up nobody.
        QVERIFY(hold.exec(postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")));
        if (postgres) {
            // On PostgreSQL a transaction alone does not block the other save. This lock does, if
            // both sides use the same key, and it ends with the transaction.
            QVERIFY(hold.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)")));
            hold.addBindValue(backend::ProfileEditorStore::WorkstationLockKey);
            QVERIFY2(hold.exec(), qPrintable(hold.lastError().text()));
        }
        const QString name = QStringLiteral("Waiting gate");
        const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
        const auto task = facade<common::IAccessControlAPIService>()->saveDataForEditDoorProfileDialog(
            profileSet(true, name, 0, {{MonToFri, {"08:00-09:59"}}}), auth->getCallerContext());
        // Started without waiting for its end. Waiting here would never finish, because the lock
        // is released further down.
        task->runUnmanaged();
        // Seen waiting for the lock on PostgreSQL; SQLite's writer waits without a sign.
        QTRY_VERIFY_WITH_TIMEOUT(postgres ? StoreTestDatabase::lockAwaited(other) : task->isRunning(), Patience);
        // Ends the transaction and with it the lock, so the waiting save can go on.
        QVERIFY(hold.exec(QStringLiteral("COMMIT")));
        QTRY_VERIFY_WITH_TIMEOUT(task->isEnded(), Patience);
        QVERIFY(task->isFinished()); // not failed
        QVERIFY(storedProfile(true, name));
    }
    // Done outside the block on purpose: Qt requires that no database or query object still uses a
    // connection when it is removed.
    QSqlDatabase::removeDatabase(connection);
}

QTEST_MAIN(tst_ProfileEditors)
#include "tst_ProfileEditors.moc"
