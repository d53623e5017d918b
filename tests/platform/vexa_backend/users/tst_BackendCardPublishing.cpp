// The publish card dialog's backend: a temporary card replaces one of a
// normal user's cards, a visitor gets a visitor card, an escort and the
// welcome mail (with the card's QR code when asked), the refusals the dialog
// tells apart by their text, and who may call what.
//
// What the reads serve (clones, sanitised for the caller: card numbers only
// with ViewCardNumbers, PINs only with ViewUserPin):
// - MonitorAPIService::getDataForTemporaryCardDialog(no id): User entities,
//   every current user who is neither a visitor nor anonymous; nothing else.
//   With a user id: that User; DepartmentUserRelation + Department;
//   AccessGroupUserRelation + AccessGroup; CardUserRelation + Card for each
//   current card; CardCardTypeRelation + CardType; CardStatusRelation +
//   CardStatus; CardReplacedCardRelation and CardReplacementRelation of those
//   cards, with the Card at their far ends.
// - UsersAPIService::getDataForEditVisitorDialog(no id): every current
//   GuestType, GuestTypeTicketRulesRelation + TicketRule, every VisitorCompany,
//   every Truck_Truck, and User entities for every current visitor who is not
//   anonymous. With a visitor id also: that User; GuestTypeUsersRelation;
//   TicketRuleUsersRelation (RemainingEntryCount, LastEntry);
//   VisitorCompanyUserRelation + VisitorCompany; GuestEscortingUserRelation +
//   the escorting User; UserEscortedGuestsRelation; UserTruckRelation (the
//   visitor's vehicle); the cards as above.
// - UsersAPIService::getEscortsForPublishCardDialog: rows {userId,
//   displayName} of every current user who is neither a visitor nor
//   anonymous, by displayed name, then id.
// - publishCards answers the stored ids of the cards it touched;
//   saveDataForEditVisitorDialog answers (those card ids, whether the
//   welcome mail went out).
#include "BackendFixture.h"
#include "LoopbackSmtpServer.h"

#include "sarvik/backend/settings/MailSink.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/users/private/WelcomeMail.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/IUploadAPIServiceAuthorizator.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/IUsersAPIServiceAuthorizator.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardReplacedCardRelation.h"
#include "sarvik/db/CardReplacementRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeTicketRulesRelation.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/TicketRule.h"
#include "sarvik/db/TicketRuleUsersRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace sarvik;
using common::APIException;
using common::CallerContext;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using db::HandleType;
using E = common::EntityQueryMethod;

