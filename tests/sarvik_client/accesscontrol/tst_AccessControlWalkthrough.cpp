// One operator's walk through the Access control screens of the real main
// window over the in-process backend, clicking and typing: every submenu
// opens its page; a group, a time profile, its privileges, a map cell, a
// revocation and a door profile assigned to two doors are made in turn, and
// after each step the store is checked.
#include "DoorAssignments.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"

#include "accesscontrol/AccessGroupsPage.h"
#include "accesscontrol/AccessMapPage.h"
#include "accesscontrol/AccessMapWidget.h"
#include "accesscontrol/AccessPrivilegeTab.h"
#include "accesscontrol/AccessPrivilegesPage.h"
#include "accesscontrol/AddAccessGroupDialog.h"
#include "accesscontrol/AddTimeProfileDialog.h"
#include "accesscontrol/AssignDoorProfileDialog.h"
#include "accesscontrol/ChangeAccessPrivileges.h"
#include "accesscontrol/DoorProfileDialog.h"
#include "accesscontrol/DoorProfilePage.h"
#include "accesscontrol/DoorProfilesTab.h"
#include "accesscontrol/DoorsTab.h"
#include "accesscontrol/ScheduleEditor.h"
#include "accesscontrol/TimeProfilePage.h"
#include "accesscontrol/TimeRangeWidget.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"
#include "widgets/DaySelectorWidget.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TimeComboBox.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/common/ui/IAccessMapPage.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/ITimeProfilePage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/EnumSupport.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/User.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using fixtures::findRow;
using fixtures::pageButton;
using fixtures::pickInNextMenu;
using fixtures::toolBarIn;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Milliseconds that a step waits for the screen or the store to follow.
constexpr int Patience = 20000;
const QString Menu = QStringLiteral("Access control");
const QString Hm = QStringLiteral("hh:mm");
const QString Group = QStringLiteral("Day crew");
const QString Profile = QStringLiteral("Office hours");
const QString DoorProfileName = QStringLiteral("Open all day");
// A mask with one bit for each day, Monday being 1: Monday to Friday add up to 1 + 2 + 4 + 8 + 16
// = 31, and 127 has all seven bits set.
constexpr unsigned MonToFri = 31;
constexpr unsigned Saturday = 32;
constexpr unsigned WholeWeek = 127;
// The door mode "open" by its place in the range row's selector.
constexpr int OpenMode = 2;

// Full access for the operator, keyed by privilege, to the same five pages that
// everySubmenuOpensItsPage() opens. The fixture takes the map when the test object is constructed.
QMap<QString, int> fullAccess()
{
    QMap<QString, int> levels;
    for (const common::Privilege& page :
         {common::Privilege::of<common::IAccessGroupsPage>(), common::Privilege::of<common::IAccessPrivilegesPage>(),
          common::Privilege::of<common::IAccessMapPage>(), common::Privilege::of<common::ITimeProfilePage>(),
          common::Privilege::of<common::IDoorProfilePage>()})
        levels.insert(page.getKey(), int(Level::FullAccess));
    return levels;
}

// Clicks the rows whose column reads the texts, the first plainly and the
// others with Ctrl, once each has shown.
bool clickRows(QAbstractItemView* view, const QStringList& texts, int column = 0)
{
    // The text finds the row, and the click then goes to the wanted column of that row. While the
    // text is not found, the invalid index is handed back as it is.
    return fixtures::clickRows(view, texts, Patience, [view, column](const QString& text) {
        const QModelIndex found = fixtures::findRow(view->model(), text);
        return found.isValid() ? found.siblingAtColumn(column) : found;
    });
}

// Finds the tool bar by the name of its wrapper and waits until the button is enabled, as a click
// on a disabled one does nothing. Returns false without clicking when the bar or the button is
// missing or stays disabled.
bool clickTool(QWidget* owner, const QString& wrapper, int id)
{
    client::SmartToolBar* bar = toolBarIn(owner, wrapper);
    QToolButton* button = bar ? bar->getToolButton(id) : nullptr;
    if (!button || !QTest::qWaitFor([button] { return button->isEnabled(); }, Patience))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Null when the dialog has no box named buttonBox or the box lacks that button. Most callers use
// the result without a check, so they rely on the button being there.
QPushButton* dialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(which) : nullptr;
}

