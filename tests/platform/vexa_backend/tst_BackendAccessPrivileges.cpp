// The access privileges page's and the change access privileges dialog's
// data, sanitised for the caller, and what their saves (and the access map's, which stores its cells
// the same way) make of the privileges a client sends: the operators served,
// the subjects offered, the grant stamped by the backend, and the refusal of
// an end removed since it was read.
#include "BackendFixture.h"

#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;
using E = common::EntityQueryMethod;

namespace {

// Shared by the operators who log in and the users set up in init, whose stored hashes are made
// from it. The users need a real hash, or an empty one in the served data would prove nothing.
const QString Password = QStringLiteral("Privileges-Secret-1");
// Given to each user in init, so a served PIN is either exactly this text or empty.
const QString Pin = QStringLiteral("2468");

// A subject, location or time profile: the link to a new privilege and the end's id.
struct End
{
    // The relation type also settles which kind of entity the id belongs to, so the two have to
    // match: a user's id goes with UserPrivilegesRelation, a zone's with ZonePrivilegesRelation.
    RelationType link;
    int id;
};

// Takes its list by value, so the caller's stays as it was. Name lists are compared in sorted form
// because the tests make no claim about the order in which entities are served.
QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

// The entities' names: display names, licence plates, user names, names.
QStringList namesIn(const DataSet& data, EntityType type)
{
    // Only users, vehicles and administrators are named. An entity of another type is skipped
    // without a word, so asking for readers, say, would give an empty list however many were
    // served; add a branch here before testing a further type.
    QStringList names;
    for (const auto& entity : data.getEntities().value(type)) {
        if (const auto user = std::dynamic_pointer_cast<db::User>(entity))
            names << user->getDisplayName();
        else if (const auto vehicle = std::dynamic_pointer_cast<db::Truck_Truck>(entity))
            names << vehicle->getLicensePlate();
        else if (const auto admin = std::dynamic_pointer_cast<db::Administrator>(entity))
            names << admin->getUsername();
    }
    return sorted(names);
}

} // namespace

// Tests the access control service against a real store: init fills the store and makes three
// grants through the service, the reading tests look at what different callers are served, and the
// changing tests save a further privilege and then read the store directly. Entities are known by
// name throughout, and idOf turns a name into its stored id.
class tst_BackendAccessPrivileges : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // The reading tests leave the fixture standing for their successors, so the last one is
    // released here.
    void cleanupTestCase() { fixture.reset(); }
    void onlyTheServedPrivilegesGrantorsAreServed_data();
    void onlyTheServedPrivilegesGrantorsAreServed();
    void pinsNeedViewUserPinAndHashesStayBehind_data();
    void pinsNeedViewUserPinAndHashesStayBehind();
    void theDialogOffersNeitherVisitorsNorSingleMembers_data();
    void theDialogOffersNeitherVisitorsNorSingleMembers();
    void theBackendStampsTheGrant_data();
    void theBackendStampsTheGrant();
    void anEndRemovedSinceTheReadIsRefused_data();
    void anEndRemovedSinceTheReadIsRefused();