namespace {

// Builds the text that codedRefusal is compared with: the code of InvalidData, a colon, then the
// detail. The comparisons are exact, so a changed word, bracket or full stop in a service's
// message fails the row that expects it.
QString invalidData(const QString& detail)
{
    return QStringLiteral("%1: %2").arg(APIException::InvalidData.first).arg(detail);
}

// The new entity carries a provisional id until it is persisted. Links inside the same set use
// that id, and persistDataSet answers the map from it to the stored one. The static cast holds
// because the store is asked for exactly T::type.
template <typename T>
std::shared_ptr<T> fresh(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

// The order of the two ids matters and differs by relation: CardUserRelation takes the user, then
// the card; CardCardTypeRelation the card, then the type; CardReplacedCardRelation the new card,
// then the replaced one; CardReplacementRelation the replaced card, then the new one.
template <typename R>
RelationWithKeys link(int first, int second)
{
    return RelationWithKeys(std::make_shared<R>(), first, second);
}

// A tiny but real JPEG, so that a save gets bytes an image reader accepts. Two colours give two
// different pictures, which the photo test uses to tell the old one from the new.
QByteArray jpeg(Qt::GlobalColor colour = Qt::green)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of its _data
// function, so each row starts with its own backend and the same seeded people, cards and guest
// types. The tests call the services as the dialog does, then read the store directly to see what
// was really kept. The id members below hold stored ids and mean something only after init has
// run.
class tst_BackendCardPublishing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theReadsServeWhatTheDialogShows();
    void aTemporaryCardReplacesTheOwnersCard();
    void publishingRefusals_data();
    void publishingRefusals();
    void aNewVisitorGetsACardAndTheWelcomeMail_data();
    void aNewVisitorGetsACardAndTheWelcomeMail();
    void aCardHandedOutIsStoredActive_data();
    void aCardHandedOutIsStoredActive();
    void visitorRefusals_data();
    void visitorRefusals();
    void aVisitorsNewPhotoTakesTheOldOnesPlace_data();
    void aVisitorsNewPhotoTakesTheOldOnesPlace();
    void theEscortIsSavedAndCleared();
    void theFacadesRefuseWithoutThePrivilege_data();
    void theFacadesRefuseWithoutThePrivilege();
    void anImmediateUploadWithoutControllersIsFinished();

private:
    // The three accessors dereference the fixture, so they work only between init and cleanup.
    // They return references into its runtime; don't keep one beyond the test.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IMonitorAPIService& monitor() const { return *fixture->runtime().get<common::IMonitorAPIService>(); }
    common::IUsersAPIService& users() const { return *fixture->runtime().get<common::IUsersAPIService>(); }
    // Looks among current entities only, so a removed one is not found. T must be the class that
    // belongs to T::type, as the cast is unchecked.
    template <typename T>
    std::shared_ptr<T> stored(int id) const
    {
        return std::static_pointer_cast<T>(store().getById(T::type, id, E::Current));
    }
    // The one current far end of a handle, 0 when none.
    int linked(HandleType handle, int owner) const
    {
        // The handle names the end that is returned and owner is the id at the other end:
        // CardUserRelation_UserHandle with a card gives its holder, CardUserRelation_CardsHandle
        // with a user gives a card. When several are linked, as with Ann's two cards, only the
        // first comes back.
        const auto found = store().getRelationsOf(handle, {owner}, common::RelationQueryMethod::Current, E::Current);
        return found.value(owner).isEmpty() ? 0 : found.value(owner).first().first->getId();
    }
    // Answers 0 when no current card has the number, which is how the refusal tests see that
    // nothing was stored.
    int cardNumbered(const QString& number) const
    {
        const auto card = store().getOne(
            EntityType::Card, common::Predicate(common::Predicate::Equal, db::Card::Number, number), E::Current);
        return card ? card->getId() : 0;
    }
    // The card's status state, 0 when it has no status.
    int stateOf(int card) const
    {
        // A card without a status leads to a lookup with id 0, whose null result becomes 0 here.
        const auto status = stored<db::CardStatus>(linked(HandleType::CardStatusRelation_StatusHandle, card));
        return status ? int(status->getState()) : 0;
    }
    // A missing type gives -1 rather than 0, because 0 is a real function: that of an ordinary
    // user card.
    int functionOf(int card) const
    {
        const auto type = stored<db::CardType>(linked(HandleType::CardCardTypeRelation_CardTypeHandle, card));
        return type ? int(type->getFunction()) : -1;
    }
    // A clerk holding the levels, logged in.
    CallerContext clerk(const QMap<QString, int>& levels) const
    {
        static int count = 0;
        const QString name = QStringLiteral("clerk%1").arg(++count);
        const QString password = QStringLiteral("Clerk-Secret-1");
        return fixture->loggedInOperator(name, password, levels);
    }
    std::shared_ptr<DataSet> temporaryCard(const QString& step) const;
    std::shared_ptr<DataSet> newVisitor(const QString& step) const;

    // Owns the whole backend of one test; made in init and dropped in cleanup.
    std::unique_ptr<BackendFixture> fixture;
    // Ann and Bob are normal users, Vic is a visitor. Ann owns the card that gets replaced, Bob
    // the card that must not be.
    int ann = 0;
    int bob = 0;
    int vic = 0;
    int annsCard = 0; // 7001
    int annsOther = 0; // 7002
    int bobsCard = 0; // 7003
    int emergency = 0; // 9001, nobody's
    int dayVisitor = 0;
    // The rule of the day visitor type. Its limit of 5 is what newVisitor's remaining count of 5,
    // or 6 for the refusal, is measured against.
    int dayRule = 0; // 5 entries
    // Belongs to the other guest type, so it is the wrong rule for a day visitor.
    int seasonRule = 0;
};

// Collects the seed data in one set under provisional ids, persists it in one call, and only then
// fills the members with the stored ids. Code that needs an id before persistDataSet must use the
// local one.
void tst_BackendCardPublishing::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto set = std::make_shared<DataSet>();
    // Adds a user to the shared set and returns the provisional id. The guest flag decides on
    // which side of the dialog the person appears.
    const auto person = [&](const QString& name, bool guest) {
        auto made = fresh<db::User>(store());
        made->setDisplayName(name);
        made->setIsGuest(guest);
        // The tag tells the store what to do with the entities, and entities carry the type name
        // after it; relations are added under the bare tag.
        set->addEntities({made}, DataSet::createdTag + db::User::typeName);
        return made->getId();
    };
    const int annId = person(QStringLiteral("Ann"), false);
    const int bobId = person(QStringLiteral("Bob"), false);
    const int vicId = person(QStringLiteral("Vic"), true);
    // Each card gets a card type of its own, so changing or removing one card's type leaves the
    // others alone. No status is linked, which is why stateOf gives 0 for these cards later. Owner
    // 0 leaves the card without a holder.
    const auto card = [&](const QString& number, db::CardTypeFunction function, int owner) {
        auto made = fresh<db::Card>(store());
        made->setNumber(number);
        auto type = fresh<db::CardType>(store());
        type->setFunction(function);
        set->addEntities({made}, DataSet::createdTag + db::Card::typeName);
        set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
        set->addRelations({link<db::CardCardTypeRelation>(made->getId(), type->getId())}, DataSet::createdTag);
        if (owner)
            set->addRelations({link<db::CardUserRelation>(owner, made->getId())}, DataSet::createdTag);
        return made->getId();
    };
    const int c1 = card(QStringLiteral("7001"), db::CardTypeFunction::UserCard, annId);
    const int c2 = card(QStringLiteral("7002"), db::CardTypeFunction::UserCard, annId);
    const int c3 = card(QStringLiteral("7003"), db::CardTypeFunction::UserCard, bobId);
    const int c4 = card(QStringLiteral("9001"), db::CardTypeFunction::EmergencyCard, 0);
    // Makes a guest type with a single ticket rule and returns both provisional ids, type first.
    // With two calls the visitor read has to serve two types, two rules and two links.
    const auto guestType = [&](const QString& name, int entries) {
        auto type = fresh<db::GuestType>(store());
        type->setName(name);
        type->setDefaultValidityHours(10);
        auto rule = fresh<db::TicketRule>(store());
        rule->setEntryLimit(entries);
        set->addEntities({type}, DataSet::createdTag + db::GuestType::typeName);
        set->addEntities({rule}, DataSet::createdTag + db::TicketRule::typeName);
        set->addRelations({link<db::GuestTypeTicketRulesRelation>(type->getId(), rule->getId())}, DataSet::createdTag);
        return qMakePair(type->getId(), rule->getId());
    };
    const auto day = guestType(QStringLiteral("Day visitor"), 5);
    const auto season = guestType(QStringLiteral("Season"), 10);
    const auto ids = store().persistDataSet(set);
    // Translates a provisional id to the stored one by entity type; an id the answer does not list
    // is passed through unchanged.
    const auto id = [&ids](EntityType type, int old) { return ids.value(type).value(old, old); };
    ann = id(EntityType::User, annId);
    bob = id(EntityType::User, bobId);
    vic = id(EntityType::User, vicId);
    annsCard = id(EntityType::Card, c1);
    annsOther = id(EntityType::Card, c2);
    bobsCard = id(EntityType::Card, c3);
    emergency = id(EntityType::Card, c4);
    dayVisitor = id(EntityType::GuestType, day.first);
    dayRule = id(EntityType::TicketRule, day.second);
    seasonRule = id(EntityType::TicketRule, season.second);
}

void tst_BackendCardPublishing::cleanup()
{
    // Tears the backend down before the next init builds another, so no row sees what an earlier
    // one stored.
    fixture.reset();
}

