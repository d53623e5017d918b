// What the facades serve of stored events and users, by the calling
// operator's special privileges: card numbers need ViewCardNumbers and PINs
// ViewUserPin, in every kind of record a result holds; camera stream
// addresses, which may carry the camera's credentials, a camera right;
// password hashes, of users and of operators, never. What a listener may
// ask follows: its predicate names only what its caller is served, a
// session holds a bounded number of listeners, and the content listeners
// serve settings masked as getValues serves them.
#include "BackendFixture.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/details/ISettingsServiceMeta.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessPrivilegeGrantorRelation.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <mutex>
#include <tuple>
#include <variant>

using namespace sarvik;
using namespace ProgramHarness;
using Ordering = db::EventQuery::getProjectionForEventListOrdering;
using common::Predicate;
using Key = db::SettingsDataKey;
using Changes = QPair<common::EntityChange, QList<std::shared_ptr<db::Entity>>>;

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

common::CallerContext startSession(const QString& name)
{
    return contextOf(
        resultOf(facade<common::IAuthenticationService>()->login(name, Password, std::nullopt, std::nullopt)));
}

const QString Refused = QStringLiteral("-1: Access denied");

// A comparison of a user's field reached from a card, through the card-user relation.
common::Field cardHoldersField(const QString& name)
{
    const auto* relation =
        db::ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(int(db::RelationType::CardUserRelation));
    for (const QString& handle : {relation->handle1TypeName(), relation->handle2TypeName()}) {
        if (relation->relatedEntityDescriptorByHandleTypeName(handle)->getTypeId() == int(db::EntityType::User))
            return common::Field::RelatedEntityField(*relation, handle, name);
    }
    throw std::logic_error("no handle reaches the user");
}

Predicate settingIs(Key key)
{
    return Predicate(Predicate::Equal, db::SettingsData::Key, int(key));
}

Predicate valueIs(const QString& value)
{
    return Predicate(Predicate::Equal, db::SettingsData::Value, value);
}

// What a content listener heard of each setting.
struct HeardSettings
{
    std::mutex mutex;
    QMap<Key, QString> values;

    void record(const Changes& changes)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& entity : changes.second) {
            if (const auto setting = std::dynamic_pointer_cast<db::SettingsData>(entity))
                values.insert(setting->getKey(), setting->getValue().value_or(QString()));
        }
    }
    std::optional<QString> of(Key key)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return values.contains(key) ? std::make_optional(values.value(key)) : std::nullopt;
    }
};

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
    void listenerPredicates_data();
    void listenerPredicates();
    void listenerBound_data();
    void listenerBound();
    void contentListenersMaskSettings_data();
    void contentListenersMaskSettings();

private:
    void setValues(const QMap<Key, QVariant>& values);
    // Each listener of its own; cleaning one up ends it.
    std::shared_ptr<common::Callback<QList<int>>> idsListener();

    common::CallbackHolder holder;
    QList<Predicate> predicates; // of the rows of listenerPredicates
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
    startSession(QStringLiteral("installer")); // the first log-in makes the operator, with every privilege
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
    BackendFixture::addOperator(store(), QStringLiteral("settings reader"), Password,
                                {{QStringLiteral("ISettingsPage"), 1}});
    // The operators page at full access, as the content listeners ask.
    const QString operatorsPage = QStringLiteral("IOperatorsPage");
    BackendFixture::addOperator(store(), QStringLiteral("operators"), Password, {{operatorsPage, 2}});
    BackendFixture::addOperator(store(), QStringLiteral("operators and users"), Password,
                                {{operatorsPage, 2}, {QStringLiteral("IUsersAndDepartmentsPage"), 1}});
    BackendFixture::addOperator(store(), QStringLiteral("operators and settings 1"), Password,
                                {{operatorsPage, 2}, {QStringLiteral("ISettingsPage"), 1}});
    BackendFixture::addOperator(store(), QStringLiteral("operators and settings 2"), Password,
                                {{operatorsPage, 2}, {QStringLiteral("ISettingsPage"), 2}});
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
    const common::CallerContext session = startSession(name);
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

void tst_FacadeSanitizedResults::setValues(const QMap<Key, QVariant>& values)
{
    const auto session = startSession(QStringLiteral("installer"));
    QCOMPARE(failureOf(facade<common::ISettingsService>()->setValues(values, session, false)), QString());
}

std::shared_ptr<common::Callback<QList<int>>> tst_FacadeSanitizedResults::idsListener()
{
    return common::Callback<QList<int>>::create(&holder, [](QList<int>) {});
}

