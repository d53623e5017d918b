// The card history served from the cards' historic links, and the issuer
// every save that hands a card to a user records for the calling operator.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardIssuerRelation.h"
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
using E = common::EntityQueryMethod;
using Row = db::CardQuery::getProjectionForCardHistoryRow;

namespace {

// In milliseconds, the unit in which the fixture's clock is advanced and the spans are measured.
constexpr qint64 hour = 3600 * 1000;
const QString clerkPassword = QStringLiteral("Clerk-Secret-1");

// Creates a record of T's own entity type, which is what makes the static cast valid. The id it
// carries holds only until the record is saved.
template <typename T>
std::shared_ptr<T> fresh(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

// Hours after the seed, as the injected clock stamped the record.
QString time(const std::optional<QDateTime>& at, const QDateTime& seeded)
{
    // No end time means that the span still runs.
    if (!at)
        return QStringLiteral("open");
    const qint64 ms = seeded.msecsTo(*at);
    // Only exact hours are written as such: 7200000 ms gives "2h", but 7200001 ms gives
    // "7200001ms". A record stamped even slightly off the expected time therefore fails the
    // comparison.
    return ms % hour == 0 ? QStringLiteral("%1h").arg(ms / hour) : QStringLiteral("%1ms").arg(ms);
}

// "card from-to what", what being the holder, state, type or issuer of the record.
QStringList described(const QList<Row>& rows, const QHash<int, QString>& cardNames, const QDateTime& seeded)
{
    QStringList lines;
    for (const Row& row : rows) {
        QString what;
        // Each row describes one link, so the first field found set decides its kind. A row with
        // none of them ends in an empty text and matches no expected line.
        if (row.userName)
            what = QStringLiteral("held by ") + *row.userName;
        else if (row.statusState)
            what = QStringLiteral("state %1").arg(*row.statusState);
        else if (row.cardTypeFunction)
            what = QStringLiteral("function %1").arg(*row.cardTypeFunction);
        else if (row.issuerName)
            what = QStringLiteral("issued by ") + *row.issuerName;
        lines << QStringLiteral("%1 %2-%3 %4")
                     .arg(cardNames.value(row.cardId.value_or(0)), time(row.validFrom, seeded),
                          time(row.validTo, seeded), what);
    }
    return lines;
}

} // namespace

// The tests move the fixture's clock by whole hours, save through the user dialog's service call
// as one operator or another, and then read the history for a card or a user. The rows are turned
// into lines with times counted from the seed, so both the spans and the operators behind them can
// be checked.
class tst_BackendCardHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aCardHeldByThreeUsersInTurn();
    void aUserWhoHeldTwoCards();
    void numbersAreWithheldWithoutTheRight();
    void exactlyOneIdIsAsked();
    void aSaveWithoutAnOperatorRecordsNoIssuer();
    void aHolderChangedInPlaceEndsTheOldSpan();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    common::IUsersAPIService& service() const { return *fixture->runtime().get<common::IUsersAPIService>(); }
    common::ProjectionDataResponse<Row> history(std::optional<int> card, std::optional<int> user,
                                                const CallerContext& caller) const
    {
        return BackendFixture::result(service().getDataForCardHistoryDialog(card, user, caller));
    }
    // The user dialog's save of the user, with the card links given, as the operator of the context.
    void saveUser(int userId, const CallerContext& caller, const std::function<void(DataSet&)>& links) const
    {
        auto copy = store().getById(EntityType::User, userId, E::Current)->clone();
        auto changes = std::make_shared<DataSet>();
        changes->addEntities({copy}, DataSet::updatedTag + db::User::typeName);
        links(*changes);
        BackendFixture::callAs(caller, [&] {
            BackendFixture::run(
                service().saveDataForEditUserDialog(changes, std::nullopt, caller, false, nullptr, false));
        });
    }
    // The user is the first end and the card the second. The tag decides whether the link is begun
    // or ended.
    void link(DataSet& changes, int userId, int cardId, const QString& tag) const
    {
        changes.addRelations({RelationWithKeys(std::make_shared<db::CardUserRelation>(), userId, cardId)}, tag);
    }
    // Anna gets a new card from the first operator, Bela takes it over from
    // the clerk an hour later, Cili from the first operator an hour after;
    // then Anna gets the stored card 2002.
    void handOutInTurn();