// The set the temporary card dialog sends for a new card 8001 of one day
// that replaces Ann's 7001; a step changes one thing.
std::shared_ptr<DataSet> tst_BackendCardPublishing::temporaryCard(const QString& step) const
{
    // An empty step gives the valid set. Each named step breaks one rule and leaves the rest
    // valid, so that the refusal can come only from the rule under test; "emergency" instead swaps
    // the new card for the existing 9001. An unknown step name silently gives the valid set, so
    // the names here and in the _data function must match letter for letter.
    auto set = std::make_shared<DataSet>();
    // Works on a clone, so the changed job title reaches the service only through the set. The
    // owner is added without a tag, as a mere reference, and the title must therefore not be found
    // in the store afterwards.
    auto owner = std::static_pointer_cast<db::User>(stored<db::User>(ann)->clone());
    owner->setJobTitle(QStringLiteral("Not stored here"));
    set->addEntities({owner});
    std::shared_ptr<db::Card> card;
    // Reuses the stored card 9001. Its link to the emergency type is deleted here and a link to a
    // fresh type is created below, so the card changes its function and does not end up with two
    // types.
    if (step == QLatin1String("emergency")) {
        card = std::static_pointer_cast<db::Card>(stored<db::Card>(emergency)->clone());
        set->addRelations({link<db::CardCardTypeRelation>(
                              emergency, linked(HandleType::CardCardTypeRelation_CardTypeHandle, emergency))},
                          DataSet::deletedTag);
    } else {
        card = fresh<db::Card>(store());
        card->setNumber(QStringLiteral("8001"));
    }
    // Starts the validity at the fixture's own time. The three ends are a missing one, one 60
    // seconds before the start, and the normal one a day later.
    const QDateTime from = fixture->now();
    card->setValidFrom(from);
    card->setValidTo(step == QLatin1String("no validity")                 ? QDateTime()
                         : step == QLatin1String("ends before it starts") ? from.addSecs(-60)
                                                                          : from.addDays(1));
    // A stored card has a positive id and goes in as updated, a fresh one does not and goes in as
    // created. That one test separates 9001 from 8001.
    set->addEntities({card}, (card->getId() > 0 ? DataSet::updatedTag : DataSet::createdTag) + db::Card::typeName);
    auto type = fresh<db::CardType>(store());
    type->setFunction(step == QLatin1String("user card") ? db::CardTypeFunction::UserCard
                                                         : db::CardTypeFunction::TemporaryCard);
    set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
    const int id = card->getId();
    // Ann is the holder in each variant, also for 9001, which had none before.
    set->addRelations({link<db::CardCardTypeRelation>(id, type->getId()), link<db::CardUserRelation>(ann, id)},
                      DataSet::createdTag);
    // Bob's 7003 is a valid card, but the new card goes to Ann, so it is not hers to replace.
    const int replaced = step == QLatin1String("another owner's card") ? bobsCard : annsCard;
    // Both links point from the card to itself. The counts are equal and the links mirror each
    // other, so only the check for self-replacement can refuse this set.
    if (step == QLatin1String("self-replacement")) {
        set->addRelations({link<db::CardReplacedCardRelation>(id, id), link<db::CardReplacementRelation>(id, id)},
                          DataSet::createdTag);
    } else if (step != QLatin1String("no replaced card")) {
        // A replacement is a pair of links: the new card names the replaced one, and the replaced
        // one names the new one. "one link only" leaves out the second, giving counts of 1 and 0.
        // "asymmetry" keeps the counts at 1 and 1 but hangs the second link on 7002 while the
        // first names 7001.
        set->addRelations({link<db::CardReplacedCardRelation>(id, replaced)}, DataSet::createdTag);
        if (step != QLatin1String("one link only"))
            set->addRelations(
                {link<db::CardReplacementRelation>(step == QLatin1String("asymmetry") ? annsOther : replaced, id)},
                DataSet::createdTag);
    }
    // Slips in the deletion of the type of Bob's 7003, a card that the set does not otherwise
    // touch and that gets no other type in return.
    if (step == QLatin1String("another card's type"))
        set->addEntities({stored<db::CardType>(linked(HandleType::CardCardTypeRelation_CardTypeHandle, bobsCard))},
                         DataSet::deletedTag + db::CardType::typeName);
    // A link that has nothing to do with temporary cards; the publishing call must refuse the set
    // as a whole and not just skip it.
    if (step == QLatin1String("a guest type"))
        set->addRelations({link<db::GuestTypeUsersRelation>(dayVisitor, ann)}, DataSet::createdTag);
    return set;
}

void tst_BackendCardPublishing::theReadsServeWhatTheDialogShows()
{
    // Without an id the read feeds the choice of an owner, so it has to bring users and no cards.
    const auto everyone =
        BackendFixture::result(monitor().getDataForTemporaryCardDialog(std::nullopt, fixture->operatorContext()));
    QSet<int> shown;
    for (const auto& user : everyone->getEntitiesOfType<db::User>())
        shown << user->getId();
    // Compares the exact set: the visitor Vic must be missing, and one user too many fails as well
    // as one too few.
    QCOMPARE(shown, (QSet<int>{ann, bob}));
    QVERIFY(everyone->getEntitiesOfType<db::Card>().isEmpty());

    // Without ViewCardNumbers the numbers stay home.
    const CallerContext reader = clerk({{QStringLiteral("IPublishCardsPage"), 1}});
    // The clerk may read the dialog, so both of Ann's cards come with their types and links; only
    // the number field is emptied. Bob's 7003 and the free 9001 must not be counted in.
    const auto anns = BackendFixture::result(monitor().getDataForTemporaryCardDialog(ann, reader));
    QCOMPARE(anns->getEntitiesOfType<db::User>().size(), 1);
    QCOMPARE(anns->getEntitiesOfType<db::Card>().size(), 2);
    QCOMPARE(anns->getEntitiesOfType<db::CardType>().size(), 2);
    QCOMPARE(anns->getRelations().value(db::RelationType::CardUserRelation).size(), 2);
    for (const auto& card : anns->getEntitiesOfType<db::Card>())
        QVERIFY2(card->getNumber().isEmpty(), qPrintable(card->getNumber()));
    const QString noNormalUser =
        QStringLiteral("%1: No current normal user has the id.").arg(APIException::ResourceNotAvailable.first);
    // Vic exists, and the clerk may call the read, so the refusal can only be about Vic being a
    // visitor.
    QCOMPARE(BackendFixture::codedRefusal(
                 [&] { BackendFixture::result(monitor().getDataForTemporaryCardDialog(vic, reader)); }),
             noNormalUser);

    // The counterpart for visitors: both guest types with one rule and one link each, and of the
    // users only Vic.
    const auto visitors =
        BackendFixture::result(users().getDataForEditVisitorDialog(std::nullopt, fixture->operatorContext()));
    QCOMPARE(visitors->getEntitiesOfType<db::GuestType>().size(), 2);
    QCOMPARE(visitors->getEntitiesOfType<db::TicketRule>().size(), 2);
    QCOMPARE(visitors->getRelations().value(db::RelationType::GuestTypeTicketRulesRelation).size(), 2);
    QCOMPARE(visitors->getEntitiesOfType<db::User>().size(), 1);
    QCOMPARE(visitors->getEntitiesOfType<db::User>().first()->getId(), vic);
    // The same refusal the other way round: Ann is a current user, but not a visitor. Level 1 of
    // the publish page is enough for the call itself.
    QCOMPARE(
        BackendFixture::codedRefusal([&] { BackendFixture::result(users().getDataForEditVisitorDialog(ann, reader)); }),
        QStringLiteral("%1: No current visitor has the id.").arg(APIException::ResourceNotAvailable.first));
}

