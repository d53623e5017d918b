// The users-and-departments page's data and its one save: the tree, the
// memberships and the card counts, changes stored exactly as the set says or
// not at all, deletions that keep their history, and the activation and
// highlighting of many users at once.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentResponsibleUserRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastLocation.h"
#include "sarvik/db/UserLastLocationRelation.h"

#include <QtTest>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using db::HandleType;
using db::RelationType;
using E = common::EntityQueryMethod;
using R = common::RelationQueryMethod;
using UploadCallback = common::Callback<common::UploadRequestResult>;

namespace {

template <typename T>
std::shared_ptr<T> fresh(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

RelationWithKeys link(const std::shared_ptr<db::Relation>& relation, int first, int second)
{
    return RelationWithKeys(relation, first, second);
}

} // namespace

class tst_BackendUsersPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void thePageGetsItsDataAndTheCardCounts();
    void endedUsersAndLinksAreLeftOut();
    void changesAreStoredAsTheSetSays_data();
    void changesAreStoredAsTheSetSays();
    void deletionsLeaveNoDanglingLink();
    void aNewMembershipStartsOnTheBackendsDay_data();
    void aNewMembershipStartsOnTheBackendsDay();
    void activationAndHighlighting_data();
    void activationAndHighlighting();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IUsersAPIService& service() const { return *fixture->runtime().get<common::IUsersAPIService>(); }
    QPair<std::shared_ptr<DataSet>, QMap<int, int>> pageData() const
    {
        return BackendFixture::result(service().getDataForUsersAndDepartmentsPage(fixture->operatorContext(), {}));
    }
    void save(const std::shared_ptr<DataSet>& changes) const
    {
        BackendFixture::run(
            service().saveDataForUsersAndDepartmentsPage(changes, fixture->operatorContext(), false, nullptr));
    }
    void persist(const std::shared_ptr<DataSet>& set) const { store().persistDataSet(set); }
    // "Company[Sales[Ann] Support[Bob]] Other[]": the current tree with the members.
    QString stored() const;
    QString storedBelow(int parent) const;
    int departmentId(const QString& name) const;
    std::shared_ptr<db::Department> department(const QString& name) const
    {
        return std::static_pointer_cast<db::Department>(
            store().getById(EntityType::Department, departmentId(name), E::Current));
    }
    std::shared_ptr<db::User> user(const QString& name) const
    {
        return std::static_pointer_cast<db::User>(store().getById(EntityType::User, users.value(name), E::All));
    }
    // The child's current parent, 0 for none.
    int parentOf(int child) const;
    // Puts the child below the parent (0: the top) as the page does, in both tree relations.
    void place(DataSet& changes, int child, int parent) const;
    void addStep(DataSet& changes, const QString& step, QHash<QString, int>& created) const;

    std::unique_ptr<BackendFixture> fixture;
    QHash<QString, int> users;
    int dayGroup = 0;
};