// Ticks exactly the days of the mask in the editor's day selector.
void tickDays(QDialog& dialog, unsigned mask)
{
    // A failed QVERIFY in a helper marks the test as failed but returns from the helper only; the
    // calling step goes on.
    auto* days = dialog.findChild<client::DaySelectorWidget*>();
    QVERIFY(days);
    for (unsigned bit = 1; bit <= 64; bit <<= 1) {
        auto* box = days->findChild<QCheckBox*>(QStringLiteral("dayCheckBox_%1").arg(bit));
        QVERIFY2(box, qPrintable(QString::number(bit)));
        // A click toggles, so just the boxes that differ from the mask are clicked: going from 31
        // to 32 takes five clicks to untick and one to tick. The click goes near the left edge,
        // where the box is drawn, because the middle of a wide checkbox can lie beyond its label.
        if (box->isChecked() != bool(mask & bit))
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    // Reads the result back from the selector, and leaves out any bit above the seven days.
    QCOMPARE(days->getSelectedWeekdays() & WholeWeek, mask);
}

// Typed into the editor's input row, the end as shown, and added.
void addRange(QDialog& dialog, const QString& from, const QString& to, int mode = -1)
{
    client::TimeRangeWidget* row = nullptr;
    // The dialog may hold several of these widgets; the input row is the one whose direct parent
    // is addRangeWidget.
    for (auto* each : dialog.findChildren<client::TimeRangeWidget*>()) {
        if (each->parentWidget() == dialog.findChild<QWidget*>(QStringLiteral("addRangeWidget")))
            row = each;
    }
    QVERIFY(row);
    for (auto [box, text] : {std::pair{row->getTimeFrom(), from}, std::pair{row->getTimeTo(), to}}) {
        // With everything selected, the typed text replaces the time shown instead of being
        // inserted into it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        // The keys go straight to the line edit and move no focus, so the time is also set in code
        // and lostFocus is emitted by hand.
        box->setTime(QTime::fromString(text, Hm));
        emit box->lostFocus();
    }
    // The default of -1 leaves the selector alone, as for time profiles; a door profile passes the
    // position of its mode.
    if (mode >= 0)
        row->findChild<QComboBox*>(QStringLiteral("comboType"))->setCurrentIndex(mode);
    QTest::mouseClick(row->findChild<QPushButton*>(QStringLiteral("btnAddRemove")), Qt::LeftButton);
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and the steps build on each other
// through the store. The privileges need the group and the time profile, the map step needs the
// privilege at the Lobby, and the revocation expects the cell as the map step left it. Moving a
// slot or running one of these alone takes away what it looks for. The last step needs only the
// doors from initTestCase().
class tst_AccessControlWalkthrough : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everySubmenuOpensItsPage();
    void aGroupOfThreeUsers();
    void aTimeProfileOfOfficeHours();
    void grantedAtAZoneAndAReader();
    void aMapCellChangedAndSaved();
    void aPrivilegeRevoked();
    void aKeepOpenProfileAssignedToTwoDoors();

private:
    // Opens a page through the menu and returns it once it is initialized, or null when a wait
    // runs out, the item can't be opened or another type of page shows. Page has to be the class
    // behind the item: with a wrong one the cast keeps failing and the call gives up after 3 *
    // 20000 ms, a full minute.
    template <typename Page>
    Page* open(const QString& item)
    {
        // The page left first ends what it still does (a reload after a save).
        if (auto previous = program.mainWindow()->currentPage()) {
            if (!QTest::qWaitFor([&previous] { return !previous->getHasPendingManagedTask(); }, Patience))
                return nullptr;
        }
        QWidget* shown = program.openMenu(Menu, item);
        if (!shown)
            return nullptr;
        // Asked again at each poll, since the page in front changes while the menu item takes
        // effect.
        const auto current = [this] { return dynamic_cast<Page*>(program.mainWindow()->currentPage().get()); };
        if (!QTest::qWaitFor([&] { return current() && current()->isInitialized(); }, 3 * Patience))
            return nullptr;
        // Runs the event loop a little longer, so that events still queued are handled before the
        // caller starts clicking.
        QTest::qWait(20);
        // A plain pointer without ownership, so a step must not use it after going to another
        // page.
        return current();
    }
    // "<group>@<location>:<time profile>" of every stored privilege, sorted.
    QStringList storedPrivileges();
    QString nameOf(const std::shared_ptr<db::Entity>& entity) const;
    // Returns the first stored entity of the type whose nameOf() matches, or null. It reads the
    // store anew at each call, so the steps can poll it until a save has arrived.
    std::shared_ptr<db::Entity> storedNamed(db::EntityType type, const QString& name);

    // Declared before program, which is constructed from it and has to be destroyed first.
    fixtures::ScreenFixture screens{fullAccess()};
    fixtures::ProgramScreens program{screens};
    // Yes where it is offered.
    fixtures::AllMessageBoxAnswers questions{[](const ModalMessageBox::Request& request) {
        // A box without a Yes button gets Ok. The requests gather in questions.asked, where the
        // steps look for messages they did not expect.
        return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }};
    // Door names by stored id, filled in initTestCase().
    QMap<int, QString> doors;
    // By stored reader id, the name of the reader's door and not of the reader itself; nameOf()
    // adds the ending.
    QMap<int, QString> readers;
};

void tst_AccessControlWalkthrough::initTestCase()
{
    program.start();
    // Without a started fixture there is no store to fill and no window to open.
    if (!screens.isStarted())
        return;
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    // Dan joins no group, so the member check in aGroupOfThreeUsers() can tell three picked users
    // from all of them.
    for (const QString& name : QStringList{"Ann", "Bob", "Cyd", "Dan"}) {
        auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        user->setDisplayName(name);
        user->setIsGuest(false);
        set->addEntities({user}, DataSet::createdTag + db::User::typeName);
    }
    auto zone = std::static_pointer_cast<db::AccessZone>(store.create(db::EntityType::AccessZone));
    zone->setName(QStringLiteral("Lobby"));
    set->addEntities({zone}, DataSet::createdTag + db::AccessZone::typeName);
    QMap<int, QString> doorIds, readerIds;
    // The side door gets no privilege and no door profile in the later steps, so a change that
    // reaches too many doors or readers would show.
    for (const QString& name : QStringList{"Front door", "Back door", "Side door"}) {
        auto door = std::static_pointer_cast<db::Door>(store.create(db::EntityType::Door));
        door->setName(name);
        auto reader = std::static_pointer_cast<db::Reader>(store.create(db::EntityType::Reader));
        reader->setKind(db::ReaderKind::CardReader);
        // As the controller editor names a door's reader.
        reader->setDerivedName(name + QStringLiteral(" reader"));
        set->addEntities({door}, DataSet::createdTag + db::Door::typeName);
        set->addEntities({reader}, DataSet::createdTag + db::Reader::typeName);
        // Refers to the ids the entities have had since create(); the door, its reader and this
        // relation go to the store together.
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In),
                              door->getId(), reader->getId())},
            DataSet::createdTag + db::DoorReaderRelation::typeName);
        doorIds.insert(door->getId(), name);
        readerIds.insert(reader->getId(), name);
    }
    // The result maps, for each type, the ids used in the set to the stored ones. An id missing
    // there is taken to be unchanged: with an entry from 5 to 12 the name is filed under 12,
    // without one under 5.
    const auto ids = store.persistDataSet(set);
    for (auto it = doorIds.cbegin(); it != doorIds.cend(); ++it)
        doors.insert(ids.value(db::EntityType::Door).value(it.key(), it.key()), it.value());
    for (auto it = readerIds.cbegin(); it != readerIds.cend(); ++it)
        readers.insert(ids.value(db::EntityType::Reader).value(it.key(), it.key()), it.value());
    // Comes last, so that the window opens over a store that already holds the users, doors and
    // readers.
    QVERIFY(program.openMainWindow(fixtures::Clerk));
}