void tst_BackendCardPublishing::aTemporaryCardReplacesTheOwnersCard()
{
    // The answer names the replaced card too, because the save gives it the link back to its
    // replacement.
    const QSet<int> touched =
        BackendFixture::result(monitor().publishCards(temporaryCard(QString()), fixture->operatorContext(), false, {}));
    const int temporary = cardNumbered(QStringLiteral("8001"));
    QVERIFY(temporary > 0);
    QCOMPARE(touched, (QSet<int>{temporary, annsCard}));
    // Both directions of the replacement are checked separately, since one of the two could be
    // stored without the other. The replaced card also keeps its holder.
    QCOMPARE(linked(HandleType::CardUserRelation_UserHandle, temporary), ann);
    QCOMPARE(functionOf(temporary), int(db::CardTypeFunction::TemporaryCard));
    QCOMPARE(linked(HandleType::CardReplacedCardRelation_ReplacedCardHandle, temporary), annsCard);
    QCOMPARE(linked(HandleType::CardReplacementRelation_ReplacementCardHandle, annsCard), temporary);
    QCOMPARE(linked(HandleType::CardUserRelation_UserHandle, annsCard), ann);
    // The owner came as a reference only.
    QVERIFY(stored<db::User>(ann)->getJobTitle().isEmpty());

    // The dialog reads both cards back with their links.
    const auto anns = BackendFixture::result(monitor().getDataForTemporaryCardDialog(ann, fixture->operatorContext()));
    // Ann now has 7001, 7002 and 8001. The new pair appears as one relation of each kind.
    QCOMPARE(anns->getEntitiesOfType<db::Card>().size(), 3);
    QCOMPARE(anns->getRelations().value(db::RelationType::CardReplacedCardRelation).size(), 1);
    QCOMPARE(anns->getRelations().value(db::RelationType::CardReplacementRelation).size(), 1);

    // Whoever saves, the replaced card stays with Ann.
    auto toBob = std::make_shared<DataSet>();
    // Moves 7001 from Ann to Bob by deleting one link and creating another, with no card entity in
    // the set. The service therefore has to find out from the store that the card is a replaced
    // one.
    toBob->addRelations({link<db::CardUserRelation>(ann, annsCard)}, DataSet::deletedTag);
    toBob->addRelations({link<db::CardUserRelation>(bob, annsCard)}, DataSet::createdTag);
    QCOMPARE(BackendFixture::codedRefusal(
                 [&] { BackendFixture::result(monitor().publishCards(toBob, fixture->operatorContext(), false, {})); }),
             invalidData(QStringLiteral("Cannot change the owner of the replaced card [7001].")));
    auto toVisitor = std::make_shared<DataSet>();
    // The same move through the visitor save, which is another service. Both roads must refuse
    // with the same text, as the dialog tells refusals apart by it.
    toVisitor->addEntities({stored<db::User>(vic)->clone()}, DataSet::updatedTag + db::User::typeName);
    toVisitor->addRelations({link<db::CardUserRelation>(ann, annsCard)}, DataSet::deletedTag);
    toVisitor->addRelations({link<db::CardUserRelation>(vic, annsCard)}, DataSet::createdTag);
    QCOMPARE(BackendFixture::codedRefusal([&] {
                 BackendFixture::result(users().saveDataForEditVisitorDialog(
                     toVisitor, std::nullopt, true, QString(), fixture->operatorContext(), false, false, false));
             }),
             invalidData(QStringLiteral("Cannot change the owner of the replaced card [7001].")));
    // After the two refused moves the holder is read again, to show that neither half of them was
    // applied.
    QCOMPARE(linked(HandleType::CardUserRelation_UserHandle, annsCard), ann);
}

// Each row names a step of temporaryCard, the clerk's level for special cards and the expected
// refusal. An empty refusal means that the publication must succeed.
void tst_BackendCardPublishing::publishingRefusals_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("specialCards"); // the level of the special cards privilege
    QTest::addColumn<QString>("failure");
    // The three faults in the pair of links share a prefix and differ only in the reason after it.
    const auto inconsistent = [](const char* what) {
        return invalidData(QStringLiteral("Inconsistency in card replacement relations: %1").arg(what));
    };
    QTest::newRow("no replaced card") << "no replaced card" << 0
                                      << invalidData("Cannot publish temporary cards without replacing an existing "
                                                     "card.");
    QTest::newRow("no end of validity") << "no validity" << 0
                                        << invalidData("Cannot publish temporary cards without a defined validity.");
    QTest::newRow("one link of the pair") << "one link only" << 0 << inconsistent("counts are different.");
    QTest::newRow("self-replacement") << "self-replacement" << 0 << inconsistent("self-replacement found.");
    QTest::newRow("links that do not mirror") << "asymmetry" << 0 << inconsistent("asymmetry found.");
    QTest::newRow("another owner's card")
        << "another owner's card" << 0
        << invalidData("Unable to find a replaced card [7003] that the new owner holds.");
    // The message gives the number of the refused function and the card: 0 is the ordinary user
    // card, 10 the emergency card.
    QTest::newRow("an ordinary card") << "user card" << 0
                                      << invalidData("Unable to publish card with function: 0 [8001].");
    QTest::newRow("an emergency card without the special cards privilege")
        << "emergency" << 0 << invalidData("Unable to publish card with function: 10 [9001].");
    // Level 1 of the special cards privilege gives the same refusal as not holding it; the next
    // row shows that level 2 lets the card through.
    QTest::newRow("an emergency card, reading special cards only")
        << "emergency" << 1 << invalidData("Unable to publish card with function: 10 [9001].");
    QTest::newRow("an emergency card with it") << "emergency" << 2 << QString();
    QTest::newRow("a card that ends before it starts")
        << "ends before it starts" << 0
        << invalidData("Cannot publish a card whose validity ends before it starts [8001].");
    QTest::newRow("another card's type removed")
        << "another card's type" << 0
        << invalidData("Inconsistency in cards. A card type leaves only with a card that gets another.");
    QTest::newRow("a guest type link") << "a guest type" << 0
                                       << invalidData("Only temporary cards and their links are published here.");
}