// Whether a listener fires tells what the fields of its predicate hold: it
// may name only what its caller is served. A setting's value is compared
// only for keys the caller reads in clear, which the predicate must confine
// it to; the controller password, threatcode and supercode are read in
// clear by nobody.
void tst_FacadeSanitizedResults::listenerPredicates_data()
{
    const auto pin = Predicate(Predicate::Equal, db::User::Pin, Pin);
    const Predicate named(Predicate::Equal, db::User::DisplayName, QStringLiteral("Ann"));
    const Predicate stream(Predicate::StartsWith, db::Camera::RtspUrl, QStringLiteral("rtsp://viewer:cam"));
    const Predicate card(Predicate::Equal, db::Card::Number, CardNumber);
    // The PIN's slot under the owner of the validity fields, which every historic class has.
    const common::Field forgedPin(-1, db::User::Pin.getIndex(), "historicValidFrom");
    const Predicate holderIsAnn =
        Predicate(Predicate::Equal, db::User::Id, ann).inContext(db::HandleType::CardUserRelation_UserHandle);
    const auto keys = [](const QList<Key>& list) {
        QVariantList values;
        for (const Key key : list)
            values << int(key);
        return Predicate(Predicate::InList, db::SettingsData::Key, values);
    };
    const auto users = db::EntityType::User;
    const auto settings = db::EntityType::SettingsData;
    const auto cardHolders = db::RelationType::CardUserRelation;
    // (row, operator, entity type or relation type, predicate, refused)
    using Case = std::tuple<const char*, QString, std::variant<db::EntityType, db::RelationType>, Predicate, bool>;
    const QList<Case> cases{
        {"PIN without ViewUserPin", "plain", users, pin, true},
        {"PIN with ViewUserPin", "pins", users, pin, false},
        {"card number without ViewCardNumbers", "plain", db::EntityType::Card, card, true},
        {"card number with ViewCardNumbers", "cards", db::EntityType::Card, card, false},
        {"event's card number without ViewCardNumbers", "plain", db::EntityType::Event,
         Predicate(Predicate::Equal, db::Event::CardNumber, CardNumber), true},
        {"user's password hash, every privilege", "installer", users,
         Predicate(Predicate::StartsWith, db::User::PasswordHash, QStringLiteral("a")), true},
        {"operator's password hash, every privilege", "installer", db::EntityType::Administrator,
         Predicate(Predicate::StartsWith, db::Administrator::PasswordHash, QStringLiteral("pbkdf2")), true},
        {"stream address without a camera right", "plain", db::EntityType::Camera, stream, true},
        {"stream address with the cameras page", "camera page", db::EntityType::Camera, stream, false},
        {"an ordinary field", "plain", users, named, false},
        {"PIN under Or, Not and And", "plain", users, named || !(named && pin), true},
        {"PIN under Or, Not and And with ViewUserPin", "pins", users, named || !(named && pin), false},
        {"PIN by a forged field", "plain", users, Predicate(Predicate::Equal, forgedPin, Pin), true},
        {"card holder's PIN through a relation", "plain", cardHolders,
         Predicate(Predicate::Equal, cardHoldersField(QStringLiteral("pin")), Pin), true},
        {"card holder's PIN in the relation's context", "plain", cardHolders,
         pin.inContext(db::HandleType::CardUserRelation_UserHandle), true},
        {"card holder's name through a relation", "plain", cardHolders,
         Predicate(Predicate::Equal, cardHoldersField(QStringLiteral("displayName")), QStringLiteral("Ann")), false},
        {"card holder by id in the relation's context", "plain", cardHolders, holderIsAnn, false},
        {"a setting's value alone, every privilege", "installer", settings, valueIs(QStringLiteral("135790")), true},
        {"an ordinary setting's value", "plain", settings,
         settingIs(Key::RelayDelay) && valueIs(QStringLiteral("3000")), false},
        {"ordinary settings' values under Not", "plain", settings,
         !(keys({Key::RelayDelay, Key::OpenTooLongTime})
           && (valueIs(QStringLiteral("3000")) || valueIs(QStringLiteral("30")))),
         false},
        {"a setting's value beside its key in Or", "plain", settings,
         settingIs(Key::RelayDelay) || valueIs(QStringLiteral("135790")), true},
        {"the supercode's value, every privilege", "installer", settings,
         settingIs(Key::Supercode) && valueIs(QStringLiteral("135790")), true},
        {"keys with the threatcode among them, every privilege", "installer", settings,
         keys({Key::RelayDelay, Key::Threatcode}) && valueIs(QStringLiteral("135790")), true},
        {"protected 33 without the settings page", "plain", settings,
         settingIs(Key::ProtectedSetting33) && valueIs(QStringLiteral("x")), true},
        {"protected 33 with the settings page", "settings reader", settings,
         settingIs(Key::ProtectedSetting33) && valueIs(QStringLiteral("x")), false},
        {"the supercode's key alone", "plain", settings, settingIs(Key::Supercode), false},
    };
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entityType"); // -1: a relation
    QTest::addColumn<int>("relationType");
    QTest::addColumn<int>("predicate"); // in predicates
    QTest::addColumn<bool>("refused");
    predicates.clear();
    for (const auto& [row, name, type, predicate, refused] : cases) {
        const auto* entity = std::get_if<db::EntityType>(&type);
        const auto* relation = std::get_if<db::RelationType>(&type);
        QTest::newRow(row) << name << (entity ? int(*entity) : -1) << (relation ? int(*relation) : -1)
                           << int(predicates.size()) << refused;
        predicates << predicate;
    }
}

