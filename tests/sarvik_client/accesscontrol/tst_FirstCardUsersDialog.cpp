// Door profiles > Doors > "Managers" as the operator meets it in the real
// main window: the dialog lists the non-guest users with the door's managers
// checked, refuses to leave a managed door without managers, stores the
// checked ones, and closes with a message for a door that is gone.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "StoreSeeding.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "accesscontrol/DoorProfilePage.h"
#include "accesscontrol/DoorsTab.h"
#include "accesscontrol/EditFirstcardUsersDialog.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/IEditFirstCardUsersDialog.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorFirstCardUsersRelation.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorProfileDoorTimelineRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"
#include "sarvik/db/User.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace sarvik;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Upper limit in milliseconds for the waits below. They end as soon as their condition holds, so
// only a failing test takes this long.
constexpr int Patience = 10000;
const QString& Editor = fixtures::Clerk;

using fixtures::fresh;

// Adds a user to the data set; nothing reaches the store until the set is persisted. The name is
// set as first name and as display name, and the tests look the user up by it in the dialog's
// rows.
std::shared_ptr<db::User> user(backend::StoreEntityService& store, DataSet& set, const QString& name, bool guest)
{
    auto made = fresh<db::User>(store, set);
    made->setFirstName(name);
    made->setDisplayName(name);
    made->setIsGuest(guest);
    return made;
}

// A profile whose weekday mornings only managers open.
std::shared_ptr<db::DoorProfile> managedProfile(backend::StoreEntityService& store, DataSet& set)
{
    auto profile = fresh<db::DoorProfile>(store, set);
    profile->setName(QStringLiteral("Managed"));
    profile->setNumber(21);
    auto range = fresh<db::DoorTimeline>(store, set);
    // This operation is what makes managers necessary on a door with the profile. The door Side
    // gets no such profile and may therefore lose its managers.
    range->setOperation(db::DoorTimelineOperation::ManagersOnly);
    range->setStartTime(QTime(6, 0));
    range->setEndTime(QTime(7, 59));
    auto group = fresh<db::TimelineGroup>(store, set);
    // 31 is binary 11111, which sets five days.
    group->setWeekdays(db::WeekdayType(31));
    // The time range hangs on the group and the group on the profile, so both relations are needed
    // before the profile has any managers-only time.
    set.addRelations(
        {RelationWithKeys(std::make_shared<db::TimelineGroupTimelinesRelation>(), group->getId(), range->getId()),
         RelationWithKeys(std::make_shared<db::DoorProfileDoorTimelineRelation>(), profile->getId(), group->getId())},
        DataSet::createdTag);
    return profile;
}

// Finds the first row whose first column reads exactly as the text, or returns an invalid index if
// there is none.
QModelIndex rowOf(QAbstractItemModel* model, const QString& text)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == text)
            return model->index(row, 0);
    }
    return {};
}

QStringList rowTexts(QAbstractItemModel* model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    // Sorted so that the comparison does not depend on the order of the model.
    texts.sort();
    return texts;
}

// Returns null when the dialog has no selector, which the tests check before going on. The cast is
// not checked at run time, so the selector's model has to be a CheckableEntityModel.
client::core::CheckableEntityModel* usersIn(QWidget& dialog)
{
    auto* selector = dialog.findChild<client::core::EntitySelector*>();
    return selector ? static_cast<client::core::CheckableEntityModel*>(selector->model()) : nullptr;
}

} // namespace

// Drives the dialog through the program's own page and toolbar and then compares with what the
// store holds. The test functions share one seeded store and run in the order declared: the first
// expects Side still to have Bob, and the second takes him away.
class tst_FirstCardUsersDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aManagedDoorKeepsAManagerAndTheCheckedOnesAreStored();
    void aDoorWithoutManagedProfileMayLoseItsManagers();
    void aDoorNoLongerThereClosesTheDialog();

private:
    // Opens the dialog from the doors tab for the door and runs the steps in it.
    bool runManagers(const QString& doorName, std::function<void(client::EditFirstcardUsersDialog&)> steps);
    // The doors tab of the door profile page with the door's row clicked.
    QWidget* openDoorsTab(const QString& doorName);
    // Reads the ids from the store and not from the dialog, so a test sees what was really saved.
    QList<int> storedManagers(int doorId);

    // Full access to the door profile page is the one privilege granted here.
    fixtures::ScreenFixture screens{
        {{common::Privilege::of<common::IDoorProfilePage>().getKey(), int(Level::FullAccess)}}};
    // Built from screens, so it has to be declared after it: members are constructed in order of
    // declaration and destroyed in reverse.
    fixtures::ProgramScreens program{screens};
    // Keeps the message boxes that were shown in its list "asked", where the tests check their
    // number and titles.
    fixtures::AllMessageBoxAnswers questions;
    // These ids stay 0 until initTestCase() has stored the entities.
    int vault = 0;
    int side = 0;
    int ann = 0;
    int bob = 0;
};