// A refused publication stores nothing.
void tst_BackendCardPublishing::publishingRefusals()
{
    QFETCH(QString, step);
    QFETCH(int, specialCards);
    QFETCH(QString, failure);
    // The page at level 2 allows the call itself, so each refusal comes from the content of the
    // set and not from a missing right to publish.
    QMap<QString, int> levels{{QStringLiteral("IPublishCardsPage"), 2},
                              {common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), 1}};
    // For level 0 the key is left out altogether, so the clerk does not hold the privilege at all.
    if (specialCards)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::PublishJokerCard).getKey(), specialCards);
    const CallerContext publisher = clerk(levels);
    // An empty result stands for no refusal, which lets the succeeding row share this comparison
    // with the others.
    QCOMPARE(BackendFixture::codedRefusal(
                 [&] { BackendFixture::result(monitor().publishCards(temporaryCard(step), publisher, false, {})); }),
             failure);
    // The one row that succeeds is the emergency card with level 2. The expectations on 9001 below
    // are written for it: holder Ann, function temporary, and named by 7001 as its replacement. A
    // further succeeding row that hands out 8001 would need expectations of its own.
    const bool stored = failure.isEmpty();
    QCOMPARE(cardNumbered(QStringLiteral("8001")) > 0, stored && step != QLatin1String("emergency"));
    QCOMPARE(linked(HandleType::CardUserRelation_UserHandle, emergency), stored ? ann : 0);
    QCOMPARE(functionOf(emergency),
             int(stored ? db::CardTypeFunction::TemporaryCard : db::CardTypeFunction::EmergencyCard));
    QCOMPARE(linked(HandleType::CardReplacementRelation_ReplacementCardHandle, annsCard), stored ? emergency : 0);
    // Holds in each row, above all in the one that tried to delete this card's type.
    QCOMPARE(functionOf(bobsCard), int(db::CardTypeFunction::UserCard));
}

// A new visitor "Vera" of the day visitor type with its first ticket rule,
// company Acme, a photo and the visitor card 8101 for ten hours.
std::shared_ptr<DataSet> tst_BackendCardPublishing::newVisitor(const QString& step) const
{
    // Works like temporaryCard: an empty step is valid, a named one changes a single value, and
    // the names must match those in the _data functions. The set holds five new entities (visitor,
    // company, card and card type count as four, the links refer to seeded guest data) only
    // through provisional ids.
    auto set = std::make_shared<DataSet>();
    auto vera = fresh<db::User>(store());
    vera->setFirstName(QStringLiteral("Vera"));
    vera->setLastName(QStringLiteral("Varga"));
    vera->setDisplayName(QStringLiteral("Vera Varga"));
    vera->setEmail(QStringLiteral("vera@example.com"));
    // The employee differs from the visitor in this flag alone; the guest type, ticket and card
    // stay in the set.
    vera->setIsGuest(step != QLatin1String("an employee"));
    // Sent as inactive on purpose: the test below finds the visitor active, so it is the save that
    // switches her on.
    vera->setIsActive(false);
    set->addEntities({vera}, DataSet::createdTag + db::User::typeName);
    auto company = fresh<db::VisitorCompany>(store());
    company->setName(QStringLiteral("Acme"));
    set->addEntities({company}, DataSet::createdTag + db::VisitorCompany::typeName);
    // Built by hand instead of with link, because this relation carries a value of its own. The
    // limit of the day rule is 5, so 6 is the smallest count that is too high.
    auto ticket = std::make_shared<db::TicketRuleUsersRelation>();
    ticket->setRemainingEntryCount(step == QLatin1String("more entries") ? 6 : 5);
    // The season rule allows 10 entries, so a remaining count of 5 is within its limit; what is
    // wrong is only that it belongs to another guest type.
    const int rule = step == QLatin1String("another type's rule") ? seasonRule : dayRule;
    set->addRelations({link<db::VisitorCompanyUserRelation>(company->getId(), vera->getId()),
                       link<db::GuestTypeUsersRelation>(dayVisitor, vera->getId()),
                       RelationWithKeys(ticket, rule, vera->getId())},
                      DataSet::createdTag);
    // "QR" is a placeholder, not a number: the save has to put a number made of digits in its
    // place.
    auto card = fresh<db::Card>(store());
    card->setNumber(step == QLatin1String("qr placeholder") ? QStringLiteral("QR") : QStringLiteral("8101"));
    // Fixed times rather than the fixture's, because the welcome mail is checked for them word for
    // word. The card runs from 9:00 to 19:00; the faulty variant ends at 8:00, an hour before it
    // starts.
    card->setValidFrom(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    card->setValidTo(QDateTime(QDate(2026, 5, 4), QTime(step == QLatin1String("ends before it starts") ? 8 : 19, 0)));
    auto type = fresh<db::CardType>(store());
    // The valid card is stored as a season ticket. A temporary card belongs to the other save and
    // is refused here.
    type->setFunction(step == QLatin1String("a temporary card") ? db::CardTypeFunction::TemporaryCard
                                                                : db::CardTypeFunction::SeasonTicket);
    set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
    set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
    set->addRelations({link<db::CardCardTypeRelation>(card->getId(), type->getId()),
                       link<db::CardUserRelation>(vera->getId(), card->getId())},
                      DataSet::createdTag);
    return set;
}

// The first row asks for the QR code but not for the mail, to show that the code alone sends
// nothing.
void tst_BackendCardPublishing::aNewVisitorGetsACardAndTheWelcomeMail_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("mail");
    QTest::addColumn<bool>("qrCode");
    QTest::newRow("no mail asked") << QString() << false << true;
    QTest::newRow("the welcome mail") << QString() << true << false;
    QTest::newRow("with the card's QR code") << QString() << true << true;
    QTest::newRow("a QR code placeholder card") << "qr placeholder" << true << true;
}