void tst_BackendUsersPage::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    users.clear();
    auto set = std::make_shared<DataSet>();
    QHash<QString, std::shared_ptr<db::Department>> departments;
    for (const QString& name : QStringList{"Company", "Sales", "Support", "Other"}) {
        auto made = fresh<db::Department>(store());
        made->setName(name);
        set->addEntities({made}, DataSet::createdTag + db::Department::typeName);
        departments.insert(name, made);
    }
    for (const QString& child : QStringList{"Sales", "Support"}) {
        const int childId = departments[child]->getId();
        const int companyId = departments["Company"]->getId();
        set->addRelations({link(std::make_shared<db::DepartmentParentRelation>(), childId, companyId),
                           link(std::make_shared<db::DepartmentSubDepartmentsRelation>(), companyId, childId)},
                          DataSet::createdTag);
    }
    auto group = fresh<db::AccessGroup>(store());
    group->setName(QStringLiteral("Day"));
    set->addEntities({group}, DataSet::createdTag + db::AccessGroup::typeName);
    QHash<QString, std::shared_ptr<db::User>> made;
    for (const QString& name : QStringList{"Ann", "Bob", "Cid"}) {
        auto person = fresh<db::User>(store());
        person->setDisplayName(name);
        person->setPasswordHash(QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99"));
        set->addEntities({person}, DataSet::createdTag + db::User::typeName);
        made.insert(name, person);
    }
    set->addRelations(
        {link(std::make_shared<db::DepartmentUserRelation>(), made["Ann"]->getId(), departments["Sales"]->getId()),
         link(std::make_shared<db::DepartmentUserRelation>(), made["Bob"]->getId(), departments["Support"]->getId()),
         link(std::make_shared<db::AccessGroupUserRelation>(), made["Bob"]->getId(), group->getId()),
         link(std::make_shared<db::DepartmentResponsibleUserRelation>(), made["Cid"]->getId(),
              departments["Sales"]->getId())},
        DataSet::createdTag);
    // Ann holds two cards, Bob one; Cid's card went back, which no count shows.
    QList<QPair<QString, QString>> cards{{"Ann", "100"}, {"Ann", "101"}, {"Bob", "102"}, {"Cid", "103"}};
    QList<std::shared_ptr<db::Card>> madeCards;
    for (const auto& [owner, number] : cards) {
        auto card = fresh<db::Card>(store());
        card->setNumber(number);
        set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
        set->addRelations({link(std::make_shared<db::CardUserRelation>(), made[owner]->getId(), card->getId())},
                          DataSet::createdTag);
        madeCards << card;
    }
    persist(set);
    for (auto it = made.begin(); it != made.end(); ++it)
        users.insert(it.key(), it.value()->getId());
    dayGroup = group->getId();
    auto returned = std::make_shared<DataSet>();
    returned->addRelations({link(std::make_shared<db::CardUserRelation>(), users["Cid"], madeCards.last()->getId())},
                           DataSet::deletedTag);
    persist(returned);
    QCOMPARE(stored(), QStringLiteral("Company[Sales[Ann] Support[Bob]] Other[]"));
}

void tst_BackendUsersPage::cleanup()
{
    fixture.reset();
}

QString tst_BackendUsersPage::stored() const
{
    return storedBelow(0);
}

QString tst_BackendUsersPage::storedBelow(int parent) const
{
    QMultiMap<QString, int> children;
    for (const auto& entity : store().getAll(EntityType::Department, E::Current)) {
        if (parentOf(entity->getId()) == parent)
            children.insert(std::static_pointer_cast<db::Department>(entity)->getName(), entity->getId());
    }
    QStringList out;
    for (auto it = children.begin(); it != children.end(); ++it) {
        QStringList inside;
        const auto members = store().getRelationsOf(HandleType::DepartmentUserRelation_UsersHandle, {it.value()},
                                                    R::Current, E::Current);
        for (const auto& pair : members.value(it.value()))
            inside << std::static_pointer_cast<db::User>(pair.first)->getDisplayName();
        inside.sort();
        const QString below = storedBelow(it.value());
        if (!below.isEmpty())
            inside.prepend(below);
        out << it.key() + QLatin1Char('[') + inside.join(QLatin1Char(' ')) + QLatin1Char(']');
    }
    return out.join(QLatin1Char(' '));
}

int tst_BackendUsersPage::departmentId(const QString& name) const
{
    for (const auto& entity : store().getAll(EntityType::Department, E::Current)) {
        if (std::static_pointer_cast<db::Department>(entity)->getName() == name)
            return entity->getId();
    }
    return 0;
}

int tst_BackendUsersPage::parentOf(int child) const
{
    const auto parents =
        store().getRelationsOf(HandleType::DepartmentParentRelation_ParentHandle, {child}, R::Current, E::Current);
    return parents.value(child).isEmpty() ? 0 : parents.value(child).first().first->getId();
}

void tst_BackendUsersPage::place(DataSet& changes, int child, int parent) const
{
    const int old = parentOf(child);
    if (old > 0)
        changes.addRelations({link(std::make_shared<db::DepartmentParentRelation>(), child, old),
                              link(std::make_shared<db::DepartmentSubDepartmentsRelation>(), old, child)},
                             DataSet::deletedTag);
    if (parent != 0)
        changes.addRelations({link(std::make_shared<db::DepartmentParentRelation>(), child, parent),
                              link(std::make_shared<db::DepartmentSubDepartmentsRelation>(), parent, child)},
                             DataSet::createdTag);
}

