// What the facades serve of stored events and users, by the calling
// operator's special privileges: card numbers need ViewCardNumbers and PINs
// ViewUserPin, in every kind of record a result holds.
#include "BackendFixture.h"
#include "ProgramHarness.h"
#include "StoreTestDatabase.h"

#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using Ordering = db::EventQuery::getProjectionForEventListOrdering;

namespace {

const QString Password = QStringLiteral("Sanitised-Secret-7");
const QString CardNumber = QStringLiteral("4711");
const QString Pin = QStringLiteral("2468");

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
    return contextOf(resultOf(facade<common::IAuthenticationService>()->login(name, Password, std::nullopt,
                                                                              std::nullopt)));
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
    const QMap<QString, int> pages{{QStringLiteral("IMonitoringPageVexa"), 1}, {QStringLiteral("IEventListPage"), 1}};
    const auto with = [&pages](const common::SpecialPrivilege& privilege) {
        QMap<QString, int> levels = pages;
        levels.insert(key(privilege), 1);
        return levels;
    };
    BackendFixture::addOperator(store(), QStringLiteral("plain"), Password, pages);
    BackendFixture::addOperator(store(), QStringLiteral("cards"), Password,
                                with(common::SpecialPrivilege::ViewCardNumbers));
    BackendFixture::addOperator(store(), QStringLiteral("pins"), Password, with(common::SpecialPrivilege::ViewUserPin));

    ann = stored<db::User>([](db::User& u) {
              u.setDisplayName(QStringLiteral("Ann"));
              u.setPin(Pin);
          })->getId();
    const auto alert = [this](const std::optional<QString>& card) {
        return stored<db::Event>([&](db::Event& e) {
                   e.setCode(db::EventCode::SystemEvent1);
                   e.setDeviceType(db::EventDeviceType::Controller);
                   e.setIsAlert(true);
                   e.setTime(now.addSecs(-60));
                   e.setReceivedTime(now.addSecs(-59));
                   e.setUserId(ann);
                   e.setCardNumber(card);
               })->getId();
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
    QTest::newRow("no special privilege") << "plain" << false << false;
    QTest::newRow("ViewCardNumbers") << "cards" << true << false;
    QTest::newRow("ViewUserPin") << "pins" << false << true;
    QTest::newRow("every privilege") << "installer" << true << true;
}

void tst_FacadeSanitizedResults::servedByPrivilege()
{
    QFETCH(QString, name);
    QFETCH(bool, cardShown);
    QFETCH(bool, pinShown);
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
}

QTEST_GUILESS_MAIN(tst_FacadeSanitizedResults)
#include "tst_FacadeSanitizedResults.moc"