void tst_BackendCardPublishing::aNewVisitorGetsACardAndTheWelcomeMail()
{
    QFETCH(QString, step);
    QFETCH(bool, mail);
    QFETCH(bool, qrCode);
    LoopbackSmtpServer server;
    // The connection has to be set before the save, since the mail goes out during it. The
    // loopback server then receives the letter as it travels over SMTP.
    BackendFixture::run(fixture->runtime().get<common::IEmailService>()->setSMTPConnection(server.connection()));
    // The sink belongs to the fixture, so mails are counted from here on; the server is new in
    // this test and starts at none.
    const int mailsBefore = fixture->runtime().mailSink()->sent().size();

    const auto answer = BackendFixture::result(users().saveDataForEditVisitorDialog(
        newVisitor(step), jpeg(), true, QString(), fixture->operatorContext(), mail, qrCode, true));
    // The answer holds card ids and the mail flag but not the visitor's id, so she is looked up by
    // her displayed name.
    const auto found = store().getOne(
        EntityType::User,
        common::Predicate(common::Predicate::Equal, db::User::DisplayName, QStringLiteral("Vera Varga")), E::Current);
    QVERIFY(found);
    const auto vera = std::static_pointer_cast<db::User>(found);
    QVERIFY(vera->getIsGuest());
    QVERIFY(vera->getIsActive());
    // The set gave her no user id, so a positive one was assigned by the save.
    QVERIFY(vera->getUserId() > 0);
    QVERIFY(!vera->getPhotoUrl().isEmpty());
    QCOMPARE(linked(HandleType::GuestTypeUsersRelation_GuestTypeHandle, vera->getId()), dayVisitor);
    // Read without the helper linked, because the remaining count sits on the relation: each pair
    // holds the far entity first and the relation second.
    const auto tickets = store().getRelationsOf(HandleType::TicketRuleUsersRelation_TicketRuleHandle, {vera->getId()},
                                                common::RelationQueryMethod::Current, E::Current);
    QCOMPARE(tickets.value(vera->getId()).size(), 1);
    const auto ticket =
        std::static_pointer_cast<db::TicketRuleUsersRelation>(tickets.value(vera->getId()).first().second);
    QCOMPARE(tickets.value(vera->getId()).first().first->getId(), dayRule);
    QCOMPARE(ticket->getRemainingEntryCount(), stored<db::TicketRule>(dayRule)->getEntryLimit());
    const auto company =
        stored<db::VisitorCompany>(linked(HandleType::VisitorCompanyUserRelation_CompanyHandle, vera->getId()));
    QVERIFY(company);
    QCOMPARE(company->getName(), QStringLiteral("Acme"));
    const int card = linked(HandleType::CardUserRelation_CardsHandle, vera->getId());
    QVERIFY(card > 0);
    // Only the one new card was touched, as nothing is replaced here.
    QCOMPARE(answer.first, QSet<int>{card});
    QCOMPARE(functionOf(card), int(db::CardTypeFunction::SeasonTicket));
    const QString number = stored<db::Card>(card)->getNumber();
    // An ordinary number is stored as sent. For the placeholder only its form is checked, as the
    // number is chosen by the save; both an empty text and a left-over "QR" would fail the
    // conversion.
    if (step.isEmpty()) {
        QCOMPARE(number, QStringLiteral("8101"));
    } else {
        bool digits = false;
        number.toULongLong(&digits);
        QVERIFY2(digits, qPrintable(number));
    }

    // The flag in the answer, the sink and the server have to agree: one letter when asked for,
    // none otherwise.
    QCOMPARE(answer.second, mail);
    const auto sent = fixture->runtime().mailSink()->sent();
    QCOMPARE(sent.size(), mailsBefore + (mail ? 1 : 0));
    QCOMPARE(server.messages().size(), mail ? 1 : 0);
    if (!mail)
        return;
    const auto& letter = sent.last();
    QCOMPARE(letter.to.address_, QStringLiteral("vera@example.com"));
    QCOMPARE(letter.message.subject_, QStringLiteral("Welcome"));
    QVERIFY2(letter.message.body_.contains(QStringLiteral("Dear Vera Varga,")), qPrintable(letter.message.body_));
    // The card's two times in the format of the letter, taken from the validity that newVisitor
    // sets.
    QVERIFY2(letter.message.body_.contains(QStringLiteral("valid from 2026.05.04. 09:00 to 2026.05.04. 19:00")),
             qPrintable(letter.message.body_));
    if (!qrCode) {
        QVERIFY(letter.message.attachment_.isEmpty());
        return;
    }
    QCOMPARE(letter.message.attachmentNames_, QStringList{backend::WelcomeMail::QrCodeFileName});
    const QByteArray png = letter.message.attachment_;
    // The eight bytes that open a PNG file, with the length given so that exactly these are
    // compared.
    QVERIFY(png.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)));
    // A mail reader shows it as a picture.
    const QByteArray eml = server.messages().first().data;
    // Looks at the raw message, since the sink's copy would not show which content type was
    // written for the attachment.
    QVERIFY2(eml.contains("Content-Type: image/png; name=\"qrcode.png\"\r\n"), eml.left(2000).constData());
    const QImage picture = QImage::fromData(png, "PNG");
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.width(), picture.height());
    // 8 pixels a module, a quiet zone of 4 modules each side; versions grow by 4 modules from 21.
    const int modules = picture.width() / 8 - 8;
    // Worked example: the smallest code has 21 modules, with the quiet zones 29, which makes 232
    // pixels; 232 / 8 - 8 gives 21 again. The next size has 25 modules and 264 pixels.
    QCOMPARE(picture.width() % 8, 0);
    QVERIFY2(modules >= 21 && (modules - 21) % 4 == 0, qPrintable(QString::number(modules)));
    if (step.isEmpty())
        QCOMPARE(modules, 21); // four digits fit the first version
    // The first pixel lies in the quiet zone and must be white. Pixel 32 is the first one past the
    // 4 modules of 8 pixels, where the dark frame of a finder pattern begins; together they catch
    // a missing margin and swapped colours.
    QCOMPARE(qGray(picture.pixel(0, 0)), 255);
    QCOMPARE(qGray(picture.pixel(4 * 8, 4 * 8)), 0); // the corner of a finder pattern
}

// Two roads hand out a card that has no status yet and expect it active. The third hands out one
// that was deactivated before and expects that state to survive.
void tst_BackendCardPublishing::aCardHandedOutIsStoredActive_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("state");
    const int active = int(db::CardStatusState::Active);
    QTest::newRow("a new visitor's new card") << "new visitor"
                                              << "8101" << active;
    QTest::newRow("a temporary card") << "temporary card"
                                      << "8001" << active;
    QTest::newRow("a deactivated card keeps its state") << "deactivated card"
                                                        << "8301" << int(db::CardStatusState::Inactive);
}

// A card handed out by the publish card dialog is listed, filtered and
// uploaded with a status, as one added in the user dialog.
void tst_BackendCardPublishing::aCardHandedOutIsStoredActive()
{
    QFETCH(QString, road);
    QFETCH(QString, number);
    QFETCH(int, state);
    const CallerContext context = fixture->operatorContext();
    if (road == QLatin1String("new visitor")) {
        BackendFixture::result(users().saveDataForEditVisitorDialog(newVisitor(QString()), std::nullopt, true,
                                                                    QString(), context, false, false, true));
    } else if (road == QLatin1String("temporary card")) {
        BackendFixture::result(monitor().publishCards(temporaryCard(QString()), context, false, {}));
        // Only the card handed out: the replaced one stays as it was.
        QCOMPARE(stateOf(annsCard), 0);
    } else {
        // The third road needs a card that already has a status, so 8301 is stored first without a
        // holder and then deactivated through the service.
        auto made = std::make_shared<DataSet>();
        auto card = fresh<db::Card>(store());
        card->setNumber(number);
        auto type = fresh<db::CardType>(store());
        type->setFunction(db::CardTypeFunction::VisitorCard);
        made->addEntities({card}, DataSet::createdTag + db::Card::typeName);
        made->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
        made->addRelations({link<db::CardCardTypeRelation>(card->getId(), type->getId())}, DataSet::createdTag);
        store().persistDataSet(made);
        const int deactivated = cardNumbered(number);
        // The false after the ids asks for deactivation. It must come before the card is handed
        // out, as the test is about the state the save finds.
        BackendFixture::run(users().activateCards({deactivated}, false, context, false, nullptr));
        auto handed = std::make_shared<DataSet>();
        // Vic goes in as an updated visitor with a link to the existing card; neither the card nor
        // its status is part of the set.
        handed->addEntities({stored<db::User>(vic)->clone()}, DataSet::updatedTag + db::User::typeName);
        handed->addRelations({link<db::CardUserRelation>(vic, deactivated)}, DataSet::createdTag);
        BackendFixture::result(
            users().saveDataForEditVisitorDialog(handed, std::nullopt, true, QString(), context, false, false, false));
        // Makes sure that the card was really handed out; otherwise an unchanged state would prove
        // nothing.
        QCOMPARE(linked(HandleType::CardUserRelation_UserHandle, deactivated), vic);
    }
    // All three roads meet here: the card is found by its number, and its state is compared with
    // the row's.
    const int card = cardNumbered(number);
    QVERIFY(card > 0);
    QCOMPARE(stateOf(card), state);
}

