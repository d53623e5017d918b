// What the facades serve of stored events and users, by the calling
// operator's special privileges: card numbers need ViewCardNumbers and PINs
// ViewUserPin, in every kind of record a result holds; camera stream
// addresses, which may carry the camera's credentials, a camera right;
// password hashes, of users and of operators, never.
#include "BackendFixture.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/PasswordHasher.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessPrivilegeGrantorRelation.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using Ordering = db::EventQuery::getProjectionForEventListOrdering;

namespace {

const QString Password = QStringLiteral("Sanitised-Secret-7");
const QString CardNumber = QStringLiteral("4711");
const QString Pin = QStringLiteral("2468");
const QString Stream = QStringLiteral("rtsp://viewer:cam-secret@10.0.0.9/live");

backend::StoreEntityService& store()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
}

QString key(const common::SpecialPrivilege& privilege)
{
    return common::Privilege::to(privilege).getKey();
}

template <typename T>
std::shared_ptr<T> stored(const std::function<void(T&)>& fill)
{
    auto entity = std::static_pointer_cast<T>(store().create(T::type));
    fill(*entity);
    store().persist(T::type, entity);
    return entity;
}

common::CallerContext logIn(const QString& name)
{
    return contextOf(
        resultOf(facade<common::IAuthenticationService>()->login(name, Password, std::nullopt, std::nullopt)));
}

template <typename T>
QMap<int, std::shared_ptr<T>> byId(const std::shared_ptr<common::DataSet>& set)
{
    QMap<int, std::shared_ptr<T>> entities;
    for (const auto& entity : set->getEntitiesOfType<T>())
        entities.insert(entity->getId(), entity);
    return entities;
}

} // namespace

class tst_FacadeSanitizedResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void servedByPrivilege_data();
    void servedByPrivilege();

private:
    QTemporaryDir home;
    StoreTestDatabase database;
    bool started = false;
    int withCard = 0;
    int withoutCard = 0;
    int ann = 0;
    int lobby = 0;
    int camera = 0;
    QDateTime now = QDateTime::currentDateTime();
};

