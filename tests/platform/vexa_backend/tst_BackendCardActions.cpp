// The card list's actions on the store: the state moves of activation and
// loss, the removal of cards with their links, the refusal of cards a
// temporary card replaces, the upload answer, and who may call them.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/IUsersAPIServiceAuthorizator.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardReplacedCardRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using db::HandleType;
using E = common::EntityQueryMethod;
using UploadCallback = common::Callback<common::UploadRequestResult>;

namespace {

enum class Action { Activate, Deactivate, MarkLost, MarkFound };

} // namespace

// Lets the enum be a test data column, which goes through QVariant. It must stand outside any
// namespace and before the first use in a column.
Q_DECLARE_METATYPE(Action)

class tst_BackendCardActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void statesMoveAsTheActionSays_data();
    void statesMoveAsTheActionSays();
    void theUploadAskedForIsAnswered_data();
    void theUploadAskedForIsAnswered();
    void removalEndsTheCardsAndTheirLinks();
    void replacedCardsAreNotRemoved();
    void onlyThePageAtLevelTwoMayAct_data();
    void onlyThePageAtLevelTwoMayAct();
    void theBackendWantsALiveSession();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IUsersAPIService& service() const { return *fixture->runtime().get<common::IUsersAPIService>(); }
    // A card of the owner (0: none); state 0: no status entity.
    int card(const QString& number, int owner, int state);
    int user(const QString& name);
    // 0 without a current status.
    int state(int cardId) const;
    // Null means there is no current record under the id, which covers ended cards as well as
    // unknown ids.
    bool current(int cardId) const { return store().getById(EntityType::Card, cardId, E::Current) != nullptr; }
    // Counts the card's current links seen through the handle. The entities at the other end may
    // be ended, so an open link to an ended entity still counts.
    int links(HandleType handle, int cardId) const
    {
        return store()
            .getRelationsOf(handle, {cardId}, common::RelationQueryMethod::Current, E::All)
            .value(cardId)
            .size();
    }
    // Saves the set and returns the stored id of one of its entities. The save answers with old id
    // to stored id for each type, and where it names no new id the given one is kept. Callers pass
    // the id from create(), which is read before the save runs.
    int persisted(const std::shared_ptr<DataSet>& set, EntityType type, int id)
    {
        return store().persistDataSet(set).value(type).value(id, id);
    }

    std::unique_ptr<BackendFixture> fixture;
    // Stored id of the type that card() gives to each card it makes.
    int cardType = 0;
};

// Runs before each test and each data row, so no card or state carries over from one row to the
// next.
void tst_BackendCardActions::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto type = std::static_pointer_cast<db::CardType>(store().create(EntityType::CardType));
    type->setKind(db::CardTypeKind::Card);
    type->setFunction(db::CardTypeFunction::UserCard);
    auto set = std::make_shared<DataSet>();
    set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
    // Only the id is kept, as links name their ends by id.
    cardType = persisted(set, EntityType::CardType, type->getId());
}

void tst_BackendCardActions::cleanup()
{
    fixture.reset();
}

int tst_BackendCardActions::user(const QString& name)
{
    auto made = std::static_pointer_cast<db::User>(store().create(EntityType::User));
    made->setDisplayName(name);
    auto set = std::make_shared<DataSet>();
    set->addEntities({made}, DataSet::createdTag + db::User::typeName);
    return persisted(set, EntityType::User, made->getId());
}

// Makes the card, its type link and, if asked for, its owner link and status in a single save.
// Within the set the new records refer to each other by the ids from create(); the owner and the
// type are already stored and come in by their stored ids.
int tst_BackendCardActions::card(const QString& number, int owner, int state)
{
    auto made = std::static_pointer_cast<db::Card>(store().create(EntityType::Card));
    made->setNumber(number);
    auto set = std::make_shared<DataSet>();
    set->addEntities({made}, DataSet::createdTag + db::Card::typeName);
    DataSet::RelationSet links{RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), made->getId(), cardType)};
    // Here the owner is the first end and the card the second, the other way round from the type
    // and status links, where the card comes first.
    if (owner)
        links << RelationWithKeys(std::make_shared<db::CardUserRelation>(), owner, made->getId());
    if (state) {
        auto status = std::static_pointer_cast<db::CardStatus>(store().create(EntityType::CardStatus));
        // The number is cast without a range check, so callers have to pass the value of an
        // existing state, 1 to 4 in these tests.
        status->setState(db::CardStatusState(state));
        set->addEntities({status}, DataSet::createdTag + db::CardStatus::typeName);
        links << RelationWithKeys(std::make_shared<db::CardStatusRelation>(), made->getId(), status->getId());
    }
    set->addRelations(links, DataSet::createdTag);
    return persisted(set, EntityType::Card, made->getId());
}