// Steps, as the page's entity managers build them: "create NAME [PARENT]",
// "rename OLD NEW", "move NAME [PARENT]", "join USER DEPARTMENT" and what the
// page never sends: "group USER" (an access group link).
void tst_BackendUsersPage::addStep(DataSet& changes, const QString& step, QHash<QString, int>& created) const
{
    const QStringList words = step.split(QLatin1Char(' '));
    const QString& verb = words.at(0);
    const auto idOf = [&](const QString& name) { return name.isEmpty() ? 0 : created.value(name, departmentId(name)); };
    if (verb == QLatin1String("create")) {
        auto made = fresh<db::Department>(store());
        made->setName(words.value(1) == QLatin1String("-") ? QString() : words.value(1));
        changes.addEntities({made}, DataSet::createdTag + db::Department::typeName);
        if (words.size() > 2)
            place(changes, made->getId(), idOf(words.at(2)));
        created.insert(words.value(1), made->getId());
    } else if (verb == QLatin1String("rename")) {
        auto renamed = std::static_pointer_cast<db::Department>(department(words.at(1))->clone());
        renamed->setName(words.value(2).replace(QLatin1Char('_'), QLatin1Char(' ')));
        if (renamed->getName().startsWith(QLatin1String("long")))
            renamed->setName(QString(renamed->getName().mid(4).toInt(), QLatin1Char('n')));
        changes.addEntities({renamed}, DataSet::updatedTag + db::Department::typeName);
    } else if (verb == QLatin1String("move")) {
        place(changes, idOf(words.at(1)), idOf(words.value(2)));
    } else if (verb == QLatin1String("join")) {
        changes.addRelations(
            {link(std::make_shared<db::DepartmentUserRelation>(), users.value(words.at(1)), idOf(words.at(2)))},
            DataSet::createdTag);
    } else {
        QCOMPARE(verb, QStringLiteral("group"));
        changes.addRelations(
            {link(std::make_shared<db::AccessGroupUserRelation>(), users.value(words.at(1)), dayGroup)},
            DataSet::createdTag);
    }
}

// Users, departments, access groups and the current links; closed links
// and returned cards stay out, and no password hash leaves the backend.
void tst_BackendUsersPage::thePageGetsItsDataAndTheCardCounts()
{
    const auto [data, counts] = pageData();
    QStringList names;
    for (const auto& person : data->getEntitiesOfType<db::User>()) {
        names << person->getDisplayName();
        QVERIFY(person->getPasswordHash().isEmpty());
    }
    names.sort();
    QCOMPARE(names, (QStringList{"Ann", "Bob", "Cid"}));
    QCOMPARE(data->getEntitiesOfType<db::Department>().size(), 4);
    QCOMPARE(data->getEntitiesOfType<db::AccessGroup>().size(), 1);
    const auto pairs = [&](RelationType type) {
        QSet<QPair<int, int>> out;
        for (const auto& one : data->getRelations().value(type))
            out << qMakePair(one.firstId, one.secondId);
        return out;
    };
    const int company = departmentId("Company");
    const int sales = departmentId("Sales");
    const int support = departmentId("Support");
    QCOMPARE(pairs(RelationType::DepartmentUserRelation),
             (QSet<QPair<int, int>>{{users["Ann"], sales}, {users["Bob"], support}}));
    QCOMPARE(pairs(RelationType::DepartmentParentRelation),
             (QSet<QPair<int, int>>{{sales, company}, {support, company}}));
    QCOMPARE(pairs(RelationType::DepartmentSubDepartmentsRelation),
             (QSet<QPair<int, int>>{{company, sales}, {company, support}}));
    QCOMPARE(pairs(RelationType::DepartmentResponsibleUserRelation), (QSet<QPair<int, int>>{{users["Cid"], sales}}));
    QCOMPARE(pairs(RelationType::AccessGroupUserRelation), (QSet<QPair<int, int>>{{users["Bob"], dayGroup}}));
    QCOMPARE(counts, (QMap<int, int>{{users["Ann"], 2}, {users["Bob"], 1}, {users["Cid"], 0}}));
}

