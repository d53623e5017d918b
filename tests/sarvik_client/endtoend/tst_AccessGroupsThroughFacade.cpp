// The access group dialog's load and save as the program wires them: the
// facade's rule, the sanitised users, and the caller's own data set and
// upload callback answered on the caller's thread while the save runs on a
// worker.
#include "BackendFixture.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/User.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using common::DataSet;
using common::RelationWithKeys;

namespace {

const QString Password = QStringLiteral("Groups-Secret-4");
const QString Pin = QStringLiteral("2468");

// Fetches the store of the running backend, so set-up and checks reach the data without going
// through a facade and its access rules. The pointer is dereferenced at once, so the backend must
// have been started.
backend::StoreEntityService& store()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
}

common::CallerContext logIn(const QString& name)
{
    return contextOf(
        resultOf(facade<common::IAuthenticationService>()->login(name, Password, std::nullopt, std::nullopt)));
}

// The user's current group, 0 for none.
int groupOf(int user)
{
    const auto groups = store()
                            .getRelationsOf(db::HandleType::AccessGroupUserRelation_AccessGroupHandle, {user},
                                            common::RelationQueryMethod::Current, common::EntityQueryMethod::Current)
                            .value(user);
    // More than one current relation gives 0 too, so a move that left the old membership in place
    // would fail the callers' comparisons.
    return groups.size() == 1 ? groups.first().first->getId() : 0;
}

// The relation exists in memory only. It takes effect through the data set it is added to, whose
// tag says whether it is created, updated or deleted.
RelationWithKeys membership(int userId, int groupId)
{
    return RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), userId, groupId);
}

} // namespace

// Qt Test runs the slots in the order of declaration, and both tests share one backend and one
// database. The refused save has to leave Ann in the group "Day", because the second test names
// that membership as the one it replaces.
class tst_AccessGroupsThroughFacade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aReaderIsRefusedTheSave();
    void theDialogsSaveReachesItsCaller();

private:
    QTemporaryDir home;
    StoreTestDatabase database;
    // Set once startBackend() has returned, so that clean-up does not try to stop a backend when
    // initTestCase() ended before that.
    bool started = false;
    int ann = 0;
    int day = 0;
};

void tst_AccessGroupsThroughFacade::initTestCase()
{
    QVERIFY(home.isValid());
    // Has to come before startBackend(), so that the backend finds the temporary directories, the
    // disabled keyring and the low iteration count already set.
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database);
    startBackend();
    started = true;
    openSite(database);
    logIn(QStringLiteral("installer")); // the first log-in makes the operator, with every privilege
    const QString page = QStringLiteral("IAccessGroupsPage");
    // The two operators differ in the level they get for the same page: with 1 the save is refused
    // below, with 2 it goes through.
    BackendFixture::addOperator(store(), QStringLiteral("reader"), Password, {{page, 1}});
    BackendFixture::addOperator(store(), QStringLiteral("editor"), Password, {{page, 2}});

    auto set = std::make_shared<DataSet>();
    auto group = std::static_pointer_cast<db::AccessGroup>(store().create(db::EntityType::AccessGroup));
    group->setName(QStringLiteral("Day"));
    auto user = std::static_pointer_cast<db::User>(store().create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Ann"));
    user->setPin(Pin);
    set->addEntities({group}, DataSet::createdTag + db::AccessGroup::typeName);
    set->addEntities({user}, DataSet::createdTag + db::User::typeName);
    set->addRelations({membership(user->getId(), group->getId())}, DataSet::createdTag);
    store().persistDataSet(set);
    ann = user->getId();
    day = group->getId();
}

void tst_AccessGroupsThroughFacade::cleanupTestCase()
{
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
}

void tst_AccessGroupsThroughFacade::aReaderIsRefusedTheSave()
{
    const auto session = logIn(QStringLiteral("reader"));
    const auto service = facade<common::IAccessControlAPIService>();
    const auto data = resultOf(service->getDataForAccessGroupsPage(session, {}));
    // Reading works for this operator, so the refusal that follows is about the save and not about
    // the session.
    QCOMPARE(data->getEntitiesOfType<db::AccessGroup>().size(), 1);
    auto changes = std::make_shared<DataSet>();
    changes->addRelations({membership(ann, day)}, DataSet::deletedTag + db::AccessGroupUserRelation::typeName);
    QCOMPARE(failureOf(service->saveDataForAccessGroupsPage(changes, session, false, nullptr)),
             QStringLiteral("-1: Access denied"));
    // The error text alone would not show that nothing was written, so the store itself is asked.
    QCOMPARE(groupOf(ann), day);
}

// As the dialog saves a new group with a member moved into it and
// "Upload immediately" checked.
void tst_AccessGroupsThroughFacade::theDialogsSaveReachesItsCaller()
{
    const auto session = logIn(QStringLiteral("editor"));
    const auto service = facade<common::IAccessControlAPIService>();
    const auto data = resultOf(service->getDataForAccessGroupsPage(session, {}));
    const auto users = data->getEntitiesOfType<db::User>();
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.at(0)->getPin(), QString()); // no ViewUserPin

    auto changes = std::make_shared<DataSet>();
    auto crew = std::make_shared<db::AccessGroup>();
    // A negative id stands in until the group is stored. The relation below is keyed with the same
    // -1, and the persisted handler's map leads from it to the real id: if the store assigned 7,
    // the map would hold -1 -> 7.
    crew->setId(-1);
    crew->setName(QStringLiteral("Crew"));
    changes->addEntities({crew}, DataSet::createdTag + db::AccessGroup::typeName);
    auto moved = membership(ann, crew->getId());
    // Names the membership being replaced, so the update reads as Ann going from "Day" to the
    // group with id -1.
    moved.setOldRelation(membership(ann, day));
    changes->addRelations({moved}, DataSet::updatedTag + db::AccessGroupUserRelation::typeName);
    QMap<int, int> storedIds;
    changes->addPersistedHandler([&](DataSet&, const QMap<db::EntityType, QMap<int, int>>& ids) {
        // A failed QVERIFY returns from the lambda only, so storedIds would stay empty and the
        // wait for it below would fail as well.
        QVERIFY(QThread::currentThread() == qApp->thread());
        storedIds = ids.value(db::EntityType::AccessGroup);
    });
    common::CallbackHolder holder;
    QList<common::UploadRequestResult> answers;
    const auto callback = common::Callback<common::UploadRequestResult>::create(
        &holder,
        [&](common::UploadRequestResult result) {
            QVERIFY(QThread::currentThread() == qApp->thread());
            answers << result;
        },
        qApp);

    const auto task = service->saveDataForAccessGroupsPage(changes, session, true, callback);
    task->runUnmanaged();
    // The QTRY macros process events while they wait. A plain blocking wait would keep the handler
    // and the callback from being run on this thread.
    QTRY_VERIFY(task->isEnded());
    QVERIFY(task->isFinished());
    // No controller is stored: nothing to upload, and the upload is done.
    QTRY_COMPARE(answers, QList<common::UploadRequestResult>{common::UploadRequestResult::Finished});
    QTRY_COMPARE(storedIds.size(), 1);
    // value() gives 0 for a missing key, so the next check also catches a map that has an entry
    // for some other id.
    const int crewId = storedIds.value(-1);
    QVERIFY(crewId > 0);
    QCOMPARE(groupOf(ann), crewId);
}

QTEST_MAIN(tst_AccessGroupsThroughFacade)
#include "tst_AccessGroupsThroughFacade.moc"
