/*
 * Stores a small world of users, groups, cards, zones and rules, opens the user datasheet on it
 * for operators with different rights, and reads the sheet's labels and grids back as plain
 * values. The start method writes in stages that depend on each other: the main set first, then
 * the deletion of some users, then memberships dated by when those users ended. The ids map
 * carries stored ids from there to the methods that open or rename a user by name. In each test,
 * begin sets up the answering of message boxes and end takes the windows down before it stops that
 * answering. The free functions above the fixture only read widgets and report a missing one in
 * their result.
 */
#include "UserDatasheetFixture.h"

#include "ui/UIFactory.h"
#include "users/UserDatasheet.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IUserDatasheet.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/APBExceptionGroupRulesRelation.h"
#include "sarvik/db/APBExceptionUserRulesRelation.h"
#include "sarvik/db/APBRuleExceptionGroup.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/AntiPassbackAreaGlobal.h"
#include "sarvik/db/AntiPassbackAreaRulesRelation.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/BagcheckConfigRulesRelation.h"
#include "sarvik/db/BagcheckConfigZoneRelation.h"
#include "sarvik/db/BagcheckExceptionGroupRulesRelation.h"
#include "sarvik/db/BagcheckRuleExceptionGroup.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentResponsibleUserRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorFirstCardUsersRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/HeadcountAreaGlobal.h"
#include "sarvik/db/HeadcountAreaRulesRelation.h"
#include "sarvik/db/HeadcountExceptionGroupRulesRelation.h"
#include "sarvik/db/HeadcountExceptionUserRulesRelation.h"
#include "sarvik/db/HeadcountGroupRulesRelation.h"
#include "sarvik/db/HeadcountRuleExceptionGroup.h"
#include "sarvik/db/HeadcountRuleExceptionUser.h"
#include "sarvik/db/HeadcountRuleGroupMaximum.h"
#include "sarvik/db/MasterlockConfigGlobal.h"
#include "sarvik/db/MasterlockConfigMastersRelation.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardConfigRulesRelation.h"
#include "sarvik/db/MulticardConfigZoneRelation.h"
#include "sarvik/db/MulticardExceptionUserRulesRelation.h"
#include "sarvik/db/MulticardRuleExceptionUser.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSet>
#include <QtTest>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;

namespace userdatasheet {

namespace {

template <typename Page>
QString keyOf()
{
    return common::Privilege::of<Page>().getKey();
}

// One fixed start in the past for users and relations, so expected dates can be written out in
// tests.
QDateTime past()
{
    return QDateTime(QDate(2024, 1, 1), QTime(8, 0));
}

// The relation has a start but no end. A caller that needs an ended one sets the end itself, as
// the memberships at the end of start do.
template <typename Relation>
std::shared_ptr<Relation> since()
{
    auto relation = std::make_shared<Relation>();
    relation->setHistoricValidFrom(past());
    return relation;
}

} // namespace

// Gives row, column, row span and column span: a widget in row 2, column 1 that is two columns
// wide gives 2, 1, 1, 2. A widget that does not lie directly in this grid gives an empty list.
QList<int> cellOf(QGridLayout* grid, QWidget* widget)
{
    const int index = grid->indexOf(widget);
    if (index < 0)
        return {};
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    return {row, column, rows, columns};
}

// Turns the three grids into lines of grid number, row and text: a label North in row 0 of the
// second grid becomes 2,0:North. Only column 1 is read, and a widget there that is no label shows
// as a dash.
QStringList specialRights(client::UserDatasheet& sheet)
{
    QStringList lines;
    for (int number = 1; number <= 3; ++number) {
        auto* grid = sheet.findChild<QGridLayout*>(QStringLiteral("specialRightsLayout%1").arg(number));
        // The grid is tested in the loop condition, so a missing one adds no lines.
        for (int row = 0; grid && row < grid->rowCount(); ++row) {
            // A grid can have empty cells, for which itemAtPosition gives null; those rows are
            // passed over.
            QLayoutItem* item = grid->itemAtPosition(row, 1);
            QWidget* widget = item ? item->widget() : nullptr;
            if (!widget)
                continue;
            auto* label = qobject_cast<QLabel*>(widget);
            // The label's text goes in last, so a percent sign and digit within it cannot be taken
            // for a placeholder.
            lines << QStringLiteral("%1,%2:%3").arg(number).arg(row).arg(label ? label->text() : QStringLiteral("-"));
        }
    }
    // Sorted as text, not by number: row 10 of a grid comes before its row 2. Expected lists have
    // to follow the same order.
    lines.sort();
    return lines;
}

// A missing label gives a text with its name instead of an empty string, so a failed comparison
// tells a missing label from an empty one.
QString textOf(client::UserDatasheet& sheet, const char* name)
{
    auto* label = sheet.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// Finds a sheet that the program opened by itself. A sheet still showing the form's placeholder is
// not loaded and is passed over, so callers can poll until this gives a result. With several
// filled sheets open, which one comes first is not defined.
client::UserDatasheet* openSheet()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* found = top->isVisible() ? top->findChild<client::UserDatasheet*>() : nullptr;
        auto* label = found ? found->findChild<QLabel*>(QStringLiteral("userId")) : nullptr;
        if (label && label->text() != QLatin1String("User ID"))
            return found;
    }
    return nullptr;
}