// Ended straight in the store, without the page's save closing the links.
void tst_BackendUsersPage::endedUsersAndLinksAreLeftOut()
{
    auto ended = std::make_shared<DataSet>();
    ended->addEntities({user("Ann")}, DataSet::deletedTag + db::User::typeName);
    ended->addRelations({link(std::make_shared<db::AccessGroupUserRelation>(), users["Bob"], dayGroup)},
                        DataSet::deletedTag);
    persist(ended);

    const auto data = pageData().first;
    QStringList names;
    for (const auto& person : data->getEntitiesOfType<db::User>())
        names << person->getDisplayName();
    names.sort();
    QCOMPARE(names, (QStringList{"Bob", "Cid"}));
    const auto members = [&](RelationType type) {
        QList<int> out;
        for (const auto& one : data->getRelations().value(type))
            out << one.firstId;
        return out;
    };
    QCOMPARE(members(RelationType::DepartmentUserRelation), QList<int>{users["Bob"]});
    QCOMPARE(members(RelationType::AccessGroupUserRelation), QList<int>());
    QCOMPARE(members(RelationType::DepartmentResponsibleUserRelation), QList<int>{users["Cid"]});
}

void tst_BackendUsersPage::changesAreStoredAsTheSetSays_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("after");
    const QString before = QStringLiteral("Company[Sales[Ann] Support[Bob]] Other[]");
    const QString badName = QStringLiteral("Department name length must be between 1 and 100.");
    const QString taken = QStringLiteral("Another department of this level has the name %1.");
    const QString cycle = QStringLiteral("A department cannot be placed below itself.");
    // A first step that would pass shows that a refused set stores nothing at all.
    const QString first = QStringLiteral("rename Other Misc;");

    QTest::newRow("create at the top") << "create Labs" << QString()
                                       << "Company[Sales[Ann] Support[Bob]] Labs[] Other[]";
    QTest::newRow("create below") << "create Labs Sales;join Cid Labs" << QString()
                                  << "Company[Sales[Labs[Cid] Ann] Support[Bob]] Other[]";
    QTest::newRow("a name of another level")
        << "create Sales Other" << QString() << "Company[Sales[Ann] Support[Bob]] Other[Sales[]]";
    QTest::newRow("move") << "move Support Other" << QString() << "Company[Sales[Ann]] Other[Support[Bob]]";
    QTest::newRow("move to the top") << "move Sales" << QString() << "Company[Support[Bob]] Other[] Sales[Ann]";
    QTest::newRow("100 characters") << "rename Other long100" << QString()
                                    << "Company[Sales[Ann] Support[Bob]] " + QString(100, QLatin1Char('n')) + "[]";
    QTest::newRow("names differ in case")
        << "rename Other sales;move Other Company" << QString() << "Company[Sales[Ann] Support[Bob] sales[]]";
    QTest::newRow("a name freed in the same set")
        << "rename Sales Old;rename Support Sales" << QString() << "Company[Old[Ann] Sales[Bob]] Other[]";

    QTest::newRow("an empty name") << first + "create -" << badName << before;
    QTest::newRow("101 characters") << first + "rename Support long101" << badName << before;
    QTest::newRow("blanks only count as a name")
        << first + "rename Support _" << QString() << "Company[ [Bob] Sales[Ann]] Misc[]";
    QTest::newRow("a taken name on the level") << first + "create Sales Company" << taken.arg("Sales") << before;
    QTest::newRow("two new ones alike at the top") << first + "create Labs;create Labs" << taken.arg("Labs") << before;
    QTest::newRow("moved next to its namesake")
        << first + "move Sales Other;create Sales Other" << taken.arg("Sales") << before;
    QTest::newRow("renamed to the name of the top")
        << first + "move Sales;rename Sales Company" << taken.arg("Company") << before;
    QTest::newRow("below its own child") << first + "move Company Sales" << cycle << before;
    QTest::newRow("below itself") << first + "move Other Other" << cycle << before;
    QTest::newRow("an access group link")
        << first + "group Ann" << QStringLiteral("Only users, departments and their links can be saved here.")
        << before;
}

void tst_BackendUsersPage::changesAreStoredAsTheSetSays()
{
    QFETCH(QString, steps);
    QFETCH(QString, failure);
    QFETCH(QString, after);
    auto changes = std::make_shared<DataSet>();
    QHash<QString, int> created;
    for (const QString& step : steps.split(QLatin1Char(';')))
        addStep(*changes, step, created);
    QCOMPARE(BackendFixture::refusal([&] { save(changes); }), failure);
    QCOMPARE(stored(), after);
}