private:
    // Valid only once init has built the fixture; neither this nor service() checks for null.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IAccessControlAPIService& service() const
    {
        return *fixture->runtime().get<common::IAccessControlAPIService>();
    }
    // A new entity of the type in the set, known by the name.
    template <typename T>
    void add(DataSet& set, const QString& name, const std::function<void(T&)>& fill)
    {
        // The cast is unchecked and relies on T::type being the type that the store creates for T.
        auto entity = std::static_pointer_cast<T>(store().create(T::type));
        fill(*entity);
        // Entities are filed under the tag followed by their type name, relations in link() under
        // the bare tag.
        set.addEntities({entity}, DataSet::createdTag + T::typeName);
        // This id is provisional until init has persisted the set. All types share one name space
        // here, so a second entity of the same name, even of another type, would replace the first
        // one's entry.
        ids[name] = entity->getId();
        types[name] = T::type;
    }
    // The order of the ends depends on the relation type: AccessGroupUserRelation takes the user
    // first and the group second, Truck_VehicleGroupTrucksRelation the group first and the vehicle
    // second.
    void link(DataSet& set, RelationType type, int first, int second) const
    {
        set.addRelations({RelationWithKeys(db::createRelation(type), first, second)}, DataSet::createdTag);
    }
    // A new privilege of the subject at the location in the time profile, as the dialog sends it.
    static std::shared_ptr<DataSet> grant(const End& subject, const End& location, const End& profile,
                                          const std::function<void(db::AccessPrivilege&)>& fill = {});
    void saveInDialog(const std::shared_ptr<DataSet>& changes, const CallerContext& caller) const;
    // As the clerk, or as another caller.
    std::shared_ptr<DataSet> dialogData(std::optional<int> zone, common::UserDataResponse* response = nullptr,
                                        const std::optional<CallerContext>& caller = std::nullopt) const;
    std::shared_ptr<DataSet> tabData(bool locations, const CallerContext& caller) const;
    // An unknown name gives 0 rather than an error, so a misspelt one shows up only as a wrong id
    // later on.
    int idOf(const QString& name) const { return ids.value(name); }
    End end(RelationType link, const QString& name) const { return {link, idOf(name)}; }

    std::unique_ptr<BackendFixture> fixture;
    // The running test changes the store.
    bool changing = false;
    CallerContext clerk;
    // Who may read the privileges and see PINs.
    CallerContext pinViewer;
    // Kept to be compared with the grantor link that the backend writes for the clerk's saves.
    int clerkId = 0;
    QHash<QString, int> ids;
    // Needed because persistDataSet reports the stored ids by entity type, so a name's type has to
    // be known to look up its id.
    QHash<QString, EntityType> types;
};