    std::unique_ptr<BackendFixture> fixture;
    CallerContext clerk;
    int anna = 0, bela = 0, cili = 0;
    // Stored id of the seeded card type, which the new card is given as well.
    int userType = 0;
    int storedCard = 0;
    int newCard = 0;
    // Card numbers by stored id, filled as the cards become known, for the lines of described().
    QHash<int, QString> cardNames;
    QDateTime seeded;
};

void tst_BackendCardHistory::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    fixture->addOperator(QStringLiteral("clerk"), clerkPassword);
    // The clerk really logs in, so the context carries a session and the clerk can be recorded as
    // issuer.
    clerk = BackendFixture::contextOf(fixture->logIn(QStringLiteral("clerk"), clerkPassword));
    // The zero point of all times. The clock is not moved between here and the save below, so the
    // seeded card's type and state start at exactly 0h.
    seeded = fixture->now();

    auto set = std::make_shared<DataSet>();
    QList<std::shared_ptr<db::User>> users;
    for (const QString& name : {QStringLiteral("Anna"), QStringLiteral("Bela"), QStringLiteral("Cili")}) {
        auto user = fresh<db::User>(store());
        user->setDisplayName(name);
        // Gives 1, 2 and 3, as the list grows at the end of each round.
        user->setUserId(users.size() + 1);
        set->addEntities({user}, DataSet::createdTag + db::User::typeName);
        users << user;
    }
    auto type = fresh<db::CardType>(store());
    type->setKind(db::CardTypeKind::Card);
    // Shows as "function 4" in the expected lines, and the active state below as "state 1".
    type->setFunction(db::CardTypeFunction::TemporaryCard);
    auto card = fresh<db::Card>(store());
    card->setNumber(QStringLiteral("2002"));
    auto status = fresh<db::CardStatus>(store());
    status->setState(db::CardStatusState::Active);
    set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
    set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
    set->addEntities({status}, DataSet::createdTag + db::CardStatus::typeName);
    // Card 2002 is stored with a type and a state but no holder, so its history starts with two
    // records.
    set->addRelations({RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), type->getId()),
                       RelationWithKeys(std::make_shared<db::CardStatusRelation>(), card->getId(), status->getId())},
                      DataSet::createdTag);
    store().persistDataSet(set); // the entities take their stored ids
    anna = users[0]->getId();
    bela = users[1]->getId();
    cili = users[2]->getId();
    userType = type->getId();
    storedCard = card->getId();
    cardNames.insert(storedCard, QStringLiteral("2002"));
}

void tst_BackendCardHistory::cleanup()
{
    fixture.reset();
}

// Leaves card 1001 with Anna from 1h to 2h, Bela from 2h to 3h and Cili from 3h on, and card 2002
// with Anna from 4h on. It also sets newCard, which is 0 before.
void tst_BackendCardHistory::handOutInTurn()
{
    fixture->advance(hour); // 1h
    int temporary = 0;
    saveUser(anna, fixture->operatorContext(), [&](DataSet& changes) {
        // No status is added for the new card; the save has to give it its active state by itself.
        auto card = fresh<db::Card>(store());
        card->setNumber(QStringLiteral("1001"));
        temporary = card->getId();
        changes.addEntities({card}, DataSet::createdTag + db::Card::typeName);
        changes.addRelations({RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), userType)},
                             DataSet::createdTag);
        link(changes, anna, card->getId(), DataSet::createdTag);
    });
    // The save does not hand back the new card's id here, so the card is looked up by its number.
    const auto stored = store().getOne(
        EntityType::Card, common::Predicate(common::Predicate::Equal, db::Card::Number, QStringLiteral("1001")),
        E::Current);
    QVERIFY(stored);
    // The id from create() is not the stored one, so using it further on would ask for the wrong
    // card.
    QVERIFY(stored->getId() != temporary);
    newCard = stored->getId();
    cardNames.insert(newCard, QStringLiteral("1001"));

    fixture->advance(hour); // 2h
    // Anna's link ends and Bela's begins in the same save and at the same clock time, so the two
    // spans meet at 2h without gap or overlap.
    saveUser(bela, clerk, [&](DataSet& changes) {
        link(changes, anna, newCard, DataSet::deletedTag);
        link(changes, bela, newCard, DataSet::createdTag);
    });
    fixture->advance(hour); // 3h
    saveUser(cili, fixture->operatorContext(), [&](DataSet& changes) {
        link(changes, bela, newCard, DataSet::deletedTag);
        link(changes, cili, newCard, DataSet::createdTag);
    });
    fixture->advance(hour); // 4h
    // This card has been stored since the seed and has no holder, so one created link is enough.
    saveUser(anna, fixture->operatorContext(),
             [&](DataSet& changes) { link(changes, anna, storedCard, DataSet::createdTag); });
}