// Follows the card's current status link and returns the state as a number. It takes the first
// link found, so a second current one would go unnoticed here; the state test counts the links for
// that reason.
int tst_BackendCardActions::state(int cardId) const
{
    const auto found = store().getRelationsOf(HandleType::CardStatusRelation_StatusHandle, {cardId},
                                              common::RelationQueryMethod::Current, E::All);
    const auto statuses = found.value(cardId);
    if (statuses.isEmpty())
        return 0;
    // Each entry pairs the linked entity with its relation record; the status is the first of the
    // two.
    return int(std::static_pointer_cast<db::CardStatus>(statuses.first().first)->getState());
}

void tst_BackendCardActions::statesMoveAsTheActionSays_data()
{
    QTest::addColumn<int>("before"); // 0: no status yet
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("after");
    // The states as numbers, so that 0 can stand for a card without a status.
    const int active = 1, inactive = 2, lost = 3, unused = 4;
    QTest::newRow("active deactivated") << active << Action::Deactivate << inactive;
    QTest::newRow("inactive activated") << inactive << Action::Activate << active;
    QTest::newRow("lost activated") << lost << Action::Activate << active;
    // Deactivating is no way out of the lost state; only activating or finding the card is.
    QTest::newRow("lost deactivated stays lost") << lost << Action::Deactivate << lost;
    QTest::newRow("unused activated") << unused << Action::Activate << active;
    QTest::newRow("active marked lost") << active << Action::MarkLost << lost;
    // A found card does not open doors at once: it goes from 3 to 2 and needs an activation to get
    // back to 1.
    QTest::newRow("lost found is inactive") << lost << Action::MarkFound << inactive;
    // Finding applies to lost cards only, so any other state has to be left as it is.
    QTest::newRow("active found stays active") << active << Action::MarkFound << active;
    // With no status to change, the action has to create one and link it to the card.
    QTest::newRow("no status activated") << 0 << Action::Activate << active;
    QTest::newRow("no status marked lost") << 0 << Action::MarkLost << lost;
}

void tst_BackendCardActions::statesMoveAsTheActionSays()
{
    QFETCH(int, before);
    QFETCH(Action, action);
    QFETCH(int, after);
    const int moved = card(QStringLiteral("11"), 0, before);
    // An active card that is not in the list of ids, to show that the action keeps to the cards it
    // was given.
    const int bystander = card(QStringLiteral("12"), 0, 1);
    const CallerContext& context = fixture->operatorContext();
    const QList<int> ids{moved};
    // Each pair of actions shares one service call and differs only in its flag, so activate and
    // deactivate are the same call with true and false.
    switch (action) {
    case Action::Activate:
    case Action::Deactivate:
        BackendFixture::run(service().activateCards(ids, action == Action::Activate, context, false, nullptr));
        break;
    case Action::MarkLost:
    case Action::MarkFound:
        BackendFixture::run(service().markCardsLost(ids, action == Action::MarkLost, context, false, nullptr));
        break;
    }
    QCOMPARE(state(moved), after);
    // Exactly one current status link, whether the card had a status before or got its first one
    // now.
    QCOMPARE(links(HandleType::CardStatusRelation_StatusHandle, moved), 1);
    QCOMPARE(state(bystander), 1);
}

void tst_BackendCardActions::theUploadAskedForIsAnswered_data()
{
    QTest::addColumn<bool>("controller");
    QTest::addColumn<bool>("immediately");
    // The answers one save is expected to give, in order; the test makes three saves and expects
    // them three times over.
    QTest::addColumn<QList<int>>("answers");
    QTest::newRow("no controller: nothing to upload")
        << false << true << QList<int>{int(common::UploadRequestResult::Finished)};
    QTest::newRow("a silent controller: the upload fails")
        << true << true
        << QList<int>{int(common::UploadRequestResult::Started), int(common::UploadRequestResult::Failed)};
    // The controller is there, so the missing answer is due to the flag alone.
    QTest::newRow("not asked for: no answer") << true << false << QList<int>{};
}