// The reads share one store; a test that changes it has the next one get a
// fresh one.
void tst_BackendAccessPrivileges::init()
{
    // Qt Test calls init before each data row, not just each function. Reading rows therefore
    // return here and share the store, while each row of a changing test starts from a newly
    // filled one.
    if (fixture)
        return;
    fixture = std::make_unique<BackendFixture>();
    const QString skipped = fixture->start();
    if (!skipped.isEmpty()) {
        // Has to come before QSKIP, which leaves the function. A fixture left behind would make
        // the next init return early and run its test on a store that was never filled.
        fixture.reset();
        QSKIP(qPrintable(skipped));
    }
    const QString page = common::Privilege::of<common::IAccessPrivilegesPage>().getKey();
    // The clerk holds the page's privilege but not ViewUserPin, which makes this the caller for
    // whom PINs must stay hidden.
    clerkId = fixture->addOperator(QStringLiteral("clerk"), Password, {{page, 2}});
    clerk = BackendFixture::contextOf(fixture->logIn(QStringLiteral("clerk"), Password));
    // An operator who may grant as well, but granted nothing.
    fixture->addOperator(QStringLiteral("bystander"), Password, {{page, 2}});
    pinViewer = fixture->loggedInOperator(
        QStringLiteral("pins"), Password,
        {{page, 1}, {common::Privilege::to(common::SpecialPrivilege::ViewUserPin).getKey(), 1}});

    // The old entries refer to a store that has been discarded.
    ids.clear();
    types.clear();
    // One set holds all entities and their links, so that the links can refer to provisional ids
    // and are resolved together with them.
    auto set = std::make_shared<DataSet>();
    const auto user = [&](const QString& name, bool visitor) {
        add<db::User>(*set, name, [&](db::User& u) {
            u.setDisplayName(name);
            u.setIsGuest(visitor);
            u.setPin(Pin);
            u.setPasswordHash(backend::PasswordHasher::hash(Password));
        });
    };
    // Each user stands for one case of the dialog: Ann and Bob become members of a group, Solo
    // belongs to none and Vic is a visitor. The vehicles below repeat the pattern with one in a
    // group, one alone and one visiting.
    user(QStringLiteral("Ann"), false);
    user(QStringLiteral("Bob"), false);
    user(QStringLiteral("Solo"), false);
    user(QStringLiteral("Vic"), true);
    add<db::AccessGroup>(*set, "Night", [](db::AccessGroup& g) { g.setName(QStringLiteral("Night")); });
    for (const QString& member : {QStringLiteral("Ann"), QStringLiteral("Bob")})
        link(*set, RelationType::AccessGroupUserRelation, idOf(member), idOf("Night"));
    const auto vehicle = [&](const QString& plate, bool visitor) {
        add<db::Truck_Truck>(*set, plate, [&](db::Truck_Truck& t) {
            t.setLicensePlate(plate);
            t.setIsGuest(visitor);
        });
    };
    vehicle(QStringLiteral("FLEET-1"), false);
    vehicle(QStringLiteral("ALONE-2"), false);
    vehicle(QStringLiteral("GUEST-3"), true);
    add<db::Truck_VehicleGroup>(*set, "Fleet", [](db::Truck_VehicleGroup& g) { g.setName(QStringLiteral("Fleet")); });
    link(*set, RelationType::Truck_VehicleGroupTrucksRelation, idOf("Fleet"), idOf("FLEET-1"));
    for (const QString& zone : {QStringLiteral("Lobby"), QStringLiteral("Vault")})
        add<db::AccessZone>(*set, zone, [&](db::AccessZone& z) { z.setName(zone); });
    // The reader gets no name of its own; "Gate" is only its key in ids. No grant of the setup
    // uses it, which leaves it free for the tests that save a new privilege.
    add<db::Reader>(*set, "Gate", [](db::Reader& r) { r.setKind(db::ReaderKind::CardReader); });
    // The lambda below captures this by reference and add() runs it once per profile, so "Office
    // hours" gets 5 and "Weekends" 6.
    int number = 5;
    for (const QString& profile : {QStringLiteral("Office hours"), QStringLiteral("Weekends")})
        add<db::TimeProfile>(*set, profile, [&](db::TimeProfile& p) {
            p.setName(profile);
            p.setNumber(number++);
        });
    // The result maps each type to its provisional ids and the stored ids they became.
    const auto stored = store().persistDataSet(set);
    // Replaces the provisional ids by the stored ones; an id without an entry is kept as it is.
    // This has to happen before the first call of end(), which copies the id into the End.
    for (auto it = ids.begin(); it != ids.end(); ++it)
        it.value() = stored.value(types.value(it.key())).value(it.value(), it.value());

    // The clerk lets the night shift, and Ann herself, into the lobby; the
    // first operator lets Solo into the vault.
    const End office = end(RelationType::PrivilegesTimeProfileRelation, "Office hours");
    const End lobby = end(RelationType::ZonePrivilegesRelation, "Lobby");
    // These grants go through the service instead of the store, so that their grantors are
    // recorded the way they are for a real client. Who grants where decides what the grantor test
    // expects: the clerk alone at the lobby, the first operator alone at the vault, and the
    // bystander nowhere.
    saveInDialog(grant(end(RelationType::AccessGroupPrivilegesRelation, "Night"), lobby, office), clerk);
    saveInDialog(grant(end(RelationType::UserPrivilegesRelation, "Ann"), lobby, office), clerk);
    saveInDialog(grant(end(RelationType::UserPrivilegesRelation, "Solo"),
                       end(RelationType::ZonePrivilegesRelation, "Vault"), office),
                 fixture->operatorContext());
}

void tst_BackendAccessPrivileges::cleanup()
{
    // A changing test sets the flag before it touches the store, so the store is dropped even if a
    // check fails halfway.
    if (changing)
        fixture.reset();
    changing = false;
}