// A deleted department goes with its links: no membership points at it and
// the department below it moves to the top. A deleted user becomes historic
// with its links closed.
void tst_BackendUsersPage::deletionsLeaveNoDanglingLink()
{
    auto below = std::make_shared<DataSet>();
    QHash<QString, int> created;
    addStep(*below, QStringLiteral("create Team Sales"), created);
    save(below);
    const int sales = departmentId("Sales");
    const int team = departmentId("Team");
    auto changes = std::make_shared<DataSet>();
    changes->addEntities({department("Sales")}, DataSet::deletedTag + db::Department::typeName);
    changes->addEntities({user("Bob")}, DataSet::deletedTag + db::User::typeName);
    save(changes);

    QCOMPARE(stored(), QStringLiteral("Company[Support[]] Other[] Team[]"));
    // The deleted department is closed and kept, as its members' history.
    QVERIFY(!store().getById(EntityType::Department, sales, E::Current));
    const auto closed =
        std::static_pointer_cast<db::Department>(store().getById(EntityType::Department, sales, E::All));
    QVERIFY(closed && closed->getHistoricValidTo().isValid());
    QVERIFY(user("Bob")->getHistoricValidTo().isValid());
    QVERIFY(!user("Ann")->getHistoricValidTo().isValid());

    const auto current = [&](HandleType handle, int owner) {
        return store().getRelationsOf(handle, {owner}, R::Current, E::All).value(owner).size();
    };
    const auto all = [&](HandleType handle, int owner) {
        return store().getRelationsOf(handle, {owner}, R::All, E::All).value(owner).size();
    };
    QCOMPARE(current(HandleType::DepartmentUserRelation_DepartmentHandle, users["Ann"]), 0);
    QCOMPARE(all(HandleType::DepartmentUserRelation_DepartmentHandle, users["Ann"]), 1);
    QCOMPARE(current(HandleType::DepartmentResponsibleUserRelation_ResponsibleDepartmentsHandle, users["Cid"]), 0);
    QCOMPARE(all(HandleType::DepartmentResponsibleUserRelation_ResponsibleDepartmentsHandle, users["Cid"]), 1);
    QCOMPARE(all(HandleType::DepartmentParentRelation_ParentHandle, team), 0);
    QCOMPARE(all(HandleType::DepartmentSubDepartmentsRelation_ParentDepartmentHandle, team), 0);
    QCOMPARE(current(HandleType::DepartmentUserRelation_DepartmentHandle, users["Bob"]), 0);
    QCOMPARE(all(HandleType::DepartmentUserRelation_DepartmentHandle, users["Bob"]), 1);
    QCOMPARE(current(HandleType::AccessGroupUserRelation_AccessGroupHandle, users["Bob"]), 0);

    const auto [data, counts] = pageData();
    QCOMPARE(data->getEntitiesOfType<db::Department>().size(), 4);
    QCOMPARE(data->getEntitiesOfType<db::User>().size(), 2);
    for (const auto type : {RelationType::DepartmentParentRelation, RelationType::DepartmentSubDepartmentsRelation,
                            RelationType::DepartmentUserRelation}) {
        for (const auto& one : data->getRelations().value(type))
            QVERIFY(one.firstId != sales && one.secondId != sales);
    }
    QVERIFY(!counts.contains(users["Bob"]));
}

// The client's clock is not the backend's: the day a membership starts is
// the backend's, whatever the client gave it or left empty.
void tst_BackendUsersPage::aNewMembershipStartsOnTheBackendsDay_data()
{
    QTest::addColumn<bool>("throughUserDialog");
    QTest::addColumn<QDate>("clientDay");
    // The fixture's clock stands years before this machine's.
    const QDate clientDay = QDate::currentDate();
    QTest::newRow("page, the client's day") << false << clientDay;
    QTest::newRow("page, no day") << false << QDate();
    QTest::newRow("user dialog, the client's day") << true << clientDay;
    QTest::newRow("user dialog, no day") << true << QDate();
}

