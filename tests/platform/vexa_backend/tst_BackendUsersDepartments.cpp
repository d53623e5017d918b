// The department, responsible users and department history dialogs: what
// each loads, the responsible users stored, and the history written back
// with only the dates of an assignment changed.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentResponsibleUserRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using common::APIException;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;
using E = common::EntityQueryMethod;
using R = common::RelationQueryMethod;
using Membership = db::DepartmentUserRelation;

namespace {

// The static cast is unchecked: it relies on the store creating a T for T::type.
template <typename T>
std::shared_ptr<T> fresh(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

// Being a set, the result ignores order and merges repeated links between the same two ids. A type
// that is absent from the data gives an empty set.
QSet<QPair<int, int>> pairsOf(const DataSet& data, RelationType type)
{
    QSet<QPair<int, int>> pairs;
    for (const auto& link : data.getRelations().value(type))
        pairs << qMakePair(link.firstId, link.secondId);
    return pairs;
}

// Leaving out the second date stores a null QDate, which makes an assignment without an end.
std::shared_ptr<Membership> membership(const QDate& from, const QDate& to = {})
{
    auto made = std::make_shared<Membership>();
    made->setValidFrom(from);
    made->setValidTo(to);
    return made;
}

} // namespace

// Every test starts from the same small company, built by init() and dropped by cleanup(). The
// tests find the people and departments through the ids kept in the members.
class tst_BackendUsersDepartments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eachDialogLoadsWhatItShows();
    void responsibleUsersAreStored_data();
    void responsibleUsersAreStored();
    void theHistoryWritesBackTheDates_data();
    void theHistoryWritesBackTheDates();

private:
    // Both accessors dereference the fixture, so they may be used only between init() and
    // cleanup(), and the references must not be kept beyond that.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IUsersAPIService& service() const { return *fixture->runtime().get<common::IUsersAPIService>(); }
    // Ann's assignments by department id, as stored.
    QHash<int, std::shared_ptr<Membership>> assignmentsOfAnn() const;

    std::unique_ptr<BackendFixture> fixture;
    // Set by init() once the first data set is persisted. Gus keeps his id in gone although he is
    // deleted, so a test can still refer to him.
    int ann = 0;
    int bob = 0;
    int gone = 0;
    int sales = 0;
    int support = 0;
};

// Qt calls this before every test and every data row, so changes saved by one row never reach the
// next.
void tst_BackendUsersDepartments::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto set = std::make_shared<DataSet>();
    QList<std::shared_ptr<db::User>> people;
    for (const QString& name : QStringList{"Ann", "Bob", "Gus"}) {
        auto made = fresh<db::User>(store());
        made->setDisplayName(name);
        // Entities are filed under the tag joined with their type name, while the relations
        // further down use the bare tag.
        set->addEntities({made}, DataSet::createdTag + db::User::typeName);
        people << made;
    }
    QList<std::shared_ptr<db::Department>> departments;
    for (const QString& name : QStringList{"Company", "Sales", "Support"}) {
        auto made = fresh<db::Department>(store());
        made->setName(name);
        set->addEntities({made}, DataSet::createdTag + db::Department::typeName);
        departments << made;
    }
    const auto id = [](const auto& entity) { return entity->getId(); };
    // Relations name their ends by id before anything is persisted, so the new entities must
    // already carry distinct ids. In memberships and responsibilities the user comes first and the
    // department second. Sales goes under Company; Support gets no parent, hence the single parent
    // relation expected later.
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), id(departments[1]), id(departments[0])),
         RelationWithKeys(membership({2024, 1, 1}, {2024, 12, 31}), id(people[0]), id(departments[1])),
         RelationWithKeys(membership({2024, 3, 1}), id(people[1]), id(departments[2])),
         RelationWithKeys(std::make_shared<db::DepartmentResponsibleUserRelation>(), id(people[1]),
                          id(departments[1]))},
        DataSet::createdTag);
    store().persistDataSet(set);
    ann = id(people[0]);
    bob = id(people[1]);
    gone = id(people[2]);
    sales = id(departments[1]);
    support = id(departments[2]);
    // Keeps the two saves apart in time, so the changes below do not fall together with the
    // creation.
    fixture->advance(60 * 1000);
    // Ann moved from Sales to Support; Gus left.
    auto moved = std::make_shared<DataSet>();
    // The membership to delete is read back from the store instead of being made anew. Deleting it
    // ends the record but does not erase it: the history test still finds Ann in Sales.
    moved->addRelations({RelationWithKeys(assignmentsOfAnn().value(sales), ann, sales)}, DataSet::deletedTag);
    moved->addRelations({RelationWithKeys(membership({2025, 1, 1}), ann, support)}, DataSet::createdTag);
    moved->addEntities({people[2]}, DataSet::deletedTag + db::User::typeName);
    store().persistDataSet(moved);
}