std::shared_ptr<DataSet> tst_BackendAccessPrivileges::grant(const End& subject, const End& location, const End& profile,
                                                            const std::function<void(db::AccessPrivilege&)>& fill)
{
    auto set = std::make_shared<DataSet>();
    auto privilege = std::make_shared<db::AccessPrivilege>();
    // A placeholder for a privilege not stored yet. The relations below name the same -1 as their
    // second end, which is what ties them to this entity within the set.
    privilege->setId(-1);
    if (fill)
        fill(*privilege);
    set->addEntities({privilege}, DataSet::createdTag + db::AccessPrivilege::typeName);
    // The end comes first and the privilege second: the night shift's grant holds its group's id
    // with -1, then the lobby's with -1, then the profile's with -1. No grantor is linked, since
    // adding one is the backend's part.
    for (const End& each : {subject, location, profile})
        set->addRelations({RelationWithKeys(db::createRelation(each.link), each.id, -1)}, DataSet::createdTag);
    return set;
}

void tst_BackendAccessPrivileges::saveInDialog(const std::shared_ptr<DataSet>& changes,
                                               const CallerContext& caller) const
{
    // The caller is handed over as an argument here, whereas the reads for the dialog and the tabs
    // take theirs from callAs.
    BackendFixture::run(service().saveDataForAccessPrivilegeDialog(changes, caller, false, nullptr));
}

std::shared_ptr<DataSet> tst_BackendAccessPrivileges::dialogData(std::optional<int> zone,
                                                                 common::UserDataResponse* response,
                                                                 const std::optional<CallerContext>& caller) const
{
    common::UserDataResponse read;
    BackendFixture::callAs(caller.value_or(clerk), [&] {
        // Only the zone is ever given. Without it the call is the one for new privileges, which
        // belong to no location yet.
        read = BackendFixture::result(service().getDataForAccessPrivilegeDialog(
            std::nullopt, zone, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    });
    if (response)
        *response = read;
    return read.dataSet_;
}

std::shared_ptr<DataSet> tst_BackendAccessPrivileges::tabData(bool locations, const CallerContext& caller) const
{
    std::shared_ptr<DataSet> data;
    BackendFixture::callAs(caller, [&] {
        data = BackendFixture::result(locations ? service().getDataForAccessPrivilegeLocationsTab()
                                                : service().getDataForAccessPrivilegeSubjectsTab());
    });
    return data;
}

void tst_BackendAccessPrivileges::onlyTheServedPrivilegesGrantorsAreServed_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QStringList>("operators");
    // The bystander and the PIN viewer are operators too but granted nothing, so a read that
    // served all operators would fail against this list.
    const QStringList both{BackendFixture::OperatorName, QStringLiteral("clerk")};
    QTest::newRow("the locations tab") << "locations" << sorted(both);
    QTest::newRow("the subjects tab") << "subjects" << sorted(both);
    QTest::newRow("the dialog of the lobby") << "Lobby" << QStringList{"clerk"};
    QTest::newRow("the dialog of the vault") << "Vault" << QStringList{BackendFixture::OperatorName};
    QTest::newRow("the dialog of new privileges") << "" << QStringList{};
}

void tst_BackendAccessPrivileges::onlyTheServedPrivilegesGrantorsAreServed()
{
    QFETCH(QString, read);
    QFETCH(QStringList, operators);
    // The column holds either one of the two tab keywords or a zone's name, with an empty text for
    // the dialog without a zone.
    const bool tab = read == QLatin1String("locations") || read == QLatin1String("subjects");
    const auto data = tab ? tabData(read == QLatin1String("locations"), clerk)
                          : dialogData(read.isEmpty() ? std::nullopt : std::make_optional(idOf(read)));
    QVERIFY(data);
    QCOMPARE(namesIn(*data, EntityType::Administrator), operators);
    // Each with the grantor's link of every privilege served.
    QCOMPARE(data->getRelations().value(RelationType::AccessPrivilegeGrantorRelation).size(),
             data->getEntities().value(EntityType::AccessPrivilege).size());
}

void tst_BackendAccessPrivileges::pinsNeedViewUserPinAndHashesStayBehind_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("pinShown"); // the caller holds ViewUserPin
    // Four reads for each of two callers make eight rows.
    for (const bool pinShown : {false, true}) {
        const char* who = pinShown ? "with ViewUserPin" : "without ViewUserPin";
        QTest::addRow("the locations tab, %s", who) << "locations" << pinShown;
        QTest::addRow("the subjects tab, %s", who) << "subjects" << pinShown;
        QTest::addRow("the dialog of the lobby, %s", who) << "Lobby" << pinShown;
        QTest::addRow("the access map, %s", who) << "map" << pinShown;
    }
}

