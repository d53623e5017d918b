// The bulk read's relation records: with both ends read, the records between
// what was read; otherwise those of the first ends' owners. Either way an
// ended record, or one to an ended entity, only when ended ones are asked for.
// A type named with fields has those read alone.
#include "BackendFixture.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/User.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace sarvik;
using backend::BulkDataReader;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

// Every test starts from one group and three users who were all its members. Ann is untouched,
// Bob's user row is ended while his membership row stays open, and Cid's membership is ended while
// he stays current. A link can thus drop out of a read for either reason, and the tests tell the
// two apart by name.
class tst_BackendBulkRead : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordsOfWhatWasRead_data();
    void recordsOfWhatWasRead();
    void onlyTheNamedFieldsAreRead_data();
    void onlyTheNamedFieldsAreRead();
    void aFieldOfAnotherTypeIsRefused();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    // Ends a stored row now, as a removal does.
    void end(const QString& table, int id) const;

    std::unique_ptr<BackendFixture> fixture;
    // Stored ids by display name; the tests look up in both directions.
    QHash<QString, int> users;
    // Stored id of the one group.
    int day = 0;
};

void tst_BackendBulkRead::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto set = std::make_shared<DataSet>();
    auto group = std::static_pointer_cast<db::AccessGroup>(store().create(EntityType::AccessGroup));
    group->setName(QStringLiteral("Day"));
    set->addEntities({group}, DataSet::createdTag + db::AccessGroup::typeName);
    QHash<QString, std::shared_ptr<db::User>> made;
    for (const QString& name : QStringList{"Ann", "Bob", "Cid"}) {
        auto user = std::static_pointer_cast<db::User>(store().create(EntityType::User));
        user->setDisplayName(name);
        user->setFirstName(name + QStringLiteral(" First"));
        // Only Cid is a guest. As he stays current, a guest flag that was not read would show as a
        // wrong value and not pass as the default.
        user->setIsGuest(name == QLatin1String("Cid"));
        set->addEntities({user}, DataSet::createdTag + db::User::typeName);
        // User first, group second, which is why the row is later found by first_id. The ids are
        // those from create(); entities and links go into one set, so that the save can match
        // them.
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), user->getId(), group->getId())},
            DataSet::createdTag);
        made.insert(name, user);
    }
    store().persistDataSet(set);
    // Ids are read after the save, when the entities carry their stored ones.
    day = group->getId();
    for (auto it = made.begin(); it != made.end(); ++it)
        users.insert(it.key(), it.value()->getId());
    // Bob has left; Cid's membership has ended.
    end(QStringLiteral("e_user"), users["Bob"]);
    QSqlQuery link(store().connections().database());
    // Cid has a single membership, so the first row found is the one to end.
    QVERIFY(link.prepare(QStringLiteral("SELECT id FROM r_access_group_user_relation WHERE first_id = ?")));
    link.addBindValue(users["Cid"]);
    QVERIFY(link.exec() && link.next());
    end(QStringLiteral("r_access_group_user_relation"), link.value(0).toInt());
}

void tst_BackendBulkRead::cleanup()
{
    fixture.reset();
}