// Qt calls this after a failed test too, so the runtime is always torn down before the next
// init().
void tst_BackendUsersDepartments::cleanup()
{
    fixture.reset();
}

QHash<int, std::shared_ptr<Membership>> tst_BackendUsersDepartments::assignmentsOfAnn() const
{
    QHash<int, std::shared_ptr<Membership>> out;
    // R::All brings in ended assignments as well as current ones; without it the Sales record
    // would be missing after Ann's move.
    const auto found =
        store().getRelationsOf(db::HandleType::DepartmentUserRelation_DepartmentHandle, {ann}, R::All, E::All);
    // Each pair holds the department and the membership leading to it. The hash keeps one record
    // per department, a later one replacing an earlier one, which is enough here since Ann has one
    // in each of two departments.
    for (const auto& pair : found.value(ann))
        out.insert(pair.first->getId(), std::static_pointer_cast<Membership>(pair.second));
    return out;
}

void tst_BackendUsersDepartments::eachDialogLoadsWhatItShows()
{
    const auto context = fixture->operatorContext();
    const auto department = BackendFixture::result(service().getDataForDepartmentDialog(context));
    QCOMPARE(department->getEntitiesOfType<db::Department>().size(), 3);
    // Ann and Bob; Gus was deleted in init() and must not be offered.
    QCOMPARE(department->getEntitiesOfType<db::User>().size(), 2);
    // Only current memberships: Ann's ended one in Sales is left out.
    QCOMPARE(pairsOf(*department, RelationType::DepartmentUserRelation),
             (QSet<QPair<int, int>>{{ann, support}, {bob, support}}));
    QCOMPARE(pairsOf(*department, RelationType::DepartmentParentRelation).size(), 1);
    // Bob is responsible for Sales in the store, so an empty result shows that this dialog does
    // not load that relation.
    QVERIFY(pairsOf(*department, RelationType::DepartmentResponsibleUserRelation).isEmpty());

    const auto responsible = BackendFixture::result(service().getDataForAssignResponsibleUsersDialog(context));
    QCOMPARE(responsible->getEntitiesOfType<db::Department>().size(), 3);
    // The reverse of the department dialog: responsibilities are loaded and memberships are not.
    QVERIFY(pairsOf(*responsible, RelationType::DepartmentUserRelation).isEmpty());
    QCOMPARE(pairsOf(*responsible, RelationType::DepartmentResponsibleUserRelation),
             (QSet<QPair<int, int>>{{bob, sales}}));

    // Every assignment of the current users, the ended one included; Gus left.
    const auto history = BackendFixture::result(service().getDataForDepartmentHistoryDialog(context));
    QCOMPARE(history->getEntitiesOfType<db::User>().size(), 2);
    QCOMPARE(history->getEntitiesOfType<db::Department>().size(), 3);
    QCOMPARE(pairsOf(*history, RelationType::DepartmentUserRelation),
             (QSet<QPair<int, int>>{{ann, sales}, {ann, support}, {bob, support}}));
    QCOMPARE(pairsOf(*history, RelationType::DepartmentParentRelation).size(), 1);
}

void tst_BackendUsersDepartments::responsibleUsersAreStored_data()
{
    // The first column is a key that the test turns into a relation, the second the expected
    // refusal, empty for success, and the third the number of responsible users Support must have
    // afterwards.
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("responsible");
    QTest::newRow("a current user") << "Ann" << QString() << 1;
    QTest::newRow("a user who left")
        << "Gus" << QStringLiteral("%1: The user no longer exists.").arg(APIException::ResourceNotAvailable.first) << 0;
    // Uses Bob and Support, which both exist, so the refusal can only be about the kind of
    // relation.
    QTest::newRow("a membership instead")
        << "member"
        << QStringLiteral("%1: Only responsible users of departments can be saved here.")
               .arg(APIException::InvalidData.first)
        << 0;
}