void tst_FacadeSanitizedResults::initTestCase()
{
    QVERIFY(home.isValid());
    ProgramHarness::prepare(home);
    STORE_TEST_DATABASE(database);
    ProgramHarness::startBackend();
    started = true;
    openSite(database);
    logIn(QStringLiteral("installer")); // the first log-in makes the operator, with every privilege
    // Each may open the pages whose calls are checked here; only the special
    // privileges differ.
    const QMap<QString, int> pages{{QStringLiteral("IMonitoringPageVexa"), 1},
                                   {QStringLiteral("IEventListPage"), 1},
                                   {QStringLiteral("IVehicleActivityPage"), 1},
                                   {QStringLiteral("IAccessPrivilegesPage"), 1}};
    const auto with = [&pages](const common::SpecialPrivilege& privilege) {
        QMap<QString, int> levels = pages;
        levels.insert(key(privilege), 1);
        return levels;
    };
    BackendFixture::addOperator(store(), QStringLiteral("plain"), Password, pages);
    BackendFixture::addOperator(store(), QStringLiteral("cards"), Password,
                                with(common::SpecialPrivilege::ViewCardNumbers));
    BackendFixture::addOperator(store(), QStringLiteral("pins"), Password, with(common::SpecialPrivilege::ViewUserPin));
    QMap<QString, int> cameraPage = pages;
    cameraPage.insert(QStringLiteral("ICamerasPage"), 1);
    BackendFixture::addOperator(store(), QStringLiteral("camera page"), Password, cameraPage);
    QMap<QString, int> anyCamera = pages;
    anyCamera.insert(key(common::SpecialPrivilege::ViewAnyCameras), 1);
    BackendFixture::addOperator(store(), QStringLiteral("any camera 1"), Password, anyCamera);
    anyCamera.insert(key(common::SpecialPrivilege::ViewAnyCameras), 2);
    BackendFixture::addOperator(store(), QStringLiteral("any camera 2"), Password, anyCamera);
    const auto gate = stored<db::Door>([](db::Door& d) { d.setName(QStringLiteral("Gate")); });
    const auto lens = stored<db::Camera>([](db::Camera& c) {
        c.setName(QStringLiteral("Gate camera"));
        c.setRtspUrl(Stream);
    });
    camera = lens->getId();
    auto side =
        std::static_pointer_cast<db::DoorCameraRelation>(db::createRelation(db::RelationType::DoorCameraRelation));
    side->setDirection(db::DoorCameraRelationDirection::Outside);
    store().linkRelation(db::HandleType::DoorCameraRelation_CamerasHandle, gate, lens, side);

    ann = stored<db::User>([](db::User& u) {
              u.setDisplayName(QStringLiteral("Ann"));
              u.setPin(Pin);
              u.setPasswordHash(backend::PasswordHasher::hash(Password));
          })->getId();
    // Ann may enter the lobby, by the installer's grant.
    const auto zone = stored<db::AccessZone>([](db::AccessZone& z) { z.setName(QStringLiteral("Lobby")); });
    lobby = zone->getId();
    const auto hours = stored<db::TimeProfile>([](db::TimeProfile& p) {
        p.setName(QStringLiteral("Office hours"));
        p.setNumber(5);
    });
    const auto privilege = stored<db::AccessPrivilege>([](db::AccessPrivilege&) {});
    const int installer = store()
                              .getOne(db::EntityType::Administrator,
                                      common::Predicate(common::Predicate::Equal, db::Administrator::Username,
                                                        QStringLiteral("installer")),
                                      common::EntityQueryMethod::Current)
                              ->getId();
    auto links = std::make_shared<common::DataSet>();
    links->addRelations(
        {common::RelationWithKeys(std::make_shared<db::UserPrivilegesRelation>(), ann, privilege->getId()),
         common::RelationWithKeys(std::make_shared<db::ZonePrivilegesRelation>(), lobby, privilege->getId()),
         common::RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), hours->getId(),
                                  privilege->getId()),
         common::RelationWithKeys(std::make_shared<db::AccessPrivilegeGrantorRelation>(), privilege->getId(),
                                  installer)},
        common::DataSet::createdTag);
    store().persistDataSet(links);
    const auto alert = [this](const std::optional<QString>& card) {
        return stored<db::Event>([&](db::Event& e) {
                   e.setCode(db::EventCode::SystemEvent1);
                   e.setDeviceType(db::EventDeviceType::Controller);
                   e.setIsAlert(true);
                   e.setTime(now.addSecs(-60));
                   e.setReceivedTime(now.addSecs(-59));
                   e.setUserId(ann);
                   e.setCardNumber(card);
               })
            ->getId();
    };
    withCard = alert(CardNumber);
    withoutCard = alert(std::nullopt);
}

void tst_FacadeSanitizedResults::cleanupTestCase()
{
    if (started)
        QVERIFY(local::LocalBackendStartup::stop());
}

void tst_FacadeSanitizedResults::servedByPrivilege_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cardShown");
    QTest::addColumn<bool>("pinShown");
    QTest::addColumn<bool>("streamShown");
    QTest::newRow("no special privilege") << "plain" << false << false << false;
    QTest::newRow("ViewCardNumbers") << "cards" << true << false << false;
    QTest::newRow("ViewUserPin") << "pins" << false << true << false;
    QTest::newRow("cameras page") << "camera page" << false << false << true;
    QTest::newRow("ViewAnyCameras 1") << "any camera 1" << false << false << false;
    QTest::newRow("ViewAnyCameras 2") << "any camera 2" << false << false << true;
    QTest::newRow("every privilege") << "installer" << true << true << true;
}

