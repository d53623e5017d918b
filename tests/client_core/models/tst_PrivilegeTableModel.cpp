// The privilege table: row states through edits, removal and revert; the
// readers that the rows reach; saving as removals and creations; sorting.
#include "models/PrivilegeTableModel.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using client::PrivilegeTableModel;
using State = PrivilegeTableModel::Privilege::State;

namespace {

// The order matters: tests also use bare column numbers, with Location at 1, the time profile at 2
// and Operations at 3.
const QList<PrivilegeTableModel::Column> allColumns{PrivilegeTableModel::Subject, PrivilegeTableModel::Location,
                                                    PrivilegeTableModel::TimeProfile, PrivilegeTableModel::Operations};

// The manager creates by type number and returns a base pointer. The static cast is right because
// that number is taken from T itself.
template <typename T>
std::shared_ptr<T> make(EntityManager& manager)
{
    return std::static_pointer_cast<T>(manager.create(T::type));
}

std::shared_ptr<EntityManager> owningManager()
{
    auto manager = std::make_shared<EntityManager>();
    manager->setAsOwnerOfEntities(true);
    return manager;
}

// Two users, a group, a zone with two doors and their readers, a reader on
// its own, and three time profiles (the "Never" one numbered 0).
struct Site
{
    // Must stay the first member: members are initialised in the order they are declared, and the
    // entities below are created through this manager.
    std::shared_ptr<EntityManager> manager = owningManager();
    std::shared_ptr<db::User> alice = user("Alice");
    std::shared_ptr<db::User> bob = user("Bob");
    std::shared_ptr<db::AccessGroup> staff = make<db::AccessGroup>(*manager);
    std::shared_ptr<db::AccessZone> lab = make<db::AccessZone>(*manager);
    std::shared_ptr<db::Reader> gate = reader("Gate");
    std::shared_ptr<db::TimeProfile> always = profile("Always", 1);
    std::shared_ptr<db::TimeProfile> office = profile("Office hours", 2);
    std::shared_ptr<db::TimeProfile> never = profile("Never", 0);

    // The group and the zone come straight from make(), without a name; the users, readers and
    // profiles were named by their helpers.
    Site()
    {
        staff->setName(QStringLiteral("Staff"));
        lab->setName(QStringLiteral("Lab"));
    }
    // This helper and the next two run while the members are still being initialised, so they may
    // use the manager but nothing declared after it.
    std::shared_ptr<db::User> user(const QString& name)
    {
        auto entity = make<db::User>(*manager);
        entity->setDisplayName(name);
        return entity;
    }
    std::shared_ptr<db::Reader> reader(const QString& name)
    {
        auto entity = make<db::Reader>(*manager);
        entity->setDerivedName(name);
        return entity;
    }
    // The number is separate from the entity id: setData in the tests takes getId(), not this
    // number.
    std::shared_ptr<db::TimeProfile> profile(const QString& name, int number)
    {
        auto entity = make<db::TimeProfile>(*manager);
        entity->setName(name);
        entity->setNumber(number);
        return entity;
    }
    // A door of the lab with one entrance and one exit reader.
    QList<std::shared_ptr<db::Reader>> door(int zoneDirection)
    {
        // Takes the direction as a plain int and casts it, so that a test can also pass a value
        // the model does not know, such as 2. Each call adds one more door to the lab and returns
        // its readers, entrance first.
        auto entity = make<db::Door>(*manager);
        lab->addDoor(entity, std::make_shared<db::ZoneDoorRelation>(db::ZoneDoorRelationDirection(zoneDirection)));
        QList<std::shared_ptr<db::Reader>> readers{reader(QStringLiteral("In")), reader(QStringLiteral("Out"))};
        entity->addReader(readers[0], std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In));
        entity->addReader(readers[1], std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::Out));
        return readers;
    }
    // Makes a privilege in the manager, as if it had been saved earlier, without putting it in the
    // table; tests pass the result to addExistingPrivilege. The time profile is set last and
    // becomes the initial one that a revert goes back to.
    std::shared_ptr<db::AccessPrivilege> stored(const std::shared_ptr<db::Entity>& subject,
                                                const std::shared_ptr<db::Entity>& location,
                                                const std::shared_ptr<db::TimeProfile>& timeProfile)
    {
        auto privilege = make<db::AccessPrivilege>(*manager);
        // A subject is either a user or an access group. Anything that is not a user is cast to a
        // group unchecked, so pass no other type.
        if (auto asUser = std::dynamic_pointer_cast<db::User>(subject))
            privilege->setUser(asUser);
        else
            privilege->setAccessGroup(std::static_pointer_cast<db::AccessGroup>(subject));
        // The same for the location: a zone if the cast succeeds, otherwise it is taken to be a
        // reader.
        if (auto asZone = std::dynamic_pointer_cast<db::AccessZone>(location))
            privilege->setZone(asZone);
        else
            privilege->setReader(std::static_pointer_cast<db::Reader>(location));
        privilege->setTimeProfile(timeProfile);
        return privilege;
    }
};