void tst_FacadeSanitizedResults::listenerPredicates()
{
    QFETCH(QString, name);
    QFETCH(int, entityType);
    QFETCH(int, relationType);
    QFETCH(int, predicate);
    QFETCH(bool, refused);
    const Predicate& asked = predicates.at(predicate);
    const QString outcome = refused ? Refused : QString();
    startSession(name);
    const auto signals_ = facade<common::IEntitySignalService>();
    const auto listener = idsListener();
    if (entityType >= 0) {
        const auto type = db::EntityType(entityType);
        QCOMPARE(failureOf(signals_->listenEntities(listener, type, asked, common::EntityChange::Updated)), outcome);
        QCOMPARE(failureOf(signals_->listenEntitiesRemoved(listener, type, asked)), outcome);
    } else {
        const auto type = db::RelationType(relationType);
        using Moves = QList<QPair<QPair<int, int>, QPair<int, int>>>;
        QCOMPARE(
            failureOf(signals_->listenRelation(common::Callback<QList<QPair<int, int>>>::create(&holder, [](auto) {}),
                                               type, asked, common::RelationChange::Linked)),
            outcome);
        QCOMPARE(failureOf(signals_->listenRelationChanged(common::Callback<Moves>::create(&holder, [](auto) {}), type,
                                                           asked)),
                 outcome);
    }
    listener->doCleanup();
    // A query's filter is a predicate as well: refused before the backend sees it.
    if (refused && entityType == int(db::EntityType::User)) {
        const auto session = startSession(QStringLiteral("operators and users"));
        QCOMPARE(
            failureOf(facade<common::IUsersAPIService>()->getUsers(session, asked, common::EntityQueryMethod::All)),
            Refused);
    }
}

// A session holds at most as many listeners of every kind as the setting
// says; one that ends makes room, and each session counts its own.
void tst_FacadeSanitizedResults::listenerBound_data()
{
    QTest::addColumn<QVariant>("bound"); // invalid: the default
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("ended");
    QTest::addColumn<QString>("owner"); // of the listeners held; the last one's caller is "plain"
    QTest::addColumn<QString>("outcome");
    const QString plain = QStringLiteral("plain");
    const auto atMost = [](int bound) {
        return QStringLiteral("-1: Too many listeners: a session may hold at most %1").arg(bound);
    };
    QTest::newRow("below the bound") << QVariant(3) << 2 << 0 << plain << QString();
    QTest::newRow("at the bound") << QVariant(3) << 3 << 0 << plain << atMost(3);
    QTest::newRow("one of them ended") << QVariant(3) << 3 << 1 << plain << QString();
    QTest::newRow("another session holds them") << QVariant(3) << 3 << 0 << QStringLiteral("cards") << QString();
    QTest::newRow("the default bound") << QVariant() << 2000 << 0 << plain << atMost(2000);
}