// Seeds two doors with one manager each: Vault has the managed profile and Ann, Side has no
// profile and Bob. Entities and relations are gathered in one set and stored together.
void tst_FirstCardUsersDialog::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    const auto profile = managedProfile(store, *set);
    auto vaultDoor = fresh<db::Door>(store, *set);
    vaultDoor->setName(QStringLiteral("Vault"));
    auto sideDoor = fresh<db::Door>(store, *set);
    sideDoor->setName(QStringLiteral("Side"));
    const auto annUser = user(store, *set, QStringLiteral("Ann"), false);
    const auto bobUser = user(store, *set, QStringLiteral("Bob"), false);
    // The guest is in the store only to be missing from the dialog's list. The first test expects
    // just Ann and Bob there.
    user(store, *set, QStringLiteral("Visitor"), true);
    auto assignment = std::make_shared<db::DoorProfileDoorRelation>();
    // Started a day ago and given no end, so the managed profile is in force on Vault while the
    // tests run.
    assignment->setValidFrom(QDateTime::currentDateTime().addDays(-1));
    set->addRelations(
        {RelationWithKeys(assignment, profile->getId(), vaultDoor->getId()),
         RelationWithKeys(std::make_shared<db::DoorFirstCardUsersRelation>(), vaultDoor->getId(), annUser->getId()),
         RelationWithKeys(std::make_shared<db::DoorFirstCardUsersRelation>(), sideDoor->getId(), bobUser->getId())},
        DataSet::createdTag);
    store.persistDataSet(set);
    vault = vaultDoor->getId();
    side = sideDoor->getId();
    ann = annUser->getId();
    bob = bobUser->getId();
}

void tst_FirstCardUsersDialog::cleanupTestCase()
{
    program.stop();
}

void tst_FirstCardUsersDialog::init()
{
    // Drops boxes from earlier tests, so that a count of 1 refers to the current test alone.
    questions.asked.clear();
}

void tst_FirstCardUsersDialog::cleanup()
{
    program.closeMainWindow();
}