// The plate is given in the last row only. It repeats the refusal of an employee, to show that no
// vehicle is left behind when the visitor is refused.
void tst_BackendCardPublishing::visitorRefusals_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("plate");
    QTest::addColumn<QString>("failure");
    QTest::newRow("an employee") << "an employee" << QString() << invalidData("Only visitors are saved here.");
    QTest::newRow("another guest type's rule")
        << "another type's rule" << QString()
        << invalidData("The ticket rule does not belong to the visitor's guest type.");
    QTest::newRow("more entries than the rule allows")
        << "more entries" << QString()
        << invalidData("The remaining entries lie between 0 and the ticket rule's entry limit.");
    // Function 4 is the temporary card, which the publishing call accepts and this one does not.
    QTest::newRow("a temporary card") << "a temporary card" << QString()
                                      << invalidData("Unable to publish card with function: 4 [8101].");
    QTest::newRow("a card that ends before it starts")
        << "ends before it starts" << QString()
        << invalidData("Cannot publish a card whose validity ends before it starts [8101].");
    QTest::newRow("an employee with a licence plate") << "an employee"
                                                      << "ABC123" << invalidData("Only visitors are saved here.");
}

// A refused visitor save stores nothing and sends nothing.
void tst_BackendCardPublishing::visitorRefusals()
{
    QFETCH(QString, step);
    QFETCH(QString, plate);
    QFETCH(QString, failure);
    const int mailsBefore = fixture->runtime().mailSink()->sent().size();
    QCOMPARE(BackendFixture::codedRefusal([&] {
                 // Mail and QR code are both asked for, so an empty sink afterwards is due to the
                 // refusal and not to the request.
                 BackendFixture::result(users().saveDataForEditVisitorDialog(
                     newVisitor(step), std::nullopt, true, plate, fixture->operatorContext(), true, true, true));
             }),
             failure);
    // Counts over all users and not just the current ones, so a visitor who was stored and then
    // withdrawn would show up too.
    QCOMPARE(store().getCount(
                 EntityType::User,
                 common::Predicate(common::Predicate::Equal, db::User::DisplayName, QStringLiteral("Vera Varga")),
                 E::All),
             0);
    QCOMPARE(cardNumbered(QStringLiteral("8101")), 0);
    QCOMPARE(store().getCount(EntityType::Truck_Truck, common::ConstantPredicate::All, E::All), 0);
    QCOMPARE(fixture->runtime().mailSink()->sent().size(), mailsBefore);
}

// The second row passes an empty array, which is a photo value that takes the picture away. The
// other tests pass nullopt, which is no photo value at all.
void tst_BackendCardPublishing::aVisitorsNewPhotoTakesTheOldOnesPlace_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::newRow("a new photo") << jpeg(Qt::blue);
    QTest::newRow("the photo taken away") << QByteArray();
}

// The file of the photo a save replaces goes in that save, not with a later
// sweep of unnamed files.
void tst_BackendCardPublishing::aVisitorsNewPhotoTakesTheOldOnesPlace()
{
    QFETCH(QByteArray, photo);
    // Clones Vic anew for each save, so the second one starts from the user with the first photo's
    // name in place. Returns the id of the stored file; an empty photo URL turns into a null id.
    const auto saveVic = [&](const QByteArray& image) {
        auto changes = std::make_shared<DataSet>();
        changes->addEntities({stored<db::User>(vic)->clone()}, DataSet::updatedTag + db::User::typeName);
        BackendFixture::result(users().saveDataForEditVisitorDialog(changes, image, false, QString(),
                                                                    fixture->operatorContext(), false, false, false));
        return QUuid::fromString(stored<db::User>(vic)->getPhotoUrl());
    };
    // Looks at the stored files through the same store the services write to.
    backend::StoredFileStore files(fixture->runtime().store());
    // The first save has to leave a real file behind, or its absence after the second would prove
    // nothing.
    const QUuid old = saveVic(jpeg());
    QVERIFY(!old.isNull());
    QVERIFY(files.contains(old));

    const QUuid now = saveVic(photo);
    QVERIFY2(!files.contains(old), "the replaced photo's file is gone");
    // No photo sent means no file named afterwards, and a photo sent means one is. A new picture
    // must also get an id of its own instead of reusing the old one.
    QCOMPARE(now.isNull(), photo.isEmpty());
    if (!photo.isEmpty()) {
        QVERIFY(now != old);
        QVERIFY(files.contains(now));
    }
}