void tst_AccessControlWalkthrough::cleanupTestCase()
{
    program.stop();
}

// Tries the types one after the other, since the name is read through a getter of the concrete
// class. A type not listed reads "?", and so does a null pointer, because each cast of it gives
// null. A new type that storedNamed() should find by name has to be added here.
QString tst_AccessControlWalkthrough::nameOf(const std::shared_ptr<db::Entity>& entity) const
{
    if (const auto group = std::dynamic_pointer_cast<db::AccessGroup>(entity))
        return group->getName();
    if (const auto zone = std::dynamic_pointer_cast<db::AccessZone>(entity))
        return zone->getName();
    if (const auto profile = std::dynamic_pointer_cast<db::TimeProfile>(entity))
        return profile->getName();
    if (const auto user = std::dynamic_pointer_cast<db::User>(entity))
        return user->getDisplayName();
    if (const auto door = std::dynamic_pointer_cast<db::Door>(entity))
        return door->getName();
    if (const auto profile = std::dynamic_pointer_cast<db::DoorProfile>(entity))
        return profile->getName();
    // Put together from the door's name, matching the derived name set in initTestCase().
    if (std::dynamic_pointer_cast<db::Reader>(entity))
        return readers.value(entity->getId()) + QStringLiteral(" reader");
    return QStringLiteral("?");
}

std::shared_ptr<db::Entity> tst_AccessControlWalkthrough::storedNamed(db::EntityType type, const QString& name)
{
    for (const auto& entity : screens.storedEntities(type)) {
        if (nameOf(entity) == name)
            return entity;
    }
    return nullptr;
}