// Every record of the card's links, by start: the new card's type and its
// active state from its first save, the holders with their issuers, the issuer renewed at each hand-out.
void tst_BackendCardHistory::aCardHeldByThreeUsersInTurn()
{
    handOutInTurn();
    const auto response = history(newCard, std::nullopt, fixture->operatorContext());
    // Records with the same start follow as holder, state, type and issuer, as the four at 1h
    // show. State and type stay open throughout, while each hand-out ends one holder and one
    // issuer and begins the next.
    QCOMPARE(described(response.rows_, cardNames, seeded),
             (QStringList{"1001 1h-2h held by Anna", "1001 1h-open state 1", "1001 1h-open function 4",
                          "1001 1h-2h issued by admin", "1001 2h-3h held by Bela", "1001 2h-3h issued by clerk",
                          "1001 3h-open held by Cili", "1001 3h-open issued by admin"}));
    // This operator sees the number, and it is on every row, not only on those about the holder.
    for (const Row& row : response.rows_) {
        QCOMPARE(row.cardNumber, std::optional<QString>(QStringLiteral("1001")));
        QCOMPARE(row.cardId, std::optional<int>(newCard));
    }
    const auto issuers = store().getRelationsOf(db::CardIssuerRelation::IssuerHandle, {newCard},
                                                common::RelationQueryMethod::Current, E::All);
    // Three hand-outs have recorded three issuers, but only the last is current: the first
    // operator, who gave the card to Cili.
    QCOMPARE(issuers.value(newCard).size(), 1);
    QCOMPARE(std::static_pointer_cast<db::Administrator>(issuers.value(newCard).first().first)->getUsername(),
             BackendFixture::OperatorName);

    const auto& data = *response.dataSet_;
    QCOMPARE(data.getEntitiesOfType<db::Card>().size(), 1);
    QCOMPARE(data.getEntitiesOfType<db::User>().size(), 3);
    QCOMPARE(data.getEntitiesOfType<db::CardType>().size(), 1);
    // Issuers appear by name in the rows only; their operator records are not sent along.
    QVERIFY(data.getEntitiesOfType<db::Administrator>().isEmpty());
}

// Both cards' records, holders other than Anna included: the dialog's table
// keeps only her spans.
void tst_BackendCardHistory::aUserWhoHeldTwoCards()
{
    handOutInTurn();
    const auto response = history(std::nullopt, anna, fixture->operatorContext());
    QCOMPARE(
        described(response.rows_, cardNames, seeded),
        (QStringList{"2002 0h-open state 1", "2002 0h-open function 4", "1001 1h-2h held by Anna",
                     "1001 1h-open state 1", "1001 1h-open function 4", "1001 1h-2h issued by admin",
                     "1001 2h-3h held by Bela", "1001 2h-3h issued by clerk", "1001 3h-open held by Cili",
                     "1001 3h-open issued by admin", "2002 4h-open held by Anna", "2002 4h-open issued by admin"}));
    const auto users = response.dataSet_->getEntitiesOfType<db::User>();
    // The user asked for has to be in the data, not only in the rows.
    QVERIFY(std::any_of(users.cbegin(), users.cend(), [this](const auto& user) { return user->getId() == anna; }));
    QCOMPARE(response.dataSet_->getEntitiesOfType<db::Card>().size(), 2);
}

void tst_BackendCardHistory::numbersAreWithheldWithoutTheRight()
{
    handOutInTurn();
    // The single right that sets this operator apart from the clerk, who was added without any
    // levels.
    QMap<QString, int> levels{{common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), 1}};
    fixture->addOperator(QStringLiteral("viewer"), clerkPassword, levels);
    const auto viewer = BackendFixture::contextOf(fixture->logIn(QStringLiteral("viewer"), clerkPassword));
    for (const auto& [caller, shown] : {qMakePair(clerk, false), qMakePair(viewer, true)}) {
        const auto response = history(newCard, std::nullopt, caller);
        QVERIFY(!response.rows_.isEmpty());
        // Without the right the rows still come, with the number left unset instead of the row
        // being dropped.
        for (const Row& row : response.rows_)
            QCOMPARE(row.cardNumber.has_value(), shown);
        // Gives a null pointer if no card came, which the next check turns into a failure.
        const auto card = response.dataSet_->getEntitiesOfType<db::Card>().value(0);
        QVERIFY(card);
        // The number has to be gone from the card record too, or it would reach the caller by that
        // way.
        QCOMPARE(card->getNumber(), shown ? QStringLiteral("1001") : QString());
    }
}