void tst_BackendCardActions::theUploadAskedForIsAnswered()
{
    QFETCH(bool, controller);
    QFETCH(bool, immediately);
    QFETCH(QList<int>, answers);
    // A controller that is stored but that nothing answers for, so an upload to it starts and then
    // fails.
    if (controller) {
        auto acu = std::static_pointer_cast<db::ACU>(store().create(EntityType::ACU));
        acu->setName(QStringLiteral("Gate"));
        auto set = std::make_shared<DataSet>();
        set->addEntities({acu}, DataSet::createdTag + db::ACU::typeName);
        store().persistDataSet(set);
    }
    const int id = card(QStringLiteral("21"), 0, 1);
    common::CallbackHolder holder;
    QList<int> told;
    const auto callback =
        UploadCallback::create(&holder, [&](common::UploadRequestResult result) { told << int(result); });
    const CallerContext& context = fixture->operatorContext();
    auto& uploads = *fixture->runtime().get<common::IUploadAPIService>();
    // Grows with each save. With the silent controller it holds Started and Failed after the first
    // save and six entries after the third.
    QList<int> expected;
    // Each upload ends before the next save, so that none waits behind another.
    const auto saved = [&](const std::shared_ptr<qorb::common::AsyncTask>& task) {
        BackendFixture::run(task);
        expected += answers;
        // The answers arrive through the event loop after the task has ended, so the comparison is
        // repeated until it holds or times out. Comparing the whole list also catches an answer to
        // an earlier save that came late or twice.
        QTRY_COMPARE(told, expected);
        QTRY_VERIFY(!BackendFixture::result(uploads.isUploading()));
    };
    saved(service().activateCards({id}, false, context, immediately, callback));
    saved(service().markCardsLost({id}, true, context, immediately, callback));
    // The removal comes last, because the other two actions need the card to be there.
    saved(service().removeCards({id}, context, immediately, callback));
}

void tst_BackendCardActions::removalEndsTheCardsAndTheirLinks()
{
    const int ann = user(QStringLiteral("Ann"));
    const int gone = card(QStringLiteral("31"), ann, 1);
    // Has neither owner nor status, so the removal must also cope with a card whose type link is
    // its only one.
    const int alsoGone = card(QStringLiteral("32"), 0, 0);
    // Shares its owner with the first card. Removing that one must end the link between Ann and
    // the card, not Ann's other links.
    const int kept = card(QStringLiteral("33"), ann, 1);
    BackendFixture::run(service().removeCards({gone, alsoGone}, fixture->operatorContext(), false, nullptr));
    QVERIFY(!current(gone));
    QVERIFY(!current(alsoGone));
    QVERIFY(current(kept));
    for (const HandleType handle :
         {HandleType::CardUserRelation_UserHandle, HandleType::CardCardTypeRelation_CardTypeHandle,
          HandleType::CardStatusRelation_StatusHandle})
        QCOMPARE(links(handle, gone), 0);
    QCOMPARE(links(HandleType::CardUserRelation_UserHandle, kept), 1);
    QCOMPARE(state(kept), 1);
    // The owner keeps the other card only.
    const auto held = store().getRelationsOf(HandleType::CardUserRelation_CardsHandle, {ann},
                                             common::RelationQueryMethod::Current, E::All);
    QCOMPARE(held.value(ann).size(), 1);
    // An empty or ended list changes nothing.
    BackendFixture::run(service().removeCards({}, fixture->operatorContext(), false, nullptr));
    // The card has already ended. Removing it again has to pass without an exception.
    BackendFixture::run(service().removeCards({gone}, fixture->operatorContext(), false, nullptr));
    QVERIFY(current(kept));
}