// Collects the ids of all privileges first and then asks for each kind of relation once for the
// whole list. Each answer maps a privilege's id to the ids on the other side, from which the lines
// are put together, such as "Day crew@Lobby:Office hours".
QStringList tst_AccessControlWalkthrough::storedPrivileges()
{
    QList<int> ids;
    for (const auto& privilege : screens.stored<db::AccessPrivilege>())
        ids << privilege->getId();
    using H = db::HandleType;
    const auto groups = screens.storedRelated(H::AccessGroupPrivilegesRelation_AccessGroupHandle, ids);
    const auto zones = screens.storedRelated(H::ZonePrivilegesRelation_ZoneHandle, ids);
    const auto readerLinks = screens.storedRelated(H::ReaderPrivilegesRelation_ReaderHandle, ids);
    const auto profiles = screens.storedRelated(H::PrivilegesTimeProfileRelation_TimeProfileHandle, ids);
    // Several names are joined with "+" and none gives an empty text, so a doubled or lost
    // relation shows up as a different line.
    const auto named = [this](db::EntityType type, const QList<int>& of) {
        QStringList names;
        for (const int id : of)
            names << nameOf(screens.store().getById(type, id, common::EntityQueryMethod::Current));
        return names.join(QLatin1Char('+'));
    };
    QStringList out;
    for (const int id : ids) {
        // A privilege lies at a zone or at a reader. The zone is looked for first; without one the
        // reader's name is taken, which is empty when there is none either.
        const QString location = zones.contains(id) ? named(db::EntityType::AccessZone, zones.value(id))
                                                    : named(db::EntityType::Reader, readerLinks.value(id));
        out << named(db::EntityType::AccessGroup, groups.value(id)) + '@' + location + ':'
                + named(db::EntityType::TimeProfile, profiles.value(id));
    }
    out.sort();
    return out;
}

// Each open() shows both that the menu item leads to this class of page and that the page finishes
// its initialization.
void tst_AccessControlWalkthrough::everySubmenuOpensItsPage()
{
    QVERIFY(open<client::AccessGroupsPage>(QStringLiteral("Access groups")));
    QVERIFY(open<client::AccessPrivilegesPage>(QStringLiteral("Access privileges")));
    QVERIFY(open<client::AccessMapPage>(QStringLiteral("Access map")));
    QVERIFY(open<client::TimeProfilePage>(QStringLiteral("Time profiles")));
    QVERIFY(open<client::DoorProfilePage>(QStringLiteral("Door profiles")));
}

void tst_AccessControlWalkthrough::aGroupOfThreeUsers()
{
    auto* page = open<client::AccessGroupsPage>(QStringLiteral("Access groups"));
    QVERIFY(page);
    // Set in the last line of the handler. A check that fails inside leaves the handler early, so
    // this stays false and the wait after the click fails too. The handler is handed over before
    // clickTool() opens the dialog; the other steps keep the same order.
    bool saved = false;
    ::inNextDialog<client::AddAccessGroupDialog>([&](client::AddAccessGroupDialog& dialog) {
        // Nothing is typed before the dialog has enabled its Save button.
        QTRY_VERIFY_WITH_TIMEOUT(dialogButton(dialog, QDialogButtonBox::Save)->isEnabled(), Patience);
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("accessGroupName"));
        QTest::keyClicks(name, Group);
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("entitySelector"));
        for (const QString& user : QStringList{"Ann", "Bob", "Cyd"}) {
            // The field empties itself in a later turn after each pick.
            QTRY_VERIFY(field->text().isEmpty());
            field->setFocus();
            QTest::keyClicks(field, user);
            // The suggestions are a list of their own: Down goes to the first one and Return takes
            // it, so the keys are sent to the popup and not to the field.
            QAbstractItemView* popup = field->completer()->popup();
            QTRY_VERIFY(popup->isVisible());
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        }
        QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Save), Qt::LeftButton);
        saved = true;
    });
    QVERIFY(clickTool(page, QStringLiteral("listMenuWrapper"), client::uihelper::Add));
    QTRY_VERIFY_WITH_TIMEOUT(saved, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(storedNamed(db::EntityType::AccessGroup, Group), Patience);
    // The wait above has found the group, so the pointer is not null here.
    const int group = storedNamed(db::EntityType::AccessGroup, Group)->getId();
    QStringList members;
    // The relation is asked from the users' side: the answer gives for each user id the groups of
    // that user. The loop below keeps the users whose list contains the new group.
    const auto links = screens.storedRelated(db::HandleType::AccessGroupUserRelation_AccessGroupHandle, [this] {
        QList<int> users;
        for (const auto& user : screens.stored<db::User>())
            users << user->getId();
        return users;
    }());
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        if (it.value().contains(group))
            members << nameOf(
                screens.store().getById(db::EntityType::User, it.key(), common::EntityQueryMethod::Current));
    }
    // The links follow the ids of the users, so the names are sorted before they are compared.
    members.sort();
    QCOMPARE(members, (QStringList{"Ann", "Bob", "Cyd"}));
}