void tst_BackendCardHistory::exactlyOneIdIsAsked()
{
    // Neither id, then both: each has to give a non-empty outcome, which is taken as the refusal.
    QVERIFY(
        !BackendFixture::outcome([&] { history(std::nullopt, std::nullopt, fixture->operatorContext()); }).isEmpty());
    QVERIFY(!BackendFixture::outcome([&] { history(storedCard, anna, fixture->operatorContext()); }).isEmpty());
    // An id that no card has is not an error; the answer is simply empty.
    const auto unknown = history(99999, std::nullopt, fixture->operatorContext());
    QVERIFY(unknown.rows_.isEmpty());
    QVERIFY(unknown.dataSet_->getEntitiesOfType<db::Card>().isEmpty());
}

// Seeding and other work outside an operator's call.
void tst_BackendCardHistory::aSaveWithoutAnOperatorRecordsNoIssuer()
{
    auto changes = std::make_shared<DataSet>();
    link(*changes, anna, storedCard, DataSet::createdTag);
    // Saved directly in the store and not under callAs(), so there is no calling operator to
    // record.
    store().persistDataSet(changes);
    // Asked with All, so an issuer that was recorded and then ended would be found as well.
    const auto issuers = store().getRelationsOf(db::CardIssuerRelation::IssuerHandle, {storedCard},
                                                common::RelationQueryMethod::All, E::All);
    QVERIFY(issuers.value(storedCard).isEmpty());
}

// The user dialog hands over a card another user holds as one moved link:
// the old holder's span ends and the new one's begins, both kept.
void tst_BackendCardHistory::aHolderChangedInPlaceEndsTheOldSpan()
{
    fixture->advance(hour); // 1h
    saveUser(anna, fixture->operatorContext(),
             [&](DataSet& changes) { link(changes, anna, storedCard, DataSet::createdTag); });
    // The stored link record is needed below, to say which link is being moved.
    const auto held = store().getRelationsOf(db::CardUserRelation::UserHandle, {storedCard},
                                             common::RelationQueryMethod::Current, E::All);
    QCOMPARE(held.value(storedCard).size(), 1);
    fixture->advance(hour); // 2h
    saveUser(bela, clerk, [&](DataSet& changes) {
        RelationWithKeys moved(std::make_shared<db::CardUserRelation>(), bela, storedCard);
        // The link carries the new holder and, as its old relation, the stored record with the old
        // one. This is a different path from handOutInTurn(), where one link is deleted and
        // another created.
        moved.setOldRelation(RelationWithKeys(held.value(storedCard).first().second, anna, storedCard));
        changes.addRelations({moved}, DataSet::updatedTag + db::CardUserRelation::typeName);
    });
    const auto response = history(storedCard, std::nullopt, fixture->operatorContext());
    const QStringList holders = described(response.rows_, cardNames, seeded).filter(QStringLiteral("held by"));
    // Changing the holder in place must not overwrite the record: Anna's span closes at 2h, where
    // Bela's opens.
    QCOMPARE(holders, (QStringList{"2002 1h-2h held by Anna", "2002 2h-open held by Bela"}));
    const auto now = store().getRelationsOf(db::CardUserRelation::UserHandle, {storedCard},
                                            common::RelationQueryMethod::Current, E::All);
    // Only one holder is current after the move, namely Bela.
    QCOMPARE(now.value(storedCard).size(), 1);
    QCOMPARE(now.value(storedCard).first().first->getId(), bela);
    // A moved link counts as a hand-out too, so the clerk who saved it becomes the issuer from 2h
    // on.
    QVERIFY(described(response.rows_, cardNames, seeded).contains(QStringLiteral("2002 2h-open issued by clerk")));
}

QTEST_GUILESS_MAIN(tst_BackendCardHistory)
#include "tst_BackendCardHistory.moc"