void tst_BackendUsersPage::aNewMembershipStartsOnTheBackendsDay()
{
    QFETCH(bool, throughUserDialog);
    QFETCH(QDate, clientDay);
    const QDate backendDay = fixture->now().toLocalTime().date();
    QVERIFY(backendDay != clientDay);

    auto joined = std::make_shared<db::DepartmentUserRelation>();
    joined->setValidFrom(clientDay);
    auto changes = std::make_shared<DataSet>();
    changes->addRelations({link(joined, users.value("Cid"), departmentId("Other"))}, DataSet::createdTag);
    if (throughUserDialog) {
        changes->addEntities({user("Cid")->clone()}, DataSet::updatedTag + db::User::typeName);
        BackendFixture::run(service().saveDataForEditUserDialog(changes, std::nullopt, fixture->operatorContext(),
                                                                false, nullptr, false));
    } else {
        save(changes);
    }

    const auto memberships = store().getRelationsOf(HandleType::DepartmentUserRelation_DepartmentHandle,
                                                    {users.value("Cid")}, R::Current, E::Current);
    QCOMPARE(memberships.value(users.value("Cid")).size(), 1);
    const auto stored =
        std::static_pointer_cast<db::DepartmentUserRelation>(memberships.value(users.value("Cid")).first().second);
    QCOMPARE(stored->getValidFrom(), backendDay);
    // The client's own record is left as it was.
    QCOMPARE(joined->getValidFrom(), clientDay);
}

void tst_BackendUsersPage::activationAndHighlighting_data()
{
    QTest::addColumn<bool>("controller");
    QTest::addColumn<QList<int>>("answer");
    QTest::newRow("no controller: nothing to upload")
        << false << QList<int>{int(common::UploadRequestResult::Finished)};
    QTest::newRow("a silent controller: the upload fails")
        << true << QList<int>{int(common::UploadRequestResult::Started), int(common::UploadRequestResult::Failed)};
}

// Deactivation ends the users' current location; a closed user is left
// alone; the upload asked for is told the truth.
void tst_BackendUsersPage::activationAndHighlighting()
{
    QFETCH(bool, controller);
    QFETCH(QList<int>, answer);
    auto set = std::make_shared<DataSet>();
    if (controller) {
        auto acu = fresh<db::ACU>(store());
        acu->setName(QStringLiteral("Gate"));
        set->addEntities({acu}, DataSet::createdTag + db::ACU::typeName);
    }
    auto place = fresh<db::UserLastLocation>(store());
    place->setEffectiveLocation(db::UserLastLocationEffectiveLocation::Inside);
    set->addEntities({place}, DataSet::createdTag + db::UserLastLocation::typeName);
    set->addRelations({link(std::make_shared<db::UserLastLocationRelation>(), place->getId(), users["Ann"])},
                      DataSet::createdTag);
    persist(set);
    auto closing = std::make_shared<DataSet>();
    closing->addEntities({user("Cid")}, DataSet::deletedTag + db::User::typeName);
    persist(closing);

    common::CallbackHolder holder;
    QList<int> answers;
    const auto callback =
        UploadCallback::create(&holder, [&](common::UploadRequestResult result) { answers << int(result); });
    const QList<int> everyone{users["Ann"], users["Bob"], users["Cid"]};
    BackendFixture::run(service().activateUsers(everyone, false, fixture->operatorContext(), true, callback));
    QTRY_COMPARE(answers, answer);
    QVERIFY(!user("Ann")->getIsActive());
    QVERIFY(!user("Bob")->getIsActive());
    QVERIFY(user("Cid")->getIsActive());
    QVERIFY(!store().getById(EntityType::UserLastLocation, place->getId(), E::Current));

    BackendFixture::run(service().activateUsers({users["Bob"]}, true, fixture->operatorContext(), false, callback));
    QCOMPARE(answers, answer); // no upload asked for: no answer
    QVERIFY(user("Bob")->getIsActive());

    BackendFixture::run(service().watchUsers({users["Ann"], users["Cid"]}, true, fixture->operatorContext()));
    QVERIFY(user("Ann")->getIsWatched());
    QVERIFY(!user("Bob")->getIsWatched());
    QVERIFY(!user("Cid")->getIsWatched());
    BackendFixture::run(service().watchUsers({users["Ann"]}, false, fixture->operatorContext()));
    QVERIFY(!user("Ann")->getIsWatched());
}

QTEST_GUILESS_MAIN(tst_BackendUsersPage)
#include "tst_BackendUsersPage.moc"