// QVERIFY returns from this function only, not from its caller; the failure is still recorded for
// the test.
void tst_BackendBulkRead::end(const QString& table, int id) const
{
    QSqlQuery query(store().connections().database());
    // A table name cannot be bound as a value, so it is put into the text; the time and the id are
    // bound.
    QVERIFY(query.prepare(QStringLiteral("UPDATE %1 SET historic_valid_to = ? WHERE id = ?").arg(table)));
    // One second before the fixture's now, so that the end already lies in the past when the test
    // reads.
    query.addBindValue(fixture->now().toMSecsSinceEpoch() - 1000);
    query.addBindValue(id);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

// The members are listed in alphabetical order because the test sorts what it saw. Reading the
// groups too must not change the outcome here, as the only group is current.
void tst_BackendBulkRead::recordsOfWhatWasRead_data()
{
    QTest::addColumn<bool>("groupsRead");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QStringList>("members");

    QTest::newRow("both ends read, current") << true << false << QStringList{"Ann"};
    QTest::newRow("both ends read, ended too") << true << true << QStringList{"Ann", "Bob", "Cid"};
    QTest::newRow("the users' only, current") << false << false << QStringList{"Ann"};
    QTest::newRow("the users' only, ended too") << false << true << QStringList{"Ann", "Bob", "Cid"};
}

void tst_BackendBulkRead::recordsOfWhatWasRead()
{
    QFETCH(bool, groupsRead);
    QFETCH(bool, ended);
    QFETCH(QStringList, members);

    // Starts with the users alone, so that by default only the first end of the relation is read.
    BulkDataReader::Selection selection{{EntityType::User},
                                        {RelationType::AccessGroupUserRelation},
                                        ended ? EntityQueryMethod::All : EntityQueryMethod::Current};
    if (groupsRead)
        selection.entities << EntityType::AccessGroup;
    const auto data = BulkDataReader::read(store(), selection);

    QStringList seen;
    for (const auto& link : data->getRelations().value(RelationType::AccessGroupUserRelation)) {
        // The second end is the group's id even when the groups themselves were not read.
        QCOMPARE(link.secondId, day);
        QVERIFY(link.relation);
        // Turns the id back into a name. An id outside the seed gives an empty name, which no
        // expected list holds.
        seen << users.key(link.firstId);
    }
    seen.sort();
    QCOMPARE(seen, members);
    // Without ended ones there are two users, Ann and Cid: his ended membership does not make him
    // an ended user. With them Bob is the third.
    QCOMPARE(data->getEntities().value(EntityType::User).size(), ended ? 3 : 2);
}

void tst_BackendBulkRead::onlyTheNamedFieldsAreRead_data()
{
    QTest::addColumn<bool>("narrowed");
    // Says whether the first name is expected in the result, so it is true for whole records as
    // well.
    QTest::addColumn<bool>("firstNames"); // named, or read whole

    QTest::newRow("whole records") << false << true;
    QTest::newRow("the name and the guest flag") << true << false;
    QTest::newRow("the first name too") << true << true;
}

void tst_BackendBulkRead::onlyTheNamedFieldsAreRead()
{
    QFETCH(bool, narrowed);
    QFETCH(bool, firstNames);

    BulkDataReader::Selection selection{{EntityType::User}, {}, EntityQueryMethod::Current};
    // Without an entry in fieldsOnly the type is read whole; the first data row covers that case.
    if (narrowed) {
        QList<common::Field> fields{db::User::DisplayName, db::User::IsGuest};
        if (firstNames)
            fields << db::User::FirstName;
        selection.fieldsOnly.insert(EntityType::User, fields);
    }
    const auto data = BulkDataReader::read(store(), selection);

    QStringList seen;
    for (const auto& user : data->getEntitiesOfType<db::User>()) {
        QVERIFY(!user->isServiceSet());
        // The id is never among the named fields, yet it has to be filled. An unknown name would
        // look up 0 and fail.
        QCOMPARE(user->getId(), users.value(user->getDisplayName()));
        QCOMPARE(user->getIsGuest(), user->getDisplayName() == QLatin1String("Cid"));
        // A field left out stays empty: with the name and flag only, Ann's first name is an empty
        // string, otherwise it is "Ann First".
        QCOMPARE(user->getFirstName(), firstNames ? user->getDisplayName() + QStringLiteral(" First") : QString());
        seen << user->getDisplayName();
    }
    seen.sort();
    QCOMPARE(seen, (QStringList{"Ann", "Cid"}));
}

void tst_BackendBulkRead::aFieldOfAnotherTypeIsRefused()
{
    BulkDataReader::Selection selection{{EntityType::User}, {}, EntityQueryMethod::Current};
    // The field belongs to the access group but is filed under the user. The read has to throw and
    // not pass over the field.
    selection.fieldsOnly.insert(EntityType::User, {db::AccessGroup::Name});
    QVERIFY_EXCEPTION_THROWN(BulkDataReader::read(store(), selection), common::APIException);
}

QTEST_MAIN(tst_BackendBulkRead)
#include "tst_BackendBulkRead.moc"