// The refusal names every replaced card and removes none of those asked.
void tst_BackendCardActions::replacedCardsAreNotRemoved()
{
    const int bob = user(QStringLiteral("Bob"));
    const int plain = card(QStringLiteral("41"), bob, 1);
    const int first = card(QStringLiteral("42"), bob, 1);
    const int second = card(QStringLiteral("43"), bob, 1);
    const int tempA = card(QStringLiteral("44"), bob, 1);
    const int tempB = card(QStringLiteral("45"), bob, 1);
    auto set = std::make_shared<DataSet>();
    // The temporary card is the first end and the card it replaces the second: 44 stands in for
    // 42, and 45 for 43.
    set->addRelations({RelationWithKeys(std::make_shared<db::CardReplacedCardRelation>(), tempA, first),
                       RelationWithKeys(std::make_shared<db::CardReplacedCardRelation>(), tempB, second)},
                      DataSet::createdTag);
    store().persistDataSet(set);

    QString refusal;
    int code = 0;
    try {
        // Card 41 could be removed by itself. It is asked for together with two replaced ones to
        // show that the call is refused as a whole.
        BackendFixture::run(service().removeCards({plain, second, first}, fixture->operatorContext(), false, nullptr));
    } catch (const common::APIException& e) {
        refusal = QString::fromUtf8(e.what());
        code = e.getCode().first;
    }
    QCOMPARE(code, common::APIException::InvalidData.first);
    // The code's own text comes first, then the detail. The cards are named as 42,43 although 43
    // was asked for first, so the list does not follow the order of the request.
    QCOMPARE(refusal, QStringLiteral("Argument or data is invalid --- Replaced cards can not be removed, 42,43"));
    QVERIFY(current(plain));
    QVERIFY(current(first));
    QVERIFY(current(second));
    // The temporary card itself goes, and with it the replacement link.
    BackendFixture::run(service().removeCards({tempA}, fixture->operatorContext(), false, nullptr));
    QVERIFY(!current(tempA));
    BackendFixture::run(service().removeCards({first}, fixture->operatorContext(), false, nullptr));
    QVERIFY(!current(first));
}

void tst_BackendCardActions::onlyThePageAtLevelTwoMayAct_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("no privilege") << 0 << false;
    QTest::newRow("the page at level 1") << 1 << false;
    QTest::newRow("the page at level 2") << 2 << true;
}

void tst_BackendCardActions::onlyThePageAtLevelTwoMayAct()
{
    QFETCH(int, level);
    QFETCH(bool, allowed);
    using Authorizator = common::IUsersAPIServiceAuthorizator;
    QMap<QString, int> levels;
    // Level 0 is expressed by leaving the page out of the operator's levels, not by an entry of 0.
    if (level)
        levels.insert(QStringLiteral("ICardListPage"), level);
    const QString password = QStringLiteral("Clerk-Secret-1");
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk"), password, levels);

    const auto authorizator = fixture->authorizator<Authorizator>();
    // The authorizator may refuse by returning false or by throwing; both count as not allowed.
    // Any other exception passes through and fails the test.
    const auto verdict = [](const std::function<bool()>& call) {
        try {
            return call();
        } catch (const common::AccessDeniedException&) {
            return false;
        }
    };
    // Only the authorizator is asked, never the service, so no card has to exist under id 1 and
    // nothing is changed.
    QCOMPARE(verdict([&] { return authorizator->activateCards(clerk, {1}, true, true, nullptr); }), allowed);
    QCOMPARE(verdict([&] { return authorizator->markCardsLost(clerk, {1}, true, true, nullptr); }), allowed);
    QCOMPARE(verdict([&] { return authorizator->removeCards(clerk, {1}, true, nullptr); }), allowed);
}

void tst_BackendCardActions::theBackendWantsALiveSession()
{
    const int id = card(QStringLiteral("51"), 0, 1);
    // A default context, which no login has produced.
    const CallerContext nobody;
    const QString required = QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired);
    // Returns the message of the refusal, or an empty string if the call went through, which then
    // fails the comparison with the required text.
    const auto refusal = [](const std::function<void()>& call) {
        try {
            call();
            return QString();
        } catch (const common::AccessDeniedException& e) {
            return QString::fromUtf8(e.what());
        }
    };
    // The service is called directly, without the authorizator in front, so the refusal has to
    // come from the service itself.
    QCOMPARE(refusal([&] { BackendFixture::run(service().activateCards({id}, false, nobody, false, nullptr)); }),
             required);
    QCOMPARE(refusal([&] { BackendFixture::run(service().markCardsLost({id}, true, nobody, false, nullptr)); }),
             required);
    QCOMPARE(refusal([&] { BackendFixture::run(service().removeCards({id}, nobody, false, nullptr)); }), required);
    // The card is still active and current: each call was refused before it had changed anything.
    QCOMPARE(state(id), 1);
    QVERIFY(current(id));
}

// The application object made here supplies the event loop on which the repeated comparisons above
// wait, without needing a display.
QTEST_GUILESS_MAIN(tst_BackendCardActions)
#include "tst_BackendCardActions.moc"