struct Table
{
    // Declared before the model, which is built from its manager. Destruction runs the other way:
    // first the tester, then the model, then the entities.
    Site site;
    PrivilegeTableModel model{site.manager, allColumns};
    // Attached while the table is empty, so each test using Table also has its row signals checked
    // from the first insert.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    // The Operations cell returns the row's state as a number in the edit role, which the tests
    // compare with int(State::...).
    int state(int row) const
    {
        return model.data(model.index(row, PrivilegeTableModel::Operations), Qt::EditRole).toInt();
    }
    QString text(int row, PrivilegeTableModel::Column column) const
    {
        return model.data(model.index(row, column)).toString();
    }
    // Read from column 0, as a sample for the row: bold and strike-out show its state.
    QFont font(int row) const { return model.data(model.index(row, 0), Qt::FontRole).value<QFont>(); }
};

// Sorted, so that tests do not depend on the order in which the model lists readers. Repeats are
// kept, so a reader listed twice would show up as a difference.
QStringList namesOf(const QList<std::shared_ptr<db::Reader>>& readers)
{
    QStringList names;
    for (const auto& reader : readers)
        names << reader->getDerivedName();
    names.sort();
    return names;
}

} // namespace

class PrivilegeTableModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedRowFollowsEdits_data();
    void storedRowFollowsEdits();
    void newRowsAreMergedAndRemovedOutright();
    void cellsShowTheRowState();
    void setDataTakesOnlyTheTimeProfileEdit();
    void readersReachedThroughZonesAndReaders_data();
    void readersReachedThroughZonesAndReaders();
    void readersLeaveOutRemovedAndNeverRows();
    void persistingReplacesChangedPrivileges();
    void savingWithoutTimeProfileIsRefused_data();
    void savingWithoutTimeProfileIsRefused();
    void sortingReordersRowsWithoutLayoutChange();
};

// Each step is one of: "profile office", "profile always", "profile never",
// "remove", "revert", "readd office".
void PrivilegeTableModelTest::storedRowFollowsEdits_data()
{
    // Each case starts from one stored row: Alice, Lab, "Always". The expected state and profile
    // are those after the last step.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("profile");

    QTest::newRow("another profile") << QStringList{"profile office"} << int(State::Changed) << "Office hours";
    // Changed is judged against the stored profile, not by whether an edit took place: going back
    // to "Always" makes the row Unchanged again.
    QTest::newRow("back to the initial one")
        << QStringList{"profile office", "profile always"} << int(State::Unchanged) << "Always";
    // Removal drops the pending edit: the row was at "Office hours" and shows "Always" once
    // removed.
    QTest::newRow("removed keeps the initial profile")
        << QStringList{"profile office", "remove"} << int(State::Removed) << "Always";
    // The profile passed along is ignored here. Adding the pair again only undoes the removal, so
    // "Always" returns and not "Office hours".
    QTest::newRow("re-adding a removed pair restores it")
        << QStringList{"remove", "readd office"} << int(State::Unchanged) << "Always";
    // Without a removal before it, the same call acts as an edit of the profile.
    QTest::newRow("re-adding an unchanged pair takes the new profile")
        << QStringList{"readd office"} << int(State::Changed) << "Office hours";
    QTest::newRow("revert after a change")
        << QStringList{"profile never", "revert"} << int(State::Unchanged) << "Always";
    QTest::newRow("revert after removal") << QStringList{"remove", "revert"} << int(State::Unchanged) << "Always";
}

