// The publish card dialog's load over the in-process backend: what it fills
// into the dialog (the person, the guest type he was loaded with, the
// escorts), the guest types the dialog's filter keeps, and the copy of the
// catalogues kept under later loads, for a visitor and for a temporary card.
#include "ProgramHarness.h"
#include "ScreenFixture.h"

#include "dialogs/PublishCardLoading.h"
#include "entitymanager/EntityManager.h"
#include "session/SessionServiceBundle.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using client::PublishCardLoading;
using Context = PublishCardLoading::PublishContext;

namespace {

// Sorted, so that the comparison does not depend on the order in which a manager lists its types.
QStringList names(const QList<std::shared_ptr<db::GuestType>>& types)
{
    QStringList out;
    for (const auto& type : types)
        out << type->getName();
    out.sort();
    return out;
}

} // namespace

class PublishCardLoadingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fillsInWhatTheDialogShows_data();
    void fillsInWhatTheDialogShows();

private:
    std::shared_ptr<db::User> storeUser(const QString& name, bool guest);

    // The clerk publishes cards and reads the users, whom the escorts are.
    fixtures::ScreenFixture screens{{{common::Privilege::fromKey(QStringLiteral("IPublishCardsPage")).getKey(),
                                      int(db::AdminPrivilegeAccessLevel::FullAccess)},
                                     {common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey(),
                                      int(db::AdminPrivilegeAccessLevel::ReadAccess)}}};
    // Stored id by first name, filled by storeUser(). The rows name a person and the test looks
    // the id up here; a name that was not stored would give 0.
    QMap<QString, int> idOf;
};

// Fills the store once for all rows: two guest types, two users who may escort, and the guest Vic
// with the type Day.
void PublishCardLoadingTest::initTestCase()
{
    screens.start();
    // Without a started backend there is no store to fill, so the rest is skipped.
    if (!screens.isStarted())
        return;
    // The load later runs as this clerk, with the two privileges given to the fixture.
    screens.actAs(screens.clerk);
    backend::StoreEntityService& store = screens.store();
    std::shared_ptr<db::GuestType> day;
    for (const QString& name : {QStringLiteral("Day"), QStringLiteral("Night")}) {
        auto type = std::static_pointer_cast<db::GuestType>(store.create(db::EntityType::GuestType));
        type->setName(name);
        store.persist(db::EntityType::GuestType, type);
        // Keeps the first type made, Day, for the link to Vic below.
        if (!day)
            day = type;
    }
    storeUser(QStringLiteral("Ann"), false);
    storeUser(QStringLiteral("Bob"), false);
    const auto vic = storeUser(QStringLiteral("Vic"), true);
    // The link is made by ids, guest type first and user second, so both have to be persisted
    // before it. The created tag files it as a new relation.
    auto link = std::make_shared<common::DataSet>();
    link->addRelations(
        {common::RelationWithKeys(std::make_shared<db::GuestTypeUsersRelation>(), day->getId(), vic->getId())},
        common::DataSet::createdTag);
    store.persistDataSet(link);
}

void PublishCardLoadingTest::cleanupTestCase()
{
    screens.stop();
}

// Stores an active user and returns him. The id is read after persist(), so idOf holds the one the
// store knows him by.
std::shared_ptr<db::User> PublishCardLoadingTest::storeUser(const QString& name, bool guest)
{
    auto user = std::static_pointer_cast<db::User>(screens.store().create(db::EntityType::User));
    user->setFirstName(name);
    user->setDisplayName(name);
    user->setIsGuest(guest);
    user->setIsActive(true);
    screens.store().persist(db::EntityType::User, user);
    idOf.insert(name, user->getId());
    return user;
}

void PublishCardLoadingTest::fillsInWhatTheDialogShows_data()
{
    // The enum travels as an int and is turned back by Context(context) in the test.
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("guestType");
    QTest::addColumn<QStringList>("escorts");
    QTest::addColumn<QStringList>("guestTypes");
    // Night is stored too, but the filter drops it. Vic is a guest and therefore not among the
    // escorts.
    QTest::newRow("a visitor: his type, the escorts, the kept guest types")
        << int(Context::ChooseVisitor) << "Vic"
        << "Day" << QStringList{"Ann", "Bob"} << QStringList{"Day"};
    // No guest type and no escorts are expected although the store has both, because this context
    // loads neither.
    QTest::newRow("a temporary card: the person alone") << int(Context::TemporaryCard) << "Ann"
                                                        << "" << QStringList() << QStringList();
}

void PublishCardLoadingTest::fillsInWhatTheDialogShows()
{
    QFETCH(int, context);
    QFETCH(QString, person);
    QFETCH(QString, guestType);
    QFETCH(QStringList, escorts);
    QFETCH(QStringList, guestTypes);
    // A plain QObject is enough in the dialog's place, as the load shows no window.
    QObject dialog;
    // As the dialog's working store: it owns what it holds.
    const auto entities = std::make_shared<EntityManager>();
    entities->setAsOwnerOfEntities(true);
    // A second manager for the copy kept under later loads. It has to end up with the same person
    // and the same filtered guest types as the working one.
    const auto loadedData = std::make_shared<EntityManager>();
    // The dialog's filter, set before its load.
    const PublishCardLoading::GuestTypeFilter filter = [](const std::shared_ptr<db::GuestType>& type) {
        return type->getName() != QLatin1String("Night");
    };
    const PublishCardLoading loading({&dialog, screens.tasks(), ProgramHarness::facade<common::IMonitorAPIService>(),
                                      ProgramHarness::facade<common::IUsersAPIService>(),
                                      screens.bundle()->authContext(), entities, loadedData, filter});
    // The load writes its results into these three, so they are declared before it and have to
    // outlive it.
    std::shared_ptr<db::User> user;
    std::shared_ptr<db::GuestType> loadedGuestType;
    QList<QPair<QStringList, int>> escortRows;

    const auto task = loading.load(Context(context), idOf.value(person), {user, loadedGuestType, escortRows});
    // Checked first, so a failed load shows its message instead of a timeout on the user below.
    QCOMPARE(ProgramHarness::failureOf(task), QString());

    // Keeps the event loop running until the user has been filled in. The guest type and the
    // escorts are then compared without waiting, so they may not arrive later than he does.
    QTRY_VERIFY(user);
    QCOMPARE(user->getId(), idOf.value(person));
    // A missing guest type reads as an empty name, which is what the temporary card's row expects.
    QCOMPARE(loadedGuestType ? loadedGuestType->getName() : QString(), guestType);
    QStringList escortNames;
    // The name is the first text of a row. The list is not sorted here, so the order Ann, Bob is
    // tested too.
    for (const auto& row : qAsConst(escortRows))
        escortNames << row.first.value(0);
    QCOMPARE(escortNames, escorts);
    QCOMPARE(names(entities->getAll<db::GuestType>()), guestTypes);
    QVERIFY(loadedData->getById<db::User>(user->getId()));
    QCOMPARE(names(loadedData->getAll<db::GuestType>()), guestTypes);
}

QTEST_MAIN(PublishCardLoadingTest)
#include "tst_PublishCardLoading.moc"