void tst_AccessControlWalkthrough::aTimeProfileOfOfficeHours()
{
    auto* page = open<client::TimeProfilePage>(QStringLiteral("Time profiles"));
    QVERIFY(page);
    bool accepted = false;
    ::inNextDialog<client::AddTimeProfileDialog>(
        [&](client::AddTimeProfileDialog& dialog) {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("name")), Profile);
            tickDays(dialog, MonToFri);
            addRange(dialog, "08:00", "17:00");
            // A second timeline for Saturday alone.
            QVERIFY(clickTool(&dialog, QStringLiteral("greyToolBarWrapper"), 1));
            tickDays(dialog, Saturday);
            addRange(dialog, "09:00", "12:00");
            // Both timelines have to be in the list before the dialog is accepted.
            QCOMPARE(dialog.findChild<QListWidget*>(QStringLiteral("timelineGroupsList"))->count(), 2);
            QPushButton* ok = dialogButton(dialog, QDialogButtonBox::Ok);
            QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
            QTest::mouseClick(ok, Qt::LeftButton);
            accepted = true;
        },
        [](client::AddTimeProfileDialog& dialog) { return dialog.isInitialized(); });
    QVERIFY(clickTool(page, QStringLiteral("listToolbarWrapper"), client::uihelper::Add2));
    QTRY_VERIFY_WITH_TIMEOUT(accepted, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(storedNamed(db::EntityType::TimeProfile, Profile), Patience);
    // Message boxes are answered without anyone seeing them, so an error report would go unnoticed
    // without this check.
    QVERIFY2(questions.asked.isEmpty(),
             qPrintable(questions.asked.value(0).title + ": " + questions.asked.value(0).text));

    // Numbered, so that it can grant; its week as stored, the end the last minute.
    const auto stored = std::static_pointer_cast<db::TimeProfile>(storedNamed(db::EntityType::TimeProfile, Profile));
    QVERIFY2(stored->getNumber() > 0, qPrintable(QString::number(stored->getNumber())));
    const int id = stored->getId();
    // The week is stored in two steps: the profile leads to its timeline groups, and each group to
    // its timelines. The second answer is keyed by group id, so the ranges can be put with the
    // weekdays of their own group.
    const auto groupIds =
        screens.storedRelated(db::HandleType::TimeProfileTimelineRelation_TimelineGroupsHandle, {id}).value(id);
    const auto timelines =
        screens.storedRelated(db::HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, groupIds);
    QStringList week;
    for (const auto& entity :
         screens.store().getManyById(db::EntityType::TimelineGroup, groupIds, common::EntityQueryMethod::Current)) {
        QStringList ranges;
        for (const auto& t :
             screens.store().getManyById(db::EntityType::AccessTimeline, timelines.value(entity->getId()),
                                         common::EntityQueryMethod::Current)) {
            const auto range = std::static_pointer_cast<db::Timeline>(t);
            ranges << range->getStartTime().toString(Hm) + '-' + range->getEndTime().toString(Hm);
        }
        // One line for each group: the mask of its weekdays, a colon, then its ranges parted by
        // spaces.
        week << QStringLiteral("%1:%2")
                    .arg(db::toInt(std::static_pointer_cast<db::TimelineGroup>(entity)->getWeekdays()))
                    .arg(ranges.join(' '));
    }
    week.sort();
    // The typed end itself is not included: 08:00 to 17:00 on Monday to Friday (31) is stored as
    // 08:00-16:59, and 09:00 to 12:00 on Saturday (32) as 09:00-11:59.
    QCOMPARE(week, (QStringList{"31:08:00-16:59", "32:09:00-11:59"}));

    // The page shows it once it reloaded.
    auto* list = page->findChild<QListView*>(QStringLiteral("profilesList"));
    QVERIFY(clickRows(list, {Profile}));
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("time-profiles"));
}