void tst_BackendCardPublishing::theEscortIsSavedAndCleared()
{
    const auto context = fixture->operatorContext();
    const auto escorts = BackendFixture::result(users().getEscortsForPublishCardDialog(context));
    // Vic is a visitor and is not offered. The list is ordered by displayed name, so Ann comes
    // before Bob.
    QCOMPARE(escorts.size(), 2);
    QCOMPARE(escorts.at(0).userId, std::optional<int>(ann));
    QCOMPARE(escorts.at(0).displayName, std::optional<QString>(QStringLiteral("Ann")));
    QCOMPARE(escorts.at(1).userId, std::optional<int>(bob));

    // Both links name the escort, or none does.
    const auto escortOf = [&] {
        // The escort is held by two links, one seen from each side. When they disagree the result
        // is -1, which equals neither a user's id nor the 0 for no escort, so each comparison
        // below checks both at once.
        const int escort = linked(HandleType::GuestEscortingUserRelation_EscortingUserHandle, vic);
        return escort == linked(HandleType::UserEscortedGuestsRelation_EscortedByHandle, vic) ? escort : -1;
    };
    BackendFixture::run(users().saveEscortForVisitor(vic, ann, context));
    QCOMPARE(escortOf(), ann);
    const auto data = BackendFixture::result(users().getDataForEditVisitorDialog(vic, context));
    // The dialog's read brings the link and also the escort's own User entity, which would
    // otherwise be left out because Ann is not a visitor.
    QCOMPARE(data->getRelations().value(db::RelationType::GuestEscortingUserRelation).size(), 1);
    QVERIFY(data->getEntity(EntityType::User, ann));
    // Saved over Ann without clearing first: the new escort has to take the place of the old one
    // in both links.
    BackendFixture::run(users().saveEscortForVisitor(vic, bob, context));
    QCOMPARE(escortOf(), bob);
    // Both -1 and 0 mean no escort. Ann is set again in between, so that the second clearing has
    // something to clear.
    BackendFixture::run(users().saveEscortForVisitor(vic, -1, context));
    QCOMPARE(escortOf(), 0);
    BackendFixture::run(users().saveEscortForVisitor(vic, ann, context));
    BackendFixture::run(users().saveEscortForVisitor(vic, 0, context));
    QCOMPARE(escortOf(), 0);

    // Vic is refused as an escort for being a visitor; below, Ann is refused as the escorted
    // person for not being one. The last check shows that neither call left a link.
    QCOMPARE(
        BackendFixture::codedRefusal([&] { BackendFixture::run(users().saveEscortForVisitor(vic, vic, context)); }),
        invalidData(QStringLiteral("An escort is a current user who is not a visitor.")));
    QCOMPARE(
        BackendFixture::codedRefusal([&] { BackendFixture::run(users().saveEscortForVisitor(ann, bob, context)); }),
        invalidData(QStringLiteral("Only a current visitor has an escort.")));
    QCOMPARE(escortOf(), 0);
}

void tst_BackendCardPublishing::theFacadesRefuseWithoutThePrivilege_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("level");
    // Each letter a call that is let through: t temporary card read, p publish,
    // v visitor read, s visitor save, e escort save, l escort list, u immediate upload.
    QTest::addColumn<QString>("allowed");
    // Each row gives one page and level, and the letters must list exactly the calls let through:
    // a call missing from the list has to be refused. The escort list is a case of its own: the
    // users page opens it at level 1, while publishing at level 2 does not.
    QTest::newRow("no privilege") << QString() << 0 << QString();
    QTest::newRow("publishing at level 1 reads") << "IPublishCardsPage" << 1 << "tv";
    QTest::newRow("publishing at level 2") << "IPublishCardsPage" << 2 << "tpvseu";
    QTest::newRow("guest settings at level 2") << "IGuestSettingsPage" << 2 << "vseu";
    QTest::newRow("users at level 1 list escorts") << "IUsersAndDepartmentsPage" << 1 << "l";
    QTest::newRow("the upload page") << "IUploadPage" << 2 << "u";
    QTest::newRow("the card list") << "ICardListPage" << 2 << QString();
}

void tst_BackendCardPublishing::theFacadesRefuseWithoutThePrivilege()
{
    QFETCH(QString, page);
    QFETCH(int, level);
    QFETCH(QString, allowed);
    // Without a page the clerk is logged in but holds no privilege, so the row is about rights and
    // not about a missing login.
    const CallerContext caller = clerk(page.isEmpty() ? QMap<QString, int>() : QMap<QString, int>{{page, level}});
    const auto changes = std::make_shared<DataSet>();
    // Asks the authorizators directly, so no service runs and the ids 1 and 2 and the empty set
    // are mere fillers for the arguments.
    const auto monitor = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>();
    const auto users = fixture->authorizator<common::IUsersAPIServiceAuthorizator>();
    const auto upload = fixture->authorizator<common::IUploadAPIServiceAuthorizator>();
    auto& monitorRules = *monitor;
    auto& userRules = *users;
    auto& uploadRules = *upload;
    // The calls are wrapped in functions and run only in the loop below, so that an exception from
    // one of them is caught there and the next is still tried.
    const QList<QPair<char, std::function<bool()>>> calls{
        {'t', [&] { return monitorRules.getDataForTemporaryCardDialog(caller, 1); }},
        {'p', [&] { return monitorRules.publishCards(caller, changes, false, nullptr); }},
        {'v', [&] { return userRules.getDataForEditVisitorDialog(caller, 1); }},
        {'s',
         [&] {
             return userRules.saveDataForEditVisitorDialog(caller, changes, std::nullopt, true, QString(), true, true,
                                                           true);
         }},
        {'e', [&] { return userRules.saveEscortForVisitor(caller, 1, 2); }},
        {'l', [&] { return userRules.getEscortsForPublishCardDialog(caller); }},
        {'u', [&] { return uploadRules.immediateUpload(caller, {1}, {2}, {}, nullptr); }},
    };
    // A rule may refuse by answering false or by throwing AccessDeniedException; both count as
    // refused. Another kind of exception is not caught and fails the test.
    for (const auto& [name, check] : calls) {
        bool passed = false;
        try {
            passed = check();
        } catch (const common::AccessDeniedException&) {
            passed = false;
        }
        QVERIFY2(passed == allowed.contains(QLatin1Char(name)), qPrintable(QStringLiteral("call %1").arg(name)));
    }
}

void tst_BackendCardPublishing::anImmediateUploadWithoutControllersIsFinished()
{
    // Neither init nor this test adds a controller, so there is nothing to send to and the upload
    // can report its end at once.
    auto& upload = *fixture->runtime().get<common::IUploadAPIService>();
    common::CallbackHolder holder;
    QList<common::UploadRequestResult> answers;
    // Collects each answer in a list rather than keeping the last one, so a callback that fires
    // twice would be noticed.
    const auto callback = common::Callback<common::UploadRequestResult>::create(
        &holder, [&answers](common::UploadRequestResult result) { answers << result; });
    BackendFixture::run(upload.immediateUpload({annsCard}, {ann}, {}, fixture->operatorContext(), callback));
    QCOMPARE(answers, QList<common::UploadRequestResult>{common::UploadRequestResult::Finished});

    QString refusal;
    try {
        // An empty CallerContext stands for a caller who is not logged in. If nothing is thrown,
        // the text stays empty and the comparison fails.
        BackendFixture::run(upload.immediateUpload({annsCard}, {ann}, {}, CallerContext(), callback));
    } catch (const common::AccessDeniedException& e) {
        refusal = QString::fromUtf8(e.what());
    }
    QCOMPARE(refusal, QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired));
    // Still the one answer from the first call: the refused upload must not report through the
    // callback.
    QCOMPARE(answers.size(), 1);
}

// A main without a GUI is enough, as QImage works without a window system. The moc file is
// included after it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_BackendCardPublishing)
#include "tst_BackendCardPublishing.moc"