// Uses isHidden rather than isVisible: a widget on a tab that is not selected still counts as
// shown, as long as it was not hidden itself. A missing widget counts as not shown.
bool shown(client::UserDatasheet& sheet, const char* name)
{
    auto* widget = sheet.findChild<QWidget*>(QLatin1String(name));
    return widget && !widget->isHidden();
}

void UserDatasheetFixture::start()
{
    program.start();
    // Without started screens nothing is stored; begin then skips the tests.
    if (!screens.isStarted())
        return;
    // UsersReader and Editor have opposite levels for users and access privileges, Outsider has no
    // right to the users page at all, and NumberViewer reads users and may see card numbers.
    // Comparing sheets between them shows which right opens what.
    screens.addOperator(UsersReader,
                        {{keyOf<common::IUsersAndDepartmentsPage>(), int(Level::ReadAccess)},
                         {keyOf<common::IAccessPrivilegesPage>(), int(Level::FullAccess)}});
    screens.addOperator(Editor,
                        {{keyOf<common::IUsersAndDepartmentsPage>(), int(Level::FullAccess)},
                         {keyOf<common::IEventListPage>(), int(Level::ReadAccess)},
                         {keyOf<common::IAccessPrivilegesPage>(), int(Level::ReadAccess)}});
    screens.addOperator(Outsider, {{keyOf<common::IEventListPage>(), int(Level::ReadAccess)}});
    screens.addOperator(NumberViewer,
                        {{keyOf<common::IUsersAndDepartmentsPage>(), int(Level::ReadAccess)},
                         {common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), 1}});

    backend::StoreEntityService& store = screens.store();
    // The argument is a null pointer that only carries the type. Entity type and cast both come
    // from T, so they cannot disagree: a null shared_ptr to db::Door creates a Door entity and
    // returns it as one.
    const auto make = [&store](auto typed) {
        using T = typename decltype(typed)::element_type;
        return std::static_pointer_cast<T>(store.create(T::type));
    };
    auto set = std::make_shared<DataSet>();
    QMap<QString, std::shared_ptr<db::User>> users;
    // The names double as keys of the users map and later of ids. Ada becomes Ada Adason, shown as
    // Ada D.
    for (const QString& name : QStringList{"Ada", "Bob", "Vic", "Gus", "Del"}) {
        auto user = make(std::shared_ptr<db::User>());
        user->setFirstName(name);
        user->setLastName(name + QStringLiteral("son"));
        user->setDisplayName(name + QStringLiteral(" D"));
        user->setIsActive(true);
        user->setValidFrom(past());
        users[name] = user;
        set->addEntities({user}, DataSet::createdTag + db::User::typeName);
    }
    // Vic has the guest flag and, below, a guest type; Gus gets the same guest type without the
    // flag, which separates the two conditions.
    users["Vic"]->setIsGuest(true);
    auto kitchen = make(std::shared_ptr<db::Department>());
    kitchen->setName(QStringLiteral("Kitchen"));
    auto hall = make(std::shared_ptr<db::Department>());
    hall->setName(QStringLiteral("Hall"));
    set->addEntities({kitchen, hall}, DataSet::createdTag + db::Department::typeName);
    auto staff = make(std::shared_ptr<db::AccessGroup>());
    staff->setName(QStringLiteral("Staff"));
    set->addEntities({staff}, DataSet::createdTag + db::AccessGroup::typeName);
    auto contractor = make(std::shared_ptr<db::GuestType>());
    contractor->setName(QStringLiteral("Contractor"));
    set->addEntities({contractor}, DataSet::createdTag + db::GuestType::typeName);
    auto lobby = make(std::shared_ptr<db::AccessZone>());
    lobby->setName(QStringLiteral("Lobby"));
    auto vault = make(std::shared_ptr<db::AccessZone>());
    vault->setName(QStringLiteral("Vault"));
    set->addEntities({lobby, vault}, DataSet::createdTag + db::AccessZone::typeName);
    // Ada reaches Lobby through a privilege of her own and Vault only through the Staff group, so
    // the sheet has one privilege from each source.
    auto own = make(std::shared_ptr<db::AccessPrivilege>());
    auto ofGroup = make(std::shared_ptr<db::AccessPrivilege>());
    set->addEntities({own, ofGroup}, DataSet::createdTag + db::AccessPrivilege::typeName);
    // Relations are gathered here until all entities exist and are added to the set in one go
    // further down. The order of the two keys belongs to the relation class: the guest type comes
    // before its user, but the user comes before the department.
    QSet<RelationWithKeys> links{
        RelationWithKeys(since<db::DepartmentUserRelation>(), users["Ada"]->getId(), kitchen->getId()),
        RelationWithKeys(since<db::AccessGroupUserRelation>(), users["Ada"]->getId(), staff->getId()),
        RelationWithKeys(since<db::DepartmentResponsibleUserRelation>(), users["Ada"]->getId(), hall->getId()),
        RelationWithKeys(since<db::GuestTypeUsersRelation>(), contractor->getId(), users["Vic"]->getId()),
        RelationWithKeys(since<db::GuestTypeUsersRelation>(), contractor->getId(), users["Gus"]->getId()),
        RelationWithKeys(std::make_shared<db::UserPrivilegesRelation>(), users["Ada"]->getId(), own->getId()),
        RelationWithKeys(std::make_shared<db::ZonePrivilegesRelation>(), lobby->getId(), own->getId()),
        RelationWithKeys(std::make_shared<db::AccessGroupPrivilegesRelation>(), staff->getId(), ofGroup->getId()),
        RelationWithKeys(std::make_shared<db::ZonePrivilegesRelation>(), vault->getId(), ofGroup->getId())};
    // Ada is a first-card user of seven doors, Door 1 to Door 7, which gives the sheet a list
    // longer than the other relations here do.
    for (int number = 1; number <= 7; ++number) {
        auto door = make(std::shared_ptr<db::Door>());
        door->setName(QStringLiteral("Door %1").arg(number));
        set->addEntities({door}, DataSet::createdTag + db::Door::typeName);
        links << RelationWithKeys(std::make_shared<db::DoorFirstCardUsersRelation>(), door->getId(),
                                  users["Ada"]->getId());
    }
    // Of the users made here only Ada has contact details and a card; the others show how the
    // sheet looks without them.
    users["Ada"]->setPhone(QStringLiteral("+36 1 555 0100"));
    users["Ada"]->setEmail(QStringLiteral("ada@example.com"));
    users["Ada"]->setJobTitle(QStringLiteral("Cook"));
    auto card = make(std::shared_ptr<db::Card>());
    card->setNumber(QStringLiteral("3003"));
    // A card's type and status are entities of their own, linked to it below; the card itself
    // holds only its number.
    auto cardType = make(std::shared_ptr<db::CardType>());
    cardType->setKind(db::CardTypeKind::Card);
    cardType->setFunction(db::CardTypeFunction::UserCard);
    auto active = make(std::shared_ptr<db::CardStatus>());
    active->setState(db::CardStatusState::Active);
    set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
    set->addEntities({cardType}, DataSet::createdTag + db::CardType::typeName);
    set->addEntities({active}, DataSet::createdTag + db::CardStatus::typeName);
    links << RelationWithKeys(since<db::CardUserRelation>(), users["Ada"]->getId(), card->getId())
          << RelationWithKeys(since<db::CardCardTypeRelation>(), card->getId(), cardType->getId())
          << RelationWithKeys(since<db::CardStatusRelation>(), card->getId(), active->getId());
    // Rex is made outside the loop, with a display name and no first name, last name, active flag
    // or start date. He has to be put into the users map by hand, or his id would be missing from
    // ids.
    auto rex = make(std::shared_ptr<db::User>());
    rex->setDisplayName(QStringLiteral("Rex D"));
    users["Rex"] = rex;
    set->addEntities({rex}, DataSet::createdTag + db::User::typeName);
    // Guards has Rex as its only member, so a rule set for this group reaches him through his
    // membership.
    auto guards = make(std::shared_ptr<db::AccessGroup>());
    guards->setName(QStringLiteral("Guards"));
    set->addEntities({guards}, DataSet::createdTag + db::AccessGroup::typeName);
    links << RelationWithKeys(since<db::AccessGroupUserRelation>(), rex->getId(), guards->getId());
    // North is tied to Rex by an exception of his own, South by one for his group. The two names
    // let a test see from which side an entry came.
    auto north = make(std::shared_ptr<db::AntiPassbackAreaGlobal>());
    north->setName(QStringLiteral("North"));
    auto south = make(std::shared_ptr<db::AntiPassbackAreaGlobal>());
    south->setName(QStringLiteral("South"));
    set->addEntities({north, south}, DataSet::createdTag + db::AntiPassbackAreaGlobal::typeName);
    auto ownApb = make(std::shared_ptr<db::APBRuleExceptionUser>());
    set->addEntities({ownApb}, DataSet::createdTag + db::APBRuleExceptionUser::typeName);
    auto groupApb = make(std::shared_ptr<db::APBRuleExceptionGroup>());
    set->addEntities({groupApb}, DataSet::createdTag + db::APBRuleExceptionGroup::typeName);
    // The multicard exception is Rex's own, while the bag check exception below belongs to Guards,
    // so these two kinds of rule cover one source each.
    auto multicard = make(std::shared_ptr<db::MulticardConfig>());
    multicard->setName(QStringLiteral("Two cards"));
    set->addEntities({multicard}, DataSet::createdTag + db::MulticardConfig::typeName);
    auto ownMulticard = make(std::shared_ptr<db::MulticardRuleExceptionUser>());
    set->addEntities({ownMulticard}, DataSet::createdTag + db::MulticardRuleExceptionUser::typeName);
    auto bagcheck = make(std::shared_ptr<db::BagcheckConfig>());
    bagcheck->setName(QStringLiteral("Checks"));
    set->addEntities({bagcheck}, DataSet::createdTag + db::BagcheckConfig::typeName);
    auto groupBagcheck = make(std::shared_ptr<db::BagcheckRuleExceptionGroup>());
    set->addEntities({groupBagcheck}, DataSet::createdTag + db::BagcheckRuleExceptionGroup::typeName);
    // A rule is linked on two sides: to the one it is for, Rex or Guards, and to the area or
    // configuration it belongs to. Configurations lead on to a zone, so the path from Rex to Vault
    // runs over his exception and Two cards, and the one to Lobby over Guards, their exception and
    // Checks.
    links << RelationWithKeys(std::make_shared<db::APBExceptionUserRulesRelation>(), ownApb->getId(), rex->getId())
          << RelationWithKeys(std::make_shared<db::AntiPassbackAreaRulesRelation>(), ownApb->getId(), north->getId())
          << RelationWithKeys(std::make_shared<db::APBExceptionGroupRulesRelation>(), groupApb->getId(),
                              guards->getId())
          << RelationWithKeys(std::make_shared<db::AntiPassbackAreaRulesRelation>(), groupApb->getId(), south->getId())
          << RelationWithKeys(std::make_shared<db::MulticardExceptionUserRulesRelation>(), ownMulticard->getId(),
                              rex->getId())
          << RelationWithKeys(std::make_shared<db::MulticardConfigRulesRelation>(), ownMulticard->getId(),
                              multicard->getId())
          << RelationWithKeys(std::make_shared<db::MulticardConfigZoneRelation>(), multicard->getId(), vault->getId())
          << RelationWithKeys(std::make_shared<db::BagcheckExceptionGroupRulesRelation>(), groupBagcheck->getId(),
                              guards->getId())
          << RelationWithKeys(std::make_shared<db::BagcheckConfigRulesRelation>(), groupBagcheck->getId(),
                              bagcheck->getId())
          << RelationWithKeys(std::make_shared<db::BagcheckConfigZoneRelation>(), bagcheck->getId(), lobby->getId());
    // Rex is linked to Main lock directly as a master, with no rule entity in between.
    auto mainLock = make(std::shared_ptr<db::MasterlockConfigGlobal>());
    mainLock->setName(QStringLiteral("Main lock"));
    set->addEntities({mainLock}, DataSet::createdTag + db::MasterlockConfigGlobal::typeName);
    // This Hall is a headcount area and has nothing to do with the department of the same name;
    // ids are looked up by entity type, so the two do not mix.
    auto hallArea = make(std::shared_ptr<db::HeadcountAreaGlobal>());
    hallArea->setName(QStringLiteral("Hall"));
    auto yardArea = make(std::shared_ptr<db::HeadcountAreaGlobal>());
    yardArea->setName(QStringLiteral("Yard"));
    set->addEntities({hallArea, yardArea}, DataSet::createdTag + db::HeadcountAreaGlobal::typeName);
    // Three kinds of headcount rule: Rex's own exception in Hall, his group's exception in Yard
    // and a maximum for his group in Hall. Hall therefore reaches him by two paths, once in person
    // and once through Guards.
    auto ownHeadcount = make(std::shared_ptr<db::HeadcountRuleExceptionUser>());
    set->addEntities({ownHeadcount}, DataSet::createdTag + db::HeadcountRuleExceptionUser::typeName);
    auto groupHeadcount = make(std::shared_ptr<db::HeadcountRuleExceptionGroup>());
    set->addEntities({groupHeadcount}, DataSet::createdTag + db::HeadcountRuleExceptionGroup::typeName);
    auto groupMaximum = make(std::shared_ptr<db::HeadcountRuleGroupMaximum>());
    set->addEntities({groupMaximum}, DataSet::createdTag + db::HeadcountRuleGroupMaximum::typeName);
    links << RelationWithKeys(std::make_shared<db::MasterlockConfigMastersRelation>(), mainLock->getId(), rex->getId())
          << RelationWithKeys(std::make_shared<db::HeadcountExceptionUserRulesRelation>(), ownHeadcount->getId(),
                              rex->getId())
          << RelationWithKeys(std::make_shared<db::HeadcountAreaRulesRelation>(), ownHeadcount->getId(),
                              hallArea->getId())
          << RelationWithKeys(std::make_shared<db::HeadcountExceptionGroupRulesRelation>(), groupHeadcount->getId(),
                              guards->getId())
          << RelationWithKeys(std::make_shared<db::HeadcountAreaRulesRelation>(), groupHeadcount->getId(),
                              yardArea->getId())
          << RelationWithKeys(std::make_shared<db::HeadcountGroupRulesRelation>(), groupMaximum->getId(),
                              guards->getId())
          << RelationWithKeys(std::make_shared<db::HeadcountAreaRulesRelation>(), groupMaximum->getId(),
                              hallArea->getId());
    // Added only now, when links is complete; a relation put into links after this line would not
    // be in the set.
    set->addRelations(links, DataSet::createdTag);
    // The ids given by create are noted before the set is persisted, because the result of
    // persistDataSet is looked up by them.
    QMap<QString, int> made;
    for (auto it = users.begin(); it != users.end(); ++it)
        made[it.key()] = it.value()->getId();
    const int group = staff->getId();
    const int kitchenTemp = kitchen->getId();
    // The result leads from entity type and created id to the stored id. From here on only stored
    // ids are used.
    const auto stored = store.persistDataSet(set);
    for (auto it = made.begin(); it != made.end(); ++it)
        ids[it.key()] = stored.value(db::EntityType::User).value(it.value());
    // The group's id shares the map with the users' ids, so no user may be called Staff.
    ids[QStringLiteral("Staff")] = stored.value(db::EntityType::AccessGroup).value(group);
    const int kitchenId = stored.value(db::EntityType::Department).value(kitchenTemp);

    // Deletion needs stored users, hence a second set after the first. Del is already in ids from
    // the main set; Ex2 and Ex4 are not and are stored here first.
    auto deleted = std::make_shared<DataSet>();
    for (const QString& name : QStringList{"Del", "Ex2", "Ex4"}) {
        if (!ids.contains(name))
            ids[name] = screens.storeUser(name);
        deleted->addEntities({store.getById(db::EntityType::User, ids[name], common::EntityQueryMethod::Current)},
                             DataSet::deletedTag + db::User::typeName);
    }
    // Persisted before the memberships are built, because their end is computed from the end date
    // this deletion gives the users.
    store.persistDataSet(deleted);
    // Ex2's memberships ended two seconds before he did, Ex4's four.
    auto ended = std::make_shared<DataSet>();
    QSet<RelationWithKeys> memberships;
    // With a user who ended at 12:00:10, Ex2's memberships end at 12:00:08 and Ex4's at 12:00:06.
    // The pairs differ only in this gap.
    for (const auto& [name, seconds] : {std::pair{"Ex2", 2}, {"Ex4", 4}}) {
        // Asked for with All, since a deleted user is no longer among the current ones.
        const auto user = std::static_pointer_cast<db::User>(
            store.getById(db::EntityType::User, ids[name], common::EntityQueryMethod::All));
        // A failed check returns from start at once, so none of the ended memberships is stored
        // then.
        QVERIFY(user && user->getHistoricValidTo().isValid());
        // Counted back from the stored end date and not from the test's clock, so the gap is exact
        // however long the steps before took.
        const QDateTime end = user->getHistoricValidTo().addSecs(-seconds);
        // Both memberships begin at the common past date and are created with their end already
        // set.
        auto group = since<db::AccessGroupUserRelation>();
        group->setHistoricValidTo(end);
        auto department = since<db::DepartmentUserRelation>();
        department->setHistoricValidTo(end);
        memberships << RelationWithKeys(group, user->getId(), ids["Staff"])
                    << RelationWithKeys(department, user->getId(), kitchenId);
    }
    // Stored as newly created relations, although their period is over, and after the users they
    // refer to were deleted.
    ended->addRelations(memberships, DataSet::createdTag);
    store.persistDataSet(ended);
}