void PrivilegeTableModelTest::storedRowFollowsEdits()
{
    QFETCH(QStringList, steps);
    QFETCH(int, state);
    QFETCH(QString, profile);

    Table table;
    Site& site = table.site;
    table.model.addExistingPrivilege(site.stored(site.alice, site.lab, site.always));
    QCOMPARE(table.state(0), int(State::Unchanged));
    const QMap<QString, std::shared_ptr<db::TimeProfile>> profiles{
        {"always", site.always}, {"office", site.office}, {"never", site.never}};
    // Persistent, so that it follows the row through the steps; removePrivilege and
    // revertTimeProfile are given this same index each time.
    const QPersistentModelIndex row = table.model.index(0, 0);
    for (const QString& step : steps) {
        // The first word is the action and the second, where there is one, the key into the
        // profiles map.
        const QStringList words = step.split(' ');
        if (words[0] == "profile")
            QVERIFY(table.model.setData(table.model.index(0, PrivilegeTableModel::TimeProfile),
                                        profiles[words[1]]->getId(), Qt::EditRole));
        else if (words[0] == "remove")
            table.model.removePrivilege(row);
        else if (words[0] == "revert")
            table.model.revertTimeProfile(row);
        else if (words[0] == "readd")
            table.model.addNewPrivilege(site.alice, site.lab, profiles[words[1]]);
    }

    // Still one row: a removed stored row stays visible, and adding the same pair again gives no
    // second one.
    QCOMPARE(table.model.rowCount(), 1);
    QCOMPARE(table.state(0), state);
    QCOMPARE(table.text(0, PrivilegeTableModel::TimeProfile), profile);
    // The last three checks tie the rest to the state: only a removed row is counted and struck
    // out, and only a changed one is bold.
    QCOMPARE(table.model.removedPrivilegesNum(), state == int(State::Removed) ? 1 : 0);
    QCOMPARE(table.font(0).bold(), state == int(State::Changed));
    QCOMPARE(table.font(0).strikeOut(), state == int(State::Removed));
}