void tst_BackendAccessPrivileges::pinsNeedViewUserPinAndHashesStayBehind()
{
    QFETCH(QString, read);
    QFETCH(bool, pinShown);
    // Both callers may read the privileges; what matters here is that only pinViewer holds
    // ViewUserPin.
    const CallerContext& caller = pinShown ? pinViewer : clerk;
    std::shared_ptr<DataSet> data;
    if (read == QLatin1String("map"))
        data = BackendFixture::result(service().getDataForAccessMapPage(caller, QDateTime())).dataSet;
    else
        data = read == QLatin1String("Lobby") ? dialogData(idOf(read), nullptr, caller)
                                              : tabData(read == QLatin1String("locations"), caller);
    QVERIFY(data);
    const auto users = data->getEntitiesOfType<db::User>();
    // Without a user the loop below would check nothing and the test would pass on empty data.
    QVERIFY(!users.isEmpty());
    // The map reads no more of its users than it shows, PINs not at all.
    const bool map = read == QLatin1String("map");
    for (const auto& user : users) {
        // The condition reads as (pinShown && !map) ? Pin : QString(), so the PIN is expected in
        // three of the eight rows: both tabs and the lobby's dialog, read with ViewUserPin.
        QCOMPARE(user->getPin(), pinShown && !map ? Pin : QString());
        // Expected empty for both callers: ViewUserPin opens the PIN, not the password hash.
        QCOMPARE(user->getPasswordHash(), QString());
    }
    // The map names no grantors.
    const auto grantors = data->getEntitiesOfType<db::Administrator>();
    // Works in both directions: the map must serve no grantor and the other reads at least one, so
    // the hash check below has something to look at there.
    QCOMPARE(grantors.isEmpty(), map);
    for (const auto& grantor : grantors)
        QCOMPARE(grantor->getPasswordHash(), QString());
}

void tst_BackendAccessPrivileges::theDialogOffersNeitherVisitorsNorSingleMembers_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<int>("memberships");
    // Group and member count as the dialog reports them, with the group's name standing in for its
    // id, which differs from store to store.
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QStringList>("vehicles");
    // Ann holds a privilege of her own at the lobby: she comes for its row,
    // with her membership, and the night shift counts one member more.
    QTest::newRow("new privileges") << "" << QStringList{"Solo"} << 0 << "Night;2" << QStringList{"ALONE-2"};
    // Of the night shift's two members only Bob is left to the count, 2 - 1 = 1, as Ann is listed
    // herself. Vic and GUEST-3 appear in neither row because they are visitors, and FLEET-1 only
    // through its group's count.
    QTest::newRow("the lobby's") << "Lobby" << QStringList{"Ann", "Solo"} << 1 << "Night;1" << QStringList{"ALONE-2"};
}

void tst_BackendAccessPrivileges::theDialogOffersNeitherVisitorsNorSingleMembers()
{
    QFETCH(QString, zone);
    QFETCH(QStringList, users);
    QFETCH(int, memberships);
    QFETCH(QString, counted);
    QFETCH(QStringList, vehicles);
    common::UserDataResponse response;
    const auto data = dialogData(zone.isEmpty() ? std::nullopt : std::make_optional(idOf(zone)), &response);
    QVERIFY(data);
    QCOMPARE(namesIn(*data, EntityType::User), users);
    QCOMPARE(namesIn(*data, EntityType::Truck_Truck), vehicles);
    const auto members = data->getRelations().value(RelationType::AccessGroupUserRelation);
    QCOMPARE(members.size(), memberships);
    // For new privileges the list is empty and the size check above is the whole test. For the
    // lobby the single link must be Ann's, in the order user, group.
    for (const auto& member : members)
        QCOMPARE(qMakePair(member.firstId, member.secondId), qMakePair(idOf("Ann"), idOf("Night")));
    // The whole text is compared, so a second group or a stray separator would fail too. With an
    // id of 7 for the group, "Night;1" becomes "7;1".
    QCOMPARE(response.values_.value(QStringLiteral("groups")).toString(),
             counted.replace(QStringLiteral("Night"), QString::number(idOf("Night"))));
    // The same in both rows, as FLEET-1 is the fleet's only vehicle and holds no privilege of its
    // own.
    QCOMPARE(response.values_.value(QStringLiteral("vehicle_groups")).toString(),
             QStringLiteral("%1;1").arg(idOf("Fleet")));
}