QList<int> tst_FirstCardUsersDialog::storedManagers(int doorId)
{
    QList<int> ids =
        screens.storedRelated(db::DoorFirstCardUsersRelation::FirstCardUsersHandle, {doorId}).value(doorId);
    // Sorted to make the comparison with an expected list independent of the order in the store.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Returns null if the page, the table or the door's row is not found, and the callers fail on
// that.
QWidget* tst_FirstCardUsersDialog::openDoorsTab(const QString& doorName)
{
    auto* page = program.openLoadedPage<client::DoorProfilePage>(Editor, QStringLiteral("Access control"),
                                                                 QStringLiteral("Door profiles"));
    auto* doorsTab = page ? page->findChild<client::DoorsTab*>() : nullptr;
    auto* tabs = page ? page->findChild<QTabWidget*>(QStringLiteral("tabWidget")) : nullptr;
    // Searched for below the doors tab and not below the whole page, so a table of the same name
    // elsewhere on the page cannot be picked up.
    auto* doors = doorsTab ? doorsTab->findChild<QTableView*>(QStringLiteral("tableView")) : nullptr;
    if (!tabs || !doors) {
        qWarning() << "No doors tab on the door profile page";
        return nullptr;
    }
    // The Doors tab must be in front before its table can take the row click.
    tabs->setCurrentIndex(1);
    const bool clicked = fixtures::clickRows(doors, {doorName}, Patience, [doors](const QString& text) {
        return fixtures::rowReading(doors->model(), text);
    });
    return clicked ? doorsTab : nullptr;
}

bool tst_FirstCardUsersDialog::runManagers(const QString& doorName,
                                           std::function<void(client::EditFirstcardUsersDialog&)> steps)
{
    QWidget* doorsTab = openDoorsTab(doorName);
    client::SmartToolBar* bar = doorsTab ? fixtures::toolBarIn(doorsTab, QStringLiteral("toolbarWrapper")) : nullptr;
    QToolButton* managers = bar ? bar->getToolButton(client::uihelper::FirstCard) : nullptr;
    // The button acts on the row clicked in openDoorsTab(), so a disabled button means there is no
    // dialog to wait for.
    if (!managers || !managers->isEnabled()) {
        qWarning() << "No enabled Managers button";
        return false;
    }
    bool ran = false;
    ::inNextDialog<client::EditFirstcardUsersDialog>(
        [&](client::EditFirstcardUsersDialog& dialog) {
            steps(dialog);
            // A failed check inside the steps only returns from their lambda, so this line is
            // still reached. Qt has recorded the failure by then.
            ran = true;
        },
        [](client::EditFirstcardUsersDialog& dialog) {
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // The steps must wait until the dialog is initialized and Save is enabled; before that
            // the list and the button could not be relied on.
            return dialog.isInitialized() && box && box->button(QDialogButtonBox::Save)->isEnabled();
        });
    // Clicked only after the steps are registered, because they are meant for the next dialog to
    // open.
    QTest::mouseClick(managers, Qt::LeftButton);
    // If the steps leave the dialog open, for instance because Save was refused, this gives up
    // after Patience and returns false.
    return QTest::qWaitFor([&] { return ran && client::UIFactory::openedDialogs.isEmpty(); }, Patience);
}

// Saves twice in the same dialog: first with nobody checked, which must be refused, then with Bob
// in Ann's place, which must be stored.
void tst_FirstCardUsersDialog::aManagedDoorKeepsAManagerAndTheCheckedOnesAreStored()
{
    QCOMPARE(storedManagers(vault), QList<int>{ann});
    const bool done = runManagers(QStringLiteral("Vault"), [&](client::EditFirstcardUsersDialog& dialog) {
        auto* users = usersIn(dialog);
        QVERIFY(users);
        QCOMPARE(rowTexts(users), QStringList({QStringLiteral("Ann"), QStringLiteral("Bob")}));
        QCOMPARE(users->getCheckedEntityIds(), QList<int>{ann});
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblSelFCU"))->text(), QStringLiteral("Managers - Vault"));
        auto* save = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save);

        users->setChecked(rowOf(users, QStringLiteral("Ann")), false);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().title, QStringLiteral("Missing managers"));
        // After the refusal the dialog stays open and the store still has Ann, so the operator can
        // correct the choice.
        QVERIFY(dialog.isVisible());
        QCOMPARE(storedManagers(vault), QList<int>{ann});

        users->setChecked(rowOf(users, QStringLiteral("Bob")), true);
        takeScreenPicture(&dialog, QStringLiteral("first-card-users-dialog"));
        QTest::mouseClick(save, Qt::LeftButton);
    });
    QVERIFY(done);
    // Polled, as the store may take the change only after the dialog has closed.
    QTRY_COMPARE_WITH_TIMEOUT(storedManagers(vault), QList<int>{bob}, Patience);
    // Saving Vault must leave the other door alone, and Bob may manage both doors at once.
    QCOMPARE(storedManagers(side), QList<int>{bob});
}

// Clears the only manager of a door without managed profile. Save must go through at once, with no
// message box.
void tst_FirstCardUsersDialog::aDoorWithoutManagedProfileMayLoseItsManagers()
{
    const bool done = runManagers(QStringLiteral("Side"), [&](client::EditFirstcardUsersDialog& dialog) {
        auto* users = usersIn(dialog);
        QVERIFY(users);
        users->setChecked(rowOf(users, QStringLiteral("Bob")), false);
        QTest::mouseClick(
            dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save),
            Qt::LeftButton);
    });
    QVERIFY(done);
    QTRY_VERIFY_WITH_TIMEOUT(storedManagers(side).isEmpty(), Patience);
    QVERIFY(questions.asked.isEmpty());
}

void tst_FirstCardUsersDialog::aDoorNoLongerThereClosesTheDialog()
{
    // The door went after the tab was loaded: the dialog is asked for it all the same.
    QWidget* doorsTab = openDoorsTab(QStringLiteral("Side"));
    QVERIFY(doorsTab);
    bool finished = false;
    client::UIFactory::openDialog<common::IEditFirstCardUsersDialog>(this, {},
                                                                     [&](common::IEditFirstCardUsersDialog* dialog) {
                                                                         // The id has to be set before exec(), which is when
                                                                         // the dialog is run for that door.
                                                                         dialog->setDoorId(987654);
                                                                         dialog->dialog()->exec();
                                                                         // exec() returns only once the dialog has closed, so
                                                                         // reaching this line shows that it closed without
                                                                         // any click from the test.
                                                                         finished = true;
                                                                     });
    QTRY_VERIFY_WITH_TIMEOUT(finished, Patience);
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Unknown door"));
}

// Real widgets are shown here, so the test needs a QApplication, which this macro creates.
QTEST_MAIN(tst_FirstCardUsersDialog)
#include "tst_FirstCardUsersDialog.moc"