void PrivilegeTableModelTest::newRowsAreMergedAndRemovedOutright()
{
    Table table;
    Site& site = table.site;
    QSignalSpy changed(&table.model, &PrivilegeTableModel::privilegesChanged);

    table.model.addNewPrivilege(site.bob, site.gate, site.always);
    // The same subject and location again: the row already there takes the new profile. The two
    // calls together give one row and one privilegesChanged.
    table.model.addNewPrivilege(site.bob, site.gate, site.office);
    QCOMPARE(table.model.rowCount(), 1);
    QCOMPARE(changed.count(), 1);
    // The row stays New although its profile was replaced, since there is no stored value for it
    // to differ from.
    QCOMPARE(table.state(0), int(State::New));
    QCOMPARE(table.text(0, PrivilegeTableModel::TimeProfile), QStringLiteral("Office hours"));
    QVERIFY(table.model.privilegeHasNotNeverTimeProfile(table.model.index(0, 0), site.never->getId()));

    // Nothing stored to go back to: a revert leaves a new row as it is.
    table.model.revertTimeProfile(table.model.index(0, 0));
    QCOMPARE(table.text(0, PrivilegeTableModel::TimeProfile), QStringLiteral("Office hours"));

    // A new row has nothing stored to delete, so it disappears at once instead of staying struck
    // out, and the count of removed privileges stays 0.
    table.model.removePrivilege(table.model.index(0, 0));
    QCOMPARE(table.model.rowCount(), 0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(table.model.removedPrivilegesNum(), 0);
}

void PrivilegeTableModelTest::cellsShowTheRowState()
{
    Table table;
    Site& site = table.site;
    table.model.addExistingPrivilege(site.stored(site.staff, site.gate, site.always));
    // Set after the row is added, so reads made during the insert are not counted.
    QSignalSpy accessed(&table.model, &PrivilegeTableModel::rowAccessed);

    QCOMPARE(table.text(0, PrivilegeTableModel::Subject), QStringLiteral("Staff"));
    QCOMPARE(table.text(0, PrivilegeTableModel::Location), QStringLiteral("Gate"));
    // The edit role gives the profile's id, the same kind of value that setData accepts; the
    // display role gives its name.
    QCOMPARE(table.model.data(table.model.index(0, PrivilegeTableModel::TimeProfile), Qt::EditRole).toInt(),
             site.always->getId());
    QCOMPARE(table.font(0).family(), QStringLiteral("Montserrat"));
    QCOMPARE(table.font(0).pixelSize(), 11);
    QVERIFY(!table.model.data(table.model.index(0, 1), Qt::ForegroundRole).isValid());
    // Six reads so far: two texts, the profile id, the font twice and the foreground. Each one
    // signals, even the foreground read that returned nothing.
    QCOMPARE(accessed.count(), 6);
    QCOMPARE(accessed.last().at(0).toInt(), 0);

    table.model.removePrivilege(table.model.index(0, 0));
    // Grey text belongs to the removed state; before the removal the model gave no colour and left
    // it to the view.
    QCOMPARE(table.model.data(table.model.index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));

    // The removal and the colour read above have signalled too, so the count starts again before
    // the reads outside the table.
    accessed.clear();
    QVERIFY(!table.model.data(QModelIndex()).isValid());
    QVERIFY(!table.model.data(table.model.index(5, PrivilegeTableModel::Subject)).isValid());
    QCOMPARE(accessed.count(), 0);

    QCOMPARE(table.model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Time profile"));
    // Columns run from 0 to 3, so 4 is the first one past the end.
    QVERIFY(!table.model.headerData(4, Qt::Horizontal).isValid());
    QVERIFY(!table.model.headerData(0, Qt::Vertical).isValid());
}

void PrivilegeTableModelTest::setDataTakesOnlyTheTimeProfileEdit()
{
    Table table;
    Site& site = table.site;
    table.model.addExistingPrivilege(site.stored(site.alice, site.lab, site.always));
    // Set after the stored row is added, so only the edits below are counted.
    QSignalSpy changed(&table.model, &PrivilegeTableModel::privilegesChanged);
    const QModelIndex profileCell = table.model.index(0, PrivilegeTableModel::TimeProfile);

    // The column is right but the role is not. The next line is the reverse: the default edit role
    // on a column that cannot be edited. Both must return false and signal nothing.
    QVERIFY(!table.model.setData(profileCell, site.office->getId(), Qt::DisplayRole));
    QVERIFY(!table.model.setData(table.model.index(0, PrivilegeTableModel::Subject), site.office->getId()));
    QCOMPARE(table.state(0), int(State::Unchanged));
    QCOMPARE(changed.count(), 0);

    // An id nobody has clears the profile; the row then grants nothing.
    QVERIFY(table.model.setData(profileCell, 99999));
    QCOMPARE(changed.count(), 1);
    // A cleared profile reads as id 0 in the edit role.
    QCOMPARE(table.model.data(profileCell, Qt::EditRole).toInt(), 0);
    QVERIFY(!table.model.privilegeHasNotNeverTimeProfile(profileCell, site.never->getId()));
    QVERIFY(table.model.getReaders().isEmpty());
}

// "Gate" is in each expected list because it is granted directly; only the readers behind the
// lab's door depend on the zone direction.
void PrivilegeTableModelTest::readersReachedThroughZonesAndReaders_data()
{
    QTest::addColumn<int>("zoneDirection");
    QTest::addColumn<QStringList>("readers");

    QTest::newRow("both ways: every reader") << 0 << QStringList{"Gate", "In", "Out"};
    QTest::newRow("inside: entrance readers") << 1 << QStringList{"Gate", "In"};
    QTest::newRow("outside: exit readers") << -1 << QStringList{"Gate", "Out"};
    // 2 matches none of the three directions above, and the zone then adds no readers instead of
    // all of them.
    QTest::newRow("unknown direction: none") << 2 << QStringList{"Gate"};
}

void PrivilegeTableModelTest::readersReachedThroughZonesAndReaders()
{
    QFETCH(int, zoneDirection);
    QFETCH(QStringList, readers);

    Table table;
    Site& site = table.site;
    // The door hangs on the lab, so its readers are reached only through the privilege for the
    // zone.
    site.door(zoneDirection);
    table.model.addNewPrivilege(site.alice, site.lab, site.office);
    table.model.addNewPrivilege(site.alice, site.gate, site.always);
    // The same reader again through a second subject is listed once.
    table.model.addNewPrivilege(site.bob, site.gate, site.always);

    // Alice and Bob both reach "Gate". namesOf keeps repeats, so a second entry would make this
    // comparison fail.
    QCOMPARE(namesOf(table.model.getReaders()), readers);
}

void PrivilegeTableModelTest::readersLeaveOutRemovedAndNeverRows()
{
    Table table;
    Site& site = table.site;
    site.door(0);
    QSignalSpy changed(&table.model, &PrivilegeTableModel::privilegesChanged);
    table.model.addExistingPrivilege(site.stored(site.alice, site.lab, site.always));
    // Bob's row is in the table, but its "Never" profile keeps "Gate" out of the list below.
    table.model.addNewPrivilege(site.bob, site.gate, site.never);
    QCOMPARE(namesOf(table.model.getReaders()), (QStringList{"In", "Out"}));

    // This is a stored row, so it stays in the table as removed, and its two readers must no
    // longer be listed.
    table.model.removePrivilege(table.model.index(0, 0));
    QVERIFY(table.model.getReaders().isEmpty());
    // One signal each for the stored row, the new row and the removal. Asking for the readers does
    // not signal.
    QCOMPARE(changed.count(), 3);
}

void PrivilegeTableModelTest::persistingReplacesChangedPrivileges()
{
    Table table;
    Site& site = table.site;
    // Four stored privileges, one for each outcome: left alone, given another profile, removed,
    // and set to "Never".
    auto kept = site.stored(site.alice, site.gate, site.always);
    auto changed = site.stored(site.bob, site.gate, site.always);
    auto removed = site.stored(site.staff, site.gate, site.always);
    auto toNever = site.stored(site.alice, site.lab, site.always);
    for (const auto& privilege : {kept, changed, removed, toNever})
        table.model.addExistingPrivilege(privilege);
    // Two new rows: one with a real profile, which must be created, and one with "Never", which
    // must not.
    table.model.addNewPrivilege(site.staff, site.lab, site.office);
    table.model.addNewPrivilege(site.bob, site.lab, site.never);

    // Finds a row by the subject and location it shows, not by the order of adding, so the test
    // does not depend on where the model places rows. No two rows share a pair, so the first match
    // is the right one.
    auto rowOf = [&](const std::shared_ptr<db::AccessPrivilege>& privilege) {
        for (int row = 0; row < table.model.rowCount(); ++row) {
            const QString subject = table.text(row, PrivilegeTableModel::Subject);
            const QString location = table.text(row, PrivilegeTableModel::Location);
            const auto user = privilege->getUser();
            // A privilege has a user or a group, and a zone or a reader, so the name is taken from
            // whichever is set.
            const QString expected = user ? user->getDisplayName() : privilege->getAccessGroup()->getName();
            const QString where =
                privilege->getZone() ? privilege->getZone()->getName() : privilege->getReader()->getDerivedName();
            if (subject == expected && location == where)
                return QPersistentModelIndex(table.model.index(row, PrivilegeTableModel::TimeProfile));
        }
        // No match gives an invalid index.
        return QPersistentModelIndex();
    };
    QVERIFY(table.model.setData(rowOf(changed), site.office->getId()));
    QVERIFY(table.model.setData(rowOf(toNever), site.never->getId()));
    table.model.removePrivilege(rowOf(removed));

    table.model.persistPrivileges();

    // Looks the privilege up by id in the manager, because the shared pointers held by the test
    // stay valid after the entity is deleted there.
    auto stored = [&](const std::shared_ptr<db::AccessPrivilege>& privilege) {
        return site.manager->findEntity(int(db::EntityType::AccessPrivilege), privilege->getId()) != nullptr;
    };
    QVERIFY(stored(kept));
    // A changed privilege is not edited in place: the old entity goes and another takes over, as
    // the list below shows.
    QVERIFY(!stored(changed));
    QVERIFY(!stored(removed));
    // Setting a stored row to "Never" amounts to a removal: the old entity goes and none replaces
    // it.
    QVERIFY(!stored(toNever));

    // One replacement for the changed row and one for the new row with a real
    // profile; the never rows create nothing.
    QStringList created;
    for (const auto& privilege : site.manager->getAll<db::AccessPrivilege>()) {
        // What is left after this is what the save created, since the other three stored
        // privileges are gone.
        if (privilege == kept)
            continue;
        const auto user = privilege->getUser();
        created << QStringLiteral("%1 %2 %3")
                       .arg(user ? user->getDisplayName() : privilege->getAccessGroup()->getName(),
                            privilege->getZone() ? privilege->getZone()->getName()
                                                 : privilege->getReader()->getDerivedName(),
                            privilege->getTimeProfile()->getName());
    }
    // The manager's order is not part of the check, so both lists are compared sorted.
    created.sort();
    QCOMPARE(created, (QStringList{"Bob Gate Office hours", "Staff Lab Office hours"}));
}

void PrivilegeTableModelTest::savingWithoutTimeProfileIsRefused_data()
{
    // Picks which row lacks a profile; the rest of the set-up is the same for both cases.
    QTest::addColumn<bool>("newRow");
    QTest::newRow("stored row whose profile was cleared") << false;
    QTest::newRow("new row without a profile") << true;
}

// A row that would be written without a profile refuses the whole save: the
// stored privileges stay, nothing is created, and the dialog gets a message.
void PrivilegeTableModelTest::savingWithoutTimeProfileIsRefused()
{
    QFETCH(bool, newRow);
    Table table;
    Site& site = table.site;
    auto storedPrivilege = site.stored(site.alice, site.gate, site.always);
    // A second privilege that is removed in the table but not yet saved, to show whether a refused
    // save still carries out part of the work.
    auto removed = site.stored(site.bob, site.gate, site.always);
    table.model.addExistingPrivilege(storedPrivilege);
    table.model.addExistingPrivilege(removed);
    table.model.removePrivilege(QPersistentModelIndex(table.model.index(1, PrivilegeTableModel::Operations)));
    QCOMPARE(table.model.removedPrivilegesNum(), 1);
    if (newRow)
        table.model.addNewPrivilege(site.staff, site.lab, nullptr);
    else
        QVERIFY(table.model.setData(table.model.index(0, PrivilegeTableModel::TimeProfile), 99999));
    // Counted just before the attempt: the two stored privileges. A new row exists only in the
    // table and does not add to it.
    const int privileges = site.manager->getAll<db::AccessPrivilege>().size();

    // The message can be asked for before saving, and it is non-empty in the same situation in
    // which persistPrivileges returns false.
    QVERIFY(!table.model.validationMessage().isEmpty());
    QVERIFY(!table.model.persistPrivileges());
    QCOMPARE(site.manager->getAll<db::AccessPrivilege>().size(), privileges);
    QVERIFY(site.manager->findEntity(int(db::EntityType::AccessPrivilege), storedPrivilege->getId()));
    // The pending removal must not have been carried out either, so the check for missing profiles
    // has to come before the first deletion.
    QVERIFY(site.manager->findEntity(int(db::EntityType::AccessPrivilege), removed->getId()));

    // Once every row has a profile the save goes through.
    const int row = newRow ? 2 : 0;
    // The new row came after two stored ones and is row 2; in the other case it is the stored row
    // 0 that was cleared.
    QVERIFY(table.model.setData(table.model.index(row, PrivilegeTableModel::TimeProfile), site.office->getId()));
    QVERIFY(table.model.validationMessage().isEmpty());
    QVERIFY(table.model.persistPrivileges());
    // The removal requested before the refusal is carried out now: the refused save did not lose
    // it.
    QVERIFY(!site.manager->findEntity(int(db::EntityType::AccessPrivilege), removed->getId()));
}

void PrivilegeTableModelTest::sortingReordersRowsWithoutLayoutChange()
{
    Table table;
    Site& site = table.site;
    auto carol = site.user(QStringLiteral("Carol"));
    table.model.addNewPrivilege(carol, site.gate, site.always);
    table.model.addNewPrivilege(site.alice, site.lab, site.office);
    table.model.addNewPrivilege(site.bob, site.lab, site.always);
    table.model.addNewPrivilege(site.staff, site.lab, site.always);
    // Clears the profile of row 3, the Staff row, so that the sort by profile has an empty value
    // to place.
    QVERIFY(table.model.setData(table.model.index(3, PrivilegeTableModel::TimeProfile), 99999));
    auto subjects = [&] {
        QStringList names;
        for (int row = 0; row < table.model.rowCount(); ++row)
            names << table.text(row, PrivilegeTableModel::Subject);
        return names;
    };
    // Before the first sort the rows stand in the order they were added.
    QCOMPARE(subjects(), (QStringList{"Carol", "Alice", "Bob", "Staff"}));

    // Both spies start after the set-up, so they count only what the sorts signal.
    QSignalSpy layout(&table.model, &QAbstractItemModel::layoutChanged);
    QSignalSpy repainted(&table.model, &QAbstractItemModel::dataChanged);
    table.model.sort(table.model.columnIndex(PrivilegeTableModel::Operations), Qt::AscendingOrder);
    // Sorting by Operations leaves these four rows as they stood.
    QCOMPARE(subjects(), (QStringList{"Carol", "Alice", "Bob", "Staff"}));

    table.model.sort(table.model.columnIndex(PrivilegeTableModel::Subject), Qt::DescendingOrder);
    QCOMPARE(subjects(), (QStringList{"Staff", "Carol", "Bob", "Alice"}));

    // No profile sorts first; "Always" < "Office hours".
    table.model.sort(table.model.columnIndex(PrivilegeTableModel::TimeProfile), Qt::AscendingOrder);
    // Staff has no profile and comes first, Carol and Bob share "Always", and Alice with "Office
    // hours" is last. The order between Carol and Bob is left unchecked.
    QCOMPARE(subjects().first(), QStringLiteral("Staff"));
    QCOMPARE(subjects().last(), QStringLiteral("Alice"));

    // A sort is announced as changed data, not as a new layout. Code that holds an index across a
    // sort must therefore expect it to keep its row number and name another privilege.
    QCOMPARE(layout.count(), 0);
    // One signal for each sort, including the first, which moved nothing.
    QCOMPARE(repainted.count(), 3);
    // The signal reaches the bottom right cell of the 4 by 4 table, so views repaint the whole of
    // it.
    QCOMPARE(repainted.last().at(1).value<QModelIndex>(), table.model.index(3, 3));

    // Stored rows are placed by the last sort as they come.
    table.model.addExistingPrivilege(site.stored(site.alice, site.gate, site.never));
    // The last sort was by profile, ascending. "Never" belongs after "Always", so Staff stays in
    // row 0 and an "Always" row stays in row 1.
    QCOMPARE(table.text(0, PrivilegeTableModel::Subject), QStringLiteral("Staff"));
    QCOMPARE(table.text(1, PrivilegeTableModel::TimeProfile), QStringLiteral("Always"));
    // With allColumns the column name and the number 3 lead to the same cell. A table built
    // without that column, as below, gives an invalid index instead.
    QCOMPARE(table.model.index(0, PrivilegeTableModel::Operations), table.model.index(0, 3));
    QVERIFY(!PrivilegeTableModel(site.manager, {PrivilegeTableModel::Subject})
                 .index(0, PrivilegeTableModel::Operations)
                 .isValid());
}

// As the test class is defined in this source file, the moc output is included below it.
QTEST_MAIN(PrivilegeTableModelTest)
#include "tst_PrivilegeTableModel.moc"