void UserDatasheetFixture::stop()
{
    program.stop();
}

// Skipping here, from a test's init, keeps its test function from running. The message boxes are
// answered from this point until end resets them.
void UserDatasheetFixture::begin()
{
    if (!screens.isStarted())
        QSKIP("The screens did not start");
    boxes.emplace();
}

void UserDatasheetFixture::end()
{
    // A window with a task running stays: asked again until it goes.
    QTRY_VERIFY_WITH_TIMEOUT(!window || (window->close(), false), Patience);
    // Reached only when the sheet's window has gone: a timeout above returns early and leaves the
    // main window and the answering in place.
    program.closeMainWindow();
    // Answered until the session has gone: a load it left running is refused as it ends, and its message would stay
    // over the next case's windows, which a modal window keeps from navigating.
    boxes.reset();
}

// Logs the operator in, creates the sheet in a window of its own and waits until it is filled.
// Gives nullptr when the login fails, no sheet is found, the window closes by itself while loading
// or the wait runs out.
client::UserDatasheet* UserDatasheetFixture::open(const QString& operatorName, const QMap<QString, QVariant>& args,
                                                  const std::function<void()>& logged)
{
    auto* main = program.openMainWindow(operatorName);
    if (!main)
        return nullptr;
    // Runs between login and the creation of the sheet, so a test can change something that the
    // operator's session has to pick up before the sheet loads.
    if (logged)
        logged();
    // The window is requested by interface, and the concrete sheet is then searched for inside it.
    window = client::UIFactory::createUndockedWidget<common::IUserDatasheet>(QStringLiteral("User datasheet"),
                                                                             {args, true, main->mainWindowWidget()});
    window->show();
    auto* sheet = window->findChild<client::UserDatasheet*>();
    // Filled: the user ID replaced the form's placeholder.
    const auto filled = [&] {
        auto* label = sheet->findChild<QLabel*>(QStringLiteral("userId"));
        return label && label->text() != QLatin1String("User ID");
    };
    // The window is checked before filled, which reads the sheet: once the window has gone, the
    // sheet within it must not be touched. A window that closes also ends the wait early.
    if (!sheet || !QTest::qWaitFor([&] { return !window || filled(); }, Patience))
        return nullptr;
    // The wait also succeeds when the window went away, and only a remaining window means a usable
    // sheet.
    return window ? sheet : nullptr;
}

// The name must be a user's key in ids; Staff is there too, but its number is a group's id.
client::UserDatasheet* UserDatasheetFixture::openUser(const QString& operatorName, const QString& name)
{
    return open(operatorName, {{QStringLiteral("userId"), ids.value(name)}});
}

// Changes the first name directly in the store, as if from elsewhere, while a sheet may be open.
// The user is still found under the old name in ids, and the display name stays as it was.
void UserDatasheetFixture::storeName(const QString& name, const QString& firstName)
{
    auto user = std::static_pointer_cast<db::User>(
        screens.store().getById(db::EntityType::User, ids.value(name), common::EntityQueryMethod::Current));
    // Only a current user can be renamed; for a deleted one such as Del the check fails and
    // nothing is stored.
    QVERIFY(user);
    user->setFirstName(firstName);
    auto changes = std::make_shared<DataSet>();
    // The updated tag marks the set as a change to an existing user, unlike the created tag used
    // when storing new ones.
    changes->addEntities({user}, DataSet::updatedTag + db::User::typeName);
    screens.store().persistDataSet(changes);
}

} // namespace userdatasheet