void tst_AccessControlWalkthrough::grantedAtAZoneAndAReader()
{
    auto* page = open<client::AccessPrivilegesPage>(QStringLiteral("Access privileges"));
    QVERIFY(page);
    bool ran = false;
    ::inNextDialog<client::ChangeAccessPrivileges>(
        [&](client::ChangeAccessPrivileges& dialog) {
            // The two selectors are told apart by their order alone, subjects first and locations
            // second, so a change in the dialog's layout can swap them.
            const auto selectors = dialog.findChildren<client::core::EntitySelector*>();
            QCOMPARE(selectors.size(), 2);
            auto* subjects = selectors[0]->model();
            auto* locations = selectors[1]->model();
            const QModelIndex group = findRow(subjects, Group);
            QVERIFY2(group.isValid(), "the new group is not offered");
            subjects->setChecked(group, true);
            const QModelIndex zone = findRow(locations, QStringLiteral("Lobby"));
            QVERIFY(zone.isValid());
            locations->setChecked(zone, true);
            // The readers hang below a heading row, so the search for one starts at that heading
            // and not at the top.
            const QModelIndex heading = findRow(locations, QStringLiteral("Readers"));
            QVERIFY(heading.isValid());
            const QModelIndex reader = findRow(locations, QStringLiteral("Front door reader"), heading);
            QVERIFY2(reader.isValid(), "the front door's reader is not offered");
            locations->setChecked(reader, true);
            auto* when = dialog.findChild<QComboBox*>(QStringLiteral("selectedTimeProfile"));
            // findText() gives -1 for a missing profile, which clears the selection; the
            // comparison below then reports it.
            when->setCurrentIndex(when->findText(Profile));
            QCOMPARE(when->currentText(), Profile);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("addSelection")), Qt::LeftButton);
            // One group at two locations, the zone and the reader, makes two rows.
            QCOMPARE(dialog.findChild<QTableView*>(QStringLiteral("privileges"))->model()->rowCount(), 2);
            QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
            // Becomes null if the dialog is deleted after the click, so the wait below can ask for
            // it without touching a dead object.
            const QPointer<QDialog> open(&dialog);
            QTest::mouseClick(ok, Qt::LeftButton);
            // A refused save keeps the dialog open with its report.
            QTRY_VERIFY2_WITH_TIMEOUT(!open || !open->isVisible() || !questions.asked.isEmpty(),
                                      "the save neither ended nor failed", Patience);
            QVERIFY2(questions.asked.isEmpty(),
                     qPrintable(questions.asked.value(0).title + ": " + questions.asked.value(0).text));
            ran = true;
        },
        [](client::ChangeAccessPrivileges& dialog) { return dialog.findChild<QPushButton*>("addSelection"); });
    QTest::mouseClick(page->getToolButton(client::uihelper::Add2), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ran, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(storedPrivileges(),
                              (QStringList{Group + "@Front door reader:" + Profile, Group + "@Lobby:" + Profile}),
                              Patience);
}