void tst_FacadeSanitizedResults::listenerBound()
{
    QFETCH(QVariant, bound);
    QFETCH(int, held);
    QFETCH(int, ended);
    QFETCH(QString, owner);
    QFETCH(QString, outcome);
    setValues({{Key::ListenersPerSession, bound}});
    startSession(owner);
    const auto signals_ = facade<common::IEntitySignalService>();
    const Predicate all = common::ConstantPredicate::All;
    QList<std::shared_ptr<common::ICallback>> listeners;
    for (int i = 0; i < held; ++i) {
        // Every kind of listener counts.
        std::shared_ptr<qorb::common::AsyncTask> task;
        if (i % 3 == 0) {
            const auto ids = idsListener();
            listeners << ids;
            task = signals_->listenEntities(ids, db::EntityType::User, all, common::EntityChange::Updated);
        } else if (i % 3 == 1) {
            const auto byType = common::Callback<QMap<db::EntityType, QList<int>>>::create(&holder, [](auto) {});
            listeners << byType;
            task = signals_->listenMultipleEntities(byType, {db::EntityType::Door}, common::EntityChange::Persisted);
        } else {
            const auto pairs = common::Callback<QList<QPair<int, int>>>::create(&holder, [](auto) {});
            listeners << pairs;
            task = signals_->listenRelationLinked(pairs, db::RelationType::CardUserRelation, all);
        }
        const QString failure = failureOf(task);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    for (int i = 0; i < ended; ++i)
        listeners.takeLast()->doCleanup();
    if (owner != QLatin1String("plain"))
        startSession(QStringLiteral("plain"));
    const auto last = idsListener();
    QCOMPARE(failureOf(signals_->listenEntitiesUpdated(last, db::EntityType::User, all)), outcome);
    last->doCleanup();
    for (const auto& listener : qAsConst(listeners))
        listener->doCleanup();
}

// Whoever the content listener's caller is, the controller password,
// threatcode and supercode reach him only masked, and only when getValues
// would serve them to him; the protected value 33 needs the settings page.
// The settings service's signal of a changed value serves the same. Other
// types reach those who read them on their pages.
void tst_FacadeSanitizedResults::contentListenersMaskSettings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("supercode"); // "": blank, and not signalled
    QTest::addColumn<bool>("shows33");
    QTest::addColumn<QString>("users");
    const QString masked = QStringLiteral("********");
    QTest::newRow("operators and users") << "operators and users"
                                         << "" << false << QString();
    QTest::newRow("operators") << "operators"
                               << "" << false << Refused;
    QTest::newRow("settings page") << "operators and settings 1"
                                   << "" << true << Refused;
    QTest::newRow("settings page at full access") << "operators and settings 2" << masked << true << Refused;
    QTest::newRow("every privilege") << "installer" << masked << true << QString();
}

void tst_FacadeSanitizedResults::contentListenersMaskSettings()
{
    QFETCH(QString, name);
    QFETCH(QString, supercode);
    QFETCH(bool, shows33);
    QFETCH(QString, users);
    static int round = 0;
    ++round;
    const auto installer = startSession(QStringLiteral("installer"));
    startSession(name);
    const auto signals_ = facade<common::IEntitySignalService>();
    HeardSettings heard;
    const auto listener =
        common::Callback<Changes>::create(&holder, [&heard](const Changes& changes) { heard.record(changes); });
    const auto change = common::EntityChange(int(common::EntityChange::Persisted) | int(common::EntityChange::Updated));
    const Predicate all = common::ConstantPredicate::All;
    QCOMPARE(failureOf(signals_->listenEntitiesWithEntities(listener, db::EntityType::SettingsData, all, change)),
             QString());
    QCOMPARE(failureOf(signals_->listenEntitiesWithEntities(listener, db::EntityType::User, all, change)), users);
    QSignalSpy changed(facade<common::ISettingsService>()->getMeta(),
                       &common::details::ISettingsServiceMeta::valueChanged);

    // Stored by the installer's session while this one is the program's.
    const QString code = QStringLiteral("13579%1").arg(round);
    const QString value33 = QStringLiteral("p33-%1").arg(round);
    const int delay = 3000 + round;
    const auto runtime = client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
    QCOMPARE(
        failureOf(runtime->get<common::ISettingsService>()->setValues(
            {{Key::Supercode, code}, {Key::ProtectedSetting33, value33}, {Key::RelayDelay, delay}}, installer, false)),
        QString());
    QVERIFY(runtime->hub()->waitUntilDelivered(5000));
    QTRY_VERIFY(heard.of(Key::RelayDelay).has_value());
    QCOMPARE(heard.of(Key::RelayDelay).value_or(QString()), QString::number(delay));
    QCOMPARE(heard.of(Key::Supercode).value_or(QStringLiteral("not heard")), supercode);
    QCOMPARE(heard.of(Key::ProtectedSetting33).value_or(QStringLiteral("not heard")), shows33 ? value33 : QString());
    listener->doCleanup();

    QMap<Key, QString> signalled;
    for (const auto& arguments : qAsConst(changed))
        signalled.insert(arguments.at(0).value<Key>(), arguments.at(1).toString());
    QCOMPARE(signalled.value(Key::RelayDelay), QString::number(delay));
    QCOMPARE(signalled.value(Key::Supercode), supercode);
    QCOMPARE(signalled.contains(Key::Supercode), !supercode.isEmpty());
    QCOMPARE(signalled.value(Key::ProtectedSetting33), shows33 ? value33 : QString());
    QCOMPARE(signalled.contains(Key::ProtectedSetting33), shows33);
}

QTEST_GUILESS_MAIN(tst_FacadeSanitizedResults)
#include "tst_FacadeSanitizedResults.moc"