void tst_BackendAccessPrivileges::theBackendStampsTheGrant_data()
{
    QTest::addColumn<bool>("onTheMap"); // else in the dialog
    // As with the end, 0 means that the client sends no time at all, so each row tries exactly one
    // chosen time.
    QTest::addColumn<int>("fromDays"); // the grant time the client chose, in days from now
    QTest::addColumn<int>("toDays"); // the end it chose, 0 for none
    QTest::newRow("a grant a year back, in the dialog") << false << -365 << 0;
    QTest::newRow("a grant a year back, on the access map") << true << -365 << 0;
    QTest::newRow("a grant next year, in the dialog") << false << 365 << 0;
    QTest::newRow("an end yesterday, in the dialog") << false << 0 << -1;
    QTest::newRow("an end next month, on the access map") << true << 0 << 30;
}

void tst_BackendAccessPrivileges::theBackendStampsTheGrant()
{
    QFETCH(bool, onTheMap);
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    changing = true;
    fixture->advance(3600 * 1000); // the store's clock apart from the setup's grants
    // Read after the clock was moved and before the save, as the reference for the stamp.
    const QDateTime now = fixture->now();
    // The privilege is sent with the placeholder -1, so its stored id is not known in advance. It
    // is found afterwards as the one whose id is not in this set.
    QSet<int> before;
    for (const auto& privilege : store().getAll(EntityType::AccessPrivilege, E::All))
        before << privilege->getId();
    const auto changes =
        grant(end(RelationType::UserPrivilegesRelation, "Solo"), end(RelationType::ReaderPrivilegesRelation, "Gate"),
              end(RelationType::PrivilegesTimeProfileRelation, "Weekends"), [&](auto& privilege) {
                  if (fromDays)
                      privilege.setHistoricValidFrom(now.addDays(fromDays));
                  if (toDays)
                      privilege.setHistoricValidTo(now.addDays(toDays));
              });
    // The map and the dialog save the same set for the same caller, so the checks that follow hold
    // for both paths.
    BackendFixture::run(onTheMap ? service().saveDataForAccessMapPage(changes, clerk, false, nullptr)
                                 : service().saveDataForAccessPrivilegeDialog(changes, clerk, false, nullptr));

    std::shared_ptr<db::AccessPrivilege> stored;
    for (const auto& privilege : store().getAll(EntityType::AccessPrivilege, E::All)) {
        if (!before.contains(privilege->getId()))
            stored = std::static_pointer_cast<db::AccessPrivilege>(privilege);
    }
    // Fails here if the save stored nothing new, before the pointer is used.
    QVERIFY(stored);
    // Within a second on either side of the reference. A client's time taken over from the -365
    // row would be off by 365 days, about 31.5 billion milliseconds.
    QVERIFY2(qAbs(stored->getHistoricValidFrom().msecsTo(now)) < 1000,
             qPrintable(stored->getHistoricValidFrom().toString(Qt::ISODateWithMs)));
    // A new grant is open-ended: both the end yesterday and the end next month are expected to be
    // dropped, not corrected.
    QVERIFY2(!stored->getHistoricValidTo().isValid(), qPrintable(stored->getHistoricValidTo().toString()));
    // The privilege has to be in force at once, whatever time the client sent.
    QVERIFY(store().getById(EntityType::AccessPrivilege, stored->getId(), E::Current));
    // All grantors are collected rather than the first, so that a missing link, a doubled one or a
    // second operator's would each fail the comparison.
    QList<int> grantors;
    for (const auto& link : store().getRelationRecords(RelationType::AccessPrivilegeGrantorRelation, E::Current)) {
        if (link.firstId == stored->getId())
            grantors << link.secondId;
    }
    QCOMPARE(grantors, QList<int>{clerkId});
}