void tst_AccessControlWalkthrough::aMapCellChangedAndSaved()
{
    auto* page = open<client::AccessMapPage>(QStringLiteral("Access map"));
    QVERIFY(page);
    auto* view = page->findChild<QTableView*>(QStringLiteral("accessMapTableView"));
    QVERIFY(view);
    // Finds a cell by the texts of its two headers. A header that is not there leaves -1, which
    // gives no valid cell, so the wait below keeps trying until the map has loaded. If a text
    // occurs twice, the last one counts.
    const auto cellOf = [view](const QString& row, const QString& column) {
        const QAbstractItemModel* model = view->model();
        int r = -1, c = -1;
        for (int i = 0; i < model->rowCount(); ++i)
            r = model->headerData(i, Qt::Vertical).toString() == row ? i : r;
        for (int i = 0; i < model->columnCount(); ++i)
            c = model->headerData(i, Qt::Horizontal).toString() == column ? i : c;
        return model->index(r, c);
    };
    QTRY_VERIFY_WITH_TIMEOUT(cellOf(Group, QStringLiteral("Lobby")).isValid(), Patience);
    // Before the change the cell shows the time profile granted in grantedAtAZoneAndAReader().
    QCOMPARE(cellOf(Group, QStringLiteral("Lobby")).data().toString(), Profile);
    auto* edit = page->findChild<QPushButton*>(QStringLiteral("editButton"));
    QTRY_VERIFY_WITH_TIMEOUT(edit->isVisible(), Patience);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->mapWidget()->isEditorOpen(), Patience);

    // Looked up again now that the editor is open, because a plain QModelIndex does not follow
    // changes in its model.
    const QModelIndex cell = cellOf(Group, QStringLiteral("Lobby"));
    // The click and the rectangle used below need the cell to be in the visible part of the table.
    view->scrollTo(cell);
    fixtures::clickRow(view, cell);
    // Arranged before the signal, as it is the signal that brings up the menu.
    pickInNextMenu(QStringLiteral("(Always)"));
    emit view->customContextMenuRequested(view->visualRect(cell).center());
    // An open popup would take the next mouse click, so the menu has to be gone before Save is
    // pressed.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), Patience);
    // The menu writes the entry in brackets, the cell without them.
    QTRY_COMPARE(cellOf(Group, QStringLiteral("Lobby")).data().toString(), QStringLiteral("Always"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    // Just the privilege at the Lobby changes its time profile; the one at the reader has to stay
    // as it was.
    QTRY_COMPARE_WITH_TIMEOUT(
        storedPrivileges(), (QStringList{Group + "@Front door reader:" + Profile, Group + "@Lobby:Always"}), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!page->mapWidget()->isEditorOpen(), Patience);
}

void tst_AccessControlWalkthrough::aPrivilegeRevoked()
{
    auto* page = open<client::AccessPrivilegesPage>(QStringLiteral("Access privileges"));
    QVERIFY(page);
    // value(0) gives null when there are no tabs, and the cast gives null for a tab of another
    // class, so one check covers both.
    auto* subjects = dynamic_cast<client::AccessPrivilegeTab*>(page->getTabs().value(0));
    QVERIFY(subjects);
    auto* tree = subjects->findChild<QTreeView*>(QStringLiteral("entries"));
    QVERIFY(clickRows(tree, {Group}));
    auto* table = subjects->findChild<QTableView*>(QStringLiteral("details"));
    // The group holds two privileges at this point, one at the Lobby and one at the reader. The
    // details fill some time after the click on the group, so the count is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 2, Patience);
    // With exactly two rows, 1 - row is the other one: 0 gives 1 and 1 gives 0.
    const QModelIndex lobby = findRow(table->model(), QStringLiteral("Lobby"));
    QVERIFY(lobby.isValid());
    // The reader's row is the other one.
    QVERIFY(clickRows(table, {table->model()->index(1 - lobby.row(), 0).data().toString()}));
    QToolButton* revoke = nullptr;
    // The tab can have several tool bars; the first button found for this id is kept and later
    // bars are not asked.
    for (auto* bar : subjects->findChildren<client::SmartToolBar*>())
        revoke = revoke ? revoke : bar->getToolButton(client::uihelper::Revoke);
    QVERIFY(revoke);
    QTRY_VERIFY(revoke->isEnabled());
    // Emptied, so that the first entry checked below is the question asked by this click.
    questions.asked.clear();
    QTest::mouseClick(revoke, Qt::LeftButton);
    // The question is answered with Yes by the member questions, and only then can the privilege
    // leave the store. The one at the Lobby has to remain.
    QTRY_COMPARE_WITH_TIMEOUT(storedPrivileges(), QStringList{Group + "@Lobby:Always"}, Patience);
    QCOMPARE(questions.asked.value(0).text,
             QStringLiteral("The selected access privileges will be revoked. Continue?"));
    QTRY_COMPARE(table->model()->rowCount(), 1);
}

void tst_AccessControlWalkthrough::aKeepOpenProfileAssignedToTwoDoors()
{
    auto* page = open<client::DoorProfilePage>(QStringLiteral("Door profiles"));
    QVERIFY(page);
    auto* profilesTab = page->findChild<client::DoorProfilesTab*>();
    QVERIFY(profilesTab);
    // The question of the revocation is still in the list and would fail the checks for an empty
    // one below.
    questions.asked.clear();

    // Open around the clock, every day.
    bool accepted = false;
    ::inNextDialog<client::DoorProfileDialog>(
        [&](client::DoorProfileDialog& dialog) {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("name")), DoorProfileName);
            tickDays(dialog, WholeWeek);
            // The same time at both ends stands for the whole day. As with the time profile, the
            // end is stored one minute earlier, so midnight becomes 23:59 in the check below.
            addRange(dialog, "00:00", "00:00", OpenMode);
            QPushButton* ok = dialogButton(dialog, QDialogButtonBox::Ok);
            QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
            QTest::mouseClick(ok, Qt::LeftButton);
            accepted = true;
        },
        [](client::DoorProfileDialog& dialog) { return dialog.isInitialized(); });
    QVERIFY(clickTool(profilesTab, QStringLiteral("toolbarWrapper"), client::uihelper::Add2));
    QTRY_VERIFY_WITH_TIMEOUT(accepted, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(storedNamed(db::EntityType::DoorProfile, DoorProfileName), Patience);
    QVERIFY2(questions.asked.isEmpty(),
             qPrintable(questions.asked.value(0).title + ": " + questions.asked.value(0).text));
    const int profile = storedNamed(db::EntityType::DoorProfile, DoorProfileName)->getId();
    const auto groupIds =
        screens.storedRelated(db::HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle, {profile})
            .value(profile);
    // One group with one timeline: the seven days share a single range instead of having one each.
    QCOMPARE(groupIds.size(), 1);
    const auto group = std::static_pointer_cast<db::TimelineGroup>(
        screens.store().getById(db::EntityType::TimelineGroup, groupIds.first(), common::EntityQueryMethod::Current));
    QCOMPARE(unsigned(db::toInt(group->getWeekdays())) & WholeWeek, WholeWeek);
    const auto timelineIds =
        screens.storedRelated(db::HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, groupIds)
            .value(groupIds.first());
    QCOMPARE(timelineIds.size(), 1);
    const auto range = std::static_pointer_cast<db::DoorTimeline>(
        screens.store().getById(db::EntityType::DoorTimeline, timelineIds.first(), common::EntityQueryMethod::Current));
    QCOMPARE(range->getStartTime(), QTime(0, 0));
    QCOMPARE(range->getEndTime(), QTime(23, 59));
    // The mode was chosen by its position in the selector; this checks that the position really
    // stood for open.
    QCOMPARE(db::toInt(range->getOperation()), db::toInt(db::DoorTimelineOperation::Open));
    QVERIFY(clickRows(profilesTab->findChild<QListView*>(QStringLiteral("profilesList")), {DoorProfileName}));
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("door-profiles"));

    // Assigned to the front and back doors from tomorrow on.
    page->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    auto* doorsTab = page->findChild<client::DoorsTab*>();
    QVERIFY(doorsTab);
    auto* doorTable = doorsTab->findChild<QTableView*>(QStringLiteral("tableView"));
    QVERIFY(doorTable);
    QVERIFY(clickRows(doorTable, {QStringLiteral("Front door"), QStringLiteral("Back door")}));
    // Asks the tab itself, since the dialog opened below is meant for both doors.
    QCOMPARE(doorsTab->getSelectedDoorIds().size(), 2);
    // Taken once and used both for the dialog and for the expected text, so a run across midnight
    // still compares the same day.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    bool saved = false;
    ::inNextDialog<client::AssignDoorProfileDialog>(
        [&](client::AssignDoorProfileDialog& dialog) {
            auto* profiles = dialog.findChild<QComboBox*>(QStringLiteral("doorProfile"));
            QVERIFY(profiles->findText(DoorProfileName) >= 0);
            profiles->setCurrentIndex(profiles->findText(DoorProfileName));
            auto* fromDate = dialog.findChild<QDateEdit*>(QStringLiteral("fromDateEdit"));
            fromDate->setDate(tomorrow);
            dialog.findChild<QTimeEdit*>(QStringLiteral("fromTimeEdit"))->setTime(QTime(0, 0));
            // The step does not touch this box. It has to be ticked already, as the expected
            // periods have no end.
            QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("unlimitedCheckbox"))->isChecked());
            takeScreenPicture(&dialog, QStringLiteral("assign-door-profile"));
            QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Save), Qt::LeftButton);
            saved = true;
        },
        [](client::AssignDoorProfileDialog& dialog) {
            // The dialog counts as ready when its Save button exists and is enabled.
            QPushButton* save = dialogButton(dialog, QDialogButtonBox::Save);
            return save && save->isEnabled();
        });
    QToolButton* assign = pageButton(page, QStringLiteral("assign profile"));
    QVERIFY(assign);
    QTest::mouseClick(assign, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(saved, Patience);

    // Only the two doors, unlimited from midnight on.
    const auto assignments = [this] { return storedDoorAssignments(screens, doors); };
    const QString from = QDateTime(tomorrow, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // An unlimited assignment has no end time, so nothing stands between the dash and the bracket.
    // "Back door" comes first because the lines are sorted.
    QTRY_COMPARE_WITH_TIMEOUT(assignments(),
                              (QStringList{QStringLiteral("Back door:%1[%2-]").arg(DoorProfileName, from),
                                           QStringLiteral("Front door:%1[%2-]").arg(DoorProfileName, from)}),
                              Patience);
    QVERIFY2(questions.asked.isEmpty(),
             qPrintable(questions.asked.value(0).title + ": " + questions.asked.value(0).text));
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("door-profiles-doors"));
}

QTEST_MAIN(tst_AccessControlWalkthrough)
#include "tst_AccessControlWalkthrough.moc"