void tst_BackendUsersDepartments::responsibleUsersAreStored()
{
    QFETCH(QString, who);
    QFETCH(QString, failure);
    QFETCH(int, responsible);
    auto changes = std::make_shared<DataSet>();
    if (who == QLatin1String("member"))
        changes->addRelations({RelationWithKeys(membership({2025, 1, 1}), bob, support)}, DataSet::createdTag);
    else
        changes->addRelations({RelationWithKeys(std::make_shared<db::DepartmentResponsibleUserRelation>(),
                                                who == QLatin1String("Ann") ? ann : gone, support)},
                              DataSet::createdTag);
    // An empty text from the helper means that the save went through, which is what the first row
    // expects.
    QCOMPARE(BackendFixture::codedRefusal([&] {
                 BackendFixture::run(
                     service().saveDataForAssignResponsibleUsersDialog(changes, fixture->operatorContext()));
             }),
             failure);
    // Asks the store directly, from the department's side, so a refused save is also shown to have
    // left nothing behind. Support starts without a responsible user, as Bob's responsibility is
    // for Sales; the count is therefore 1 for Ann and 0 for the refused rows.
    const auto found = store().getRelationsOf(db::HandleType::DepartmentResponsibleUserRelation_ResponsibleUsersHandle,
                                              {support}, R::Current, E::Current);
    QCOMPARE(found.value(support).size(), responsible);
}

// Rows change Ann's ended Sales assignment: "dates" (new bounds, the copy's
// recorded times tampered with), "department" (moved to Support), "unknown"
// (an old record that was never stored).
void tst_BackendUsersDepartments::theHistoryWritesBackTheDates_data()
{
    // The row "current" edits Ann's running Support assignment; the other rows work on the ended
    // one in Sales.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("failure");
    QTest::newRow("the dates") << "dates" << QString();
    QTest::newRow("the dates of the current one") << "current" << QString();
    QTest::newRow("another department")
        << "department"
        << QStringLiteral("%1: Only the dates of recorded department assignments can be saved here.")
               .arg(APIException::InvalidData.first);
    QTest::newRow("an assignment never stored") << "unknown"
                                                << QStringLiteral("%1: The department assignment no longer exists.")
                                                       .arg(APIException::ResourceNotAvailable.first);
}

void tst_BackendUsersDepartments::theHistoryWritesBackTheDates()
{
    QFETCH(QString, change);
    QFETCH(QString, failure);
    // Snapshot for the comparisons at the end. The records in it must stay unchanged, which is why
    // the edits below are made on clones.
    const auto before = assignmentsOfAnn();
    const int department = change == QLatin1String("current") ? support : sales;
    const auto old = before.value(department);
    auto edited = std::static_pointer_cast<Membership>(old->clone());
    edited->setValidFrom({2023, 6, 1});
    edited->setValidTo({2024, 11, 30});
    // Blanks the recorded times in the copy sent in. The save must not take them over, and the
    // checks after it compare the stored times with the old ones.
    edited->setHistoricValidFrom(QDateTime());
    edited->setHistoricValidTo(QDateTime());
    // In the "department" row the new record points to Support while its old relation still names
    // Sales, so the save would change more than dates.
    RelationWithKeys record(edited, ann, change == QLatin1String("department") ? support : department);
    auto oldRelation = std::static_pointer_cast<Membership>(old->clone());
    // The stored assignment starts on 2024-01-01, so an old relation starting in 2000 matches no
    // record.
    if (change == QLatin1String("unknown"))
        oldRelation->setValidFrom({2000, 1, 1});
    // The old relation carries the dates as they were before the edit and tells the backend which
    // stored assignment is meant.
    record.setOldRelation(RelationWithKeys(oldRelation, ann, department));
    auto changes = std::make_shared<DataSet>();
    changes->addRelations({record}, DataSet::updatedTag + Membership::typeName);

    QCOMPARE(BackendFixture::codedRefusal([&] {
                 BackendFixture::run(service().saveDataForDepartmentHistoryDialog(changes, fixture->operatorContext()));
             }),
             failure);
    const auto after = assignmentsOfAnn();
    // Still one entry each for Sales and Support: the edit neither removed an assignment nor added
    // one in another department.
    QCOMPARE(after.size(), 2);
    const auto stored = after.value(department);
    QCOMPARE(stored->getHistoricValidFrom(), old->getHistoricValidFrom());
    QCOMPARE(stored->getHistoricValidTo(), old->getHistoricValidTo());
    // After a success the new bounds are stored, 2023-06-01 to 2024-11-30. After a refusal the old
    // ones must remain; for Sales these are 2024-01-01 to 2024-12-31.
    QCOMPARE(stored->getValidFrom(), failure.isEmpty() ? QDate(2023, 6, 1) : old->getValidFrom());
    QCOMPARE(stored->getValidTo(), failure.isEmpty() ? QDate(2024, 11, 30) : old->getValidTo());
    // Ann's other assignment must keep its start date: Support when Sales was edited, and Sales in
    // the "current" row.
    QCOMPARE(after.value(department == sales ? support : sales)->getValidFrom(),
             before.value(department == sales ? support : sales)->getValidFrom());
}

// Needs no display either; the moc include below supplies the meta-object code for the class
// defined in this source file.
QTEST_GUILESS_MAIN(tst_BackendUsersDepartments)
#include "tst_BackendUsersDepartments.moc"