void tst_BackendAccessPrivileges::anEndRemovedSinceTheReadIsRefused_data()
{
    // The privilege the clerk is about to save: Solo, or the night shift, at
    // the gate, or the vault, in weekends; one of them removed meanwhile.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("byGroup");
    QTest::addColumn<bool>("atTheVault");
    QTest::addColumn<QString>("refusal");
    const auto row = [](const char* name, EntityType type, const QString& removed, bool byGroup, bool atTheVault,
                        const QString& what) {
        // The type travels as an int column and is cast back in the test. The last column is the
        // full message, for example "The reader no longer exists."
        QTest::newRow(name) << int(type) << removed << byGroup << atTheVault
                            << QStringLiteral("The %1 no longer exists.").arg(what);
    };
    // Users and readers are closed, not deleted: their rows stay.
    row("a user", EntityType::User, "Solo", false, false, "user");
    row("a reader", EntityType::Reader, "Gate", false, false, "reader");
    // The flags make sure that what is removed is really an end of the privilege: the group needs
    // byGroup, and the zone in the next row atTheVault. The time profile needs neither, being part
    // of each grant here.
    row("an access group", EntityType::AccessGroup, "Night", true, false, "access group");
    row("an access zone", EntityType::AccessZone, "Vault", false, true, "access zone");
    row("a time profile", EntityType::TimeProfile, "Weekends", false, false, "time profile");
}

void tst_BackendAccessPrivileges::anEndRemovedSinceTheReadIsRefused()
{
    QFETCH(int, type);
    QFETCH(QString, removed);
    QFETCH(bool, byGroup);
    QFETCH(bool, atTheVault);
    QFETCH(QString, refusal);
    changing = true;
    // Built before the removal, as by a client that read its data while all three ends still
    // existed.
    const auto changes = grant(byGroup ? end(RelationType::AccessGroupPrivilegesRelation, "Night")
                                       : end(RelationType::UserPrivilegesRelation, "Solo"),
                               atTheVault ? end(RelationType::ZonePrivilegesRelation, "Vault")
                                          : end(RelationType::ReaderPrivilegesRelation, "Gate"),
                               end(RelationType::PrivilegesTimeProfileRelation, "Weekends"));
    auto removal = std::make_shared<DataSet>();
    // Looked up among the current entities, so the check below also proves that the end existed
    // until now.
    const auto gone = store().getById(EntityType(type), idOf(removed), E::Current);
    QVERIFY(gone);
    removal->addEntities({gone}, DataSet::deletedTag + gone->getTypeName());
    // Goes straight to the store, since only the later save is under test.
    store().persistDataSet(removal);
    // Counted after the removal, so whatever that does to existing privileges does not blur the
    // comparison at the end.
    const int before = store().getCount(EntityType::AccessPrivilege, common::ConstantPredicate::All, E::All);

    // The refusal is compared as code and message together, so being refused for some other reason
    // does not pass.
    QCOMPARE(BackendFixture::codedRefusal([&] { saveInDialog(changes, clerk); }),
             QStringLiteral("%1: %2").arg(common::APIException::ResourceNotAvailable.first).arg(refusal));
    // The refused save must leave nothing behind, not even a closed privilege, which is why the
    // count covers more than the current ones.
    QCOMPARE(store().getCount(EntityType::AccessPrivilege, common::ConstantPredicate::All, E::All), before);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_BackendAccessPrivileges)
#include "tst_BackendAccessPrivileges.moc"