void tst_FacadeSanitizedResults::servedByPrivilege()
{
    QFETCH(QString, name);
    QFETCH(bool, cardShown);
    QFETCH(bool, pinShown);
    QFETCH(bool, streamShown);
    const common::CallerContext session = logIn(name);
    const auto monitor = facade<common::IMonitorAPIService>();
    const auto card = cardShown ? std::make_optional(CardNumber) : std::nullopt;

    const auto alerts = resultOf(monitor->getDataForAlertsManager(session, std::nullopt, {withCard, withoutCard}, true,
                                                                  now.addDays(-7), QDateTime()));
    QCOMPARE(alerts.events_.size(), 2);
    QCOMPARE(alerts.events_.at(0).eventId, withCard);
    QCOMPARE(alerts.events_.at(0).cardNumber, card);
    QCOMPARE(alerts.events_.at(1).cardNumber, std::optional<QString>());
    // The stored events and their user come along as entities.
    const auto events = byId<db::Event>(alerts.dataSet_);
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.value(withCard)->getCardNumber().value_or(QString()), card.value_or(QString()));
    QCOMPARE(events.value(withoutCard)->getCardNumber(), std::optional<QString>());
    const auto users = byId<db::User>(alerts.dataSet_);
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.value(ann)->getPin(), pinShown ? Pin : QString());

    const auto page = resultOf(monitor->getDataForEventListPage(
        now.addDays(-1), now.addDays(1), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, session, true, true, true,
        std::nullopt, {Ordering::event_number_Ascending}, false));
    QCOMPARE(page.rows_.size(), 2);
    QCOMPARE(page.rows_.at(0).eventId, withCard);
    QCOMPARE(page.rows_.at(0).cardNumber, card);
    QCOMPARE(page.rows_.at(1).cardNumber, std::optional<QString>());
    // The vehicle activity page's rows carry card numbers of their own.
    const auto trucks = resultOf(monitor->getDataForTruckActivityPage(
        now.addDays(-1), now.addDays(1), {}, {}, {}, {}, {}, {}, {}, {}, {}, false, false, false, true, true, false,
        QPair<int, int>(10, 0), {db::EventQuery::getProjectionForTruckEventsOrdering::event_number_Ascending}, true));
    QCOMPARE(trucks.rows_.size(), 2);
    QCOMPARE(trucks.rows_.at(0).eventId, withCard);
    QCOMPARE(trucks.rows_.at(0).cardNumber, card);

    // The access privileges page and its dialog serve the users and the grantors.
    const auto privileges = facade<common::IAccessControlAPIService>();
    const QList<std::shared_ptr<common::DataSet>> privilegeData{
        resultOf(privileges->getDataForAccessPrivilegeSubjectsTab()),
        resultOf(privileges->getDataForAccessPrivilegeDialog(std::nullopt, lobby, std::nullopt, std::nullopt,
                                                             std::nullopt, std::nullopt))
            .dataSet_};
    for (const auto& data : privilegeData) {
        const auto user = byId<db::User>(data).value(ann);
        QVERIFY(user);
        QCOMPARE(user->getPin(), pinShown ? Pin : QString());
        QCOMPARE(user->getPasswordHash(), QString());
        const auto grantors = byId<db::Administrator>(data);
        QCOMPARE(grantors.size(), 1);
        QCOMPARE(grantors.first()->getUsername(), QStringLiteral("installer"));
        QCOMPARE(grantors.first()->getPasswordHash(), QString());
    }

    const auto doors = resultOf(monitor->getDataForPinnedDoors(std::nullopt));
    const auto cameras = byId<db::Camera>(doors);
    QVERIFY(cameras.contains(camera));
    QCOMPARE(cameras.value(camera)->getRtspUrl(), streamShown ? Stream : QString());
    QCOMPARE(cameras.value(camera)->getName(), QStringLiteral("Gate camera"));
}

QTEST_GUILESS_MAIN(tst_FacadeSanitizedResults)
#include "tst_FacadeSanitizedResults.moc"
