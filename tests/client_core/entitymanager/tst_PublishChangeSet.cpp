// The publish card dialog's change set over a working manager and its
// snapshot, the trimming of cards without a row, and the typed look-ups in a
// data set over an entity class and the classes derived from it.
#include "EntityManagerTestSupport.h"

#include "dialogs/AbstractPublishCardDialog.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardReplacedCardRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardReplacementRelation.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/GuestEscortingUserRelation.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/TicketRuleUsersRelation.h"
#include "sarvik/db/Timeline.h"
#include "sarvik/db/UserEscortedGuestsRelation.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"

#include <QtTest>

using namespace sarvik;
using namespace emtest;
using client::AbstractPublishCardDialog;
using client::EntityQuerySource;
using common::DataSet;
using common::RelationWithKeys;

namespace {

// The first constructor argument follows the sign of the id: true for a positive id, false for 0
// or a temporary one.
std::shared_ptr<db::Card> card(int id, const QString& number)
{
    auto made = std::make_shared<db::Card>(id > 0, nullptr, id);
    made->setNumber(number);
    return made;
}

std::shared_ptr<db::CardType> cardType(int id)
{
    return std::make_shared<db::CardType>(id > 0, nullptr, id);
}

// A stored owner with a stored card, snapshot taken.
struct Publishing
{
    std::shared_ptr<EntityManager> manager = managerWithSnapshot();
    std::shared_ptr<db::User> owner = user(5, QStringLiteral("Ann"));
    std::shared_ptr<db::Card> ownCard = card(11, QStringLiteral("1001"));
    std::shared_ptr<db::CardUserRelation> ownLink = std::make_shared<db::CardUserRelation>();

    // The snapshot is taken last, so user 5, card 11 and the link between them are the baseline.
    // Without further edits the change set then holds no relation records.
    Publishing()
    {
        manager->add(int(db::EntityType::User), owner);
        manager->add(int(db::EntityType::Card), ownCard);
        manager->linkRelation(db::CardUserRelation::UserHandle, ownCard, owner, ownLink);
        manager->snapshotRelations();
    }

    // Call this after a test's edits: it collects what differs between the manager and its
    // snapshot at that moment. The dialog's static function fills the set passed to it, so no
    // dialog has to be created.
    std::shared_ptr<DataSet> changes()
    {
        auto set = manager->getDataSetForPersist();
        AbstractPublishCardDialog::addPublishChanges(*manager, set);
        return set;
    }
};

// A missing portion and an empty one both give an empty list here;
// everyTypeIsWrittenUnderItsThreeTags checks the keys themselves.
QStringList taggedRelations(const DataSet& set, const QString& tag, const QString& typeName)
{
    QStringList texts;
    for (const auto& record : set.getTaggedRelations().value(tag + typeName))
        texts << QStringLiteral("%1>%2").arg(record.firstId).arg(record.secondId);
    texts.sort();
    return texts;
}

// Gathers the ids over all portions, whatever their tag, and sorts them as numbers so that the
// result can be compared with a fixed list.
QList<int> entityIds(const DataSet& set)
{
    QList<int> ids;
    for (const auto& portion : set.getEntities())
        for (const auto& entity : portion)
            ids << entity->getId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class tst_PublishChangeSet : public QObject
{
    Q_OBJECT

private slots:
    void everyTypeIsWrittenUnderItsThreeTags();
    void aValidityChangeAloneRecordsNoCardLink();
    void aTemporaryCardReplacingACardIsRecorded();
    void cardsWithoutARowLeaveWithTheirLinksAndTypes();
    void entitiesOfAClassAndItsDerivedClasses();
    void lookUpsInTheSetAndTheService_data();
    void lookUpsInTheSetAndTheService();
};

// Nothing has been edited, yet each of the 4 entity types and 9 relation types must have its
// deleted, created and updated portion, which makes 12 and 27 keys. A reader of the set can then
// tell a type without changes from one that was not covered.
void tst_PublishChangeSet::everyTypeIsWrittenUnderItsThreeTags()
{
    Publishing p;
    const auto set = p.changes();
    const QStringList entities{db::User::typeName, db::VisitorCompany::typeName, db::Card::typeName,
                               db::CardType::typeName};
    const QStringList relations{db::VisitorCompanyUserRelation::typeName, db::CardCardTypeRelation::typeName,
                                db::CardUserRelation::typeName,           db::GuestTypeUsersRelation::typeName,
                                db::CardReplacedCardRelation::typeName,   db::CardReplacementRelation::typeName,
                                db::TicketRuleUsersRelation::typeName,    db::UserEscortedGuestsRelation::typeName,
                                db::GuestEscortingUserRelation::typeName};
    for (const QString& tag : {DataSet::deletedTag, DataSet::createdTag, DataSet::updatedTag}) {
        for (const QString& name : entities)
            QVERIFY2(set->getTaggedEntities().contains(tag + name), qPrintable(tag + name));
        for (const QString& name : relations) {
            QVERIFY2(set->getTaggedRelations().contains(tag + name), qPrintable(tag + name));
            // A missing key would pass this check as well, so it only counts together with the one
            // above.
            QVERIFY(set->getTaggedRelations().value(tag + name).isEmpty());
        }
    }
}

// The link is exchanged for a copy that differs only in its end of validity. Card 11 and user 5
// are joined before and after, so the change set must show neither a deletion nor a creation, nor
// an update.
void tst_PublishChangeSet::aValidityChangeAloneRecordsNoCardLink()
{
    Publishing p;
    // Copied so that ownLink itself keeps its validity and the manager is given a different
    // relation object.
    const auto ended = std::make_shared<db::CardUserRelation>(*p.ownLink);
    ended->setHistoricValidTo(QDateTime::currentDateTime());
    // The old link goes before the copy is linked, so the card and the user are not joined twice
    // in between.
    p.manager->unlinkRelation(db::CardUserRelation::UserHandle, p.ownCard, p.owner, p.ownLink, false, false,
                              QDateTime());
    p.manager->linkRelation(db::CardUserRelation::UserHandle, p.ownCard, p.owner, ended);
    const auto set = p.changes();
    for (const QString& tag : {DataSet::deletedTag, DataSet::createdTag, DataSet::updatedTag})
        QVERIFY(taggedRelations(*set, tag, db::CardUserRelation::typeName).isEmpty());
}

// A newly created card is linked to user 5 and, through the replaced-card relation, to card 11.
// Both links must be recorded as created, and the user's own link to card 11 must not be recorded
// as deleted.
void tst_PublishChangeSet::aTemporaryCardReplacingACardIsRecorded()
{
    Publishing p;
    const auto temporary = std::static_pointer_cast<db::Card>(p.manager->create(db::EntityType::Card));
    temporary->setNumber(QStringLiteral("2002"));
    p.manager->linkRelation(db::CardUserRelation::UserHandle, temporary, p.owner,
                            std::make_shared<db::CardUserRelation>());
    // Both ends are cards here, so only their order tells which one replaces the other.
    p.manager->linkRelation(db::CardReplacedCardRelation::ReplacedCardHandle, temporary, p.ownCard,
                            std::make_shared<db::CardReplacedCardRelation>());
    const auto set = p.changes();
    // Read at run time, since the temporary id depends on what was created earlier in the process.
    const QString id = QString::number(temporary->getId());
    QCOMPARE(set->getTaggedEntities().value(DataSet::createdTag + db::Card::typeName).size(), 1);
    // The record puts the user first and the card second, although linkRelation was given the card
    // first.
    QCOMPARE(taggedRelations(*set, DataSet::createdTag, db::CardUserRelation::typeName),
             QStringList{QStringLiteral("5>") + id});
    // Once, in the order it was linked.
    QCOMPARE(taggedRelations(*set, DataSet::createdTag, db::CardReplacedCardRelation::typeName),
             QStringList{id + QStringLiteral(">11")});
    QVERIFY(taggedRelations(*set, DataSet::deletedTag, db::CardUserRelation::typeName).isEmpty());
}

// Only card 21 has a row. Card 22 leaves, and with it its user link 5>22, its type link 22>31 and
// card type 31. Type 32 stays with card 21, and user 5 stays although one of the links has gone.
void tst_PublishChangeSet::cardsWithoutARowLeaveWithTheirLinksAndTypes()
{
    DataSet set;
    const auto shown = card(21, QStringLiteral("1"));
    const auto hidden = card(22, QStringLiteral("2"));
    const auto hiddenType = cardType(31);
    const auto shownType = cardType(32);
    const auto owner = user(5);
    // The cards are under the updated tag and their types under the created one, so the trimming
    // has to look across tags.
    set.addEntities({shown, hidden}, DataSet::updatedTag + db::Card::typeName);
    set.addEntities({hiddenType, shownType}, DataSet::createdTag + db::CardType::typeName);
    set.addEntities({owner}, DataSet::updatedTag + db::User::typeName);
    // The keys are given in the order the records use: card then card type, user then card, and
    // for the replaced-card relation one card then the other.
    set.addRelations({RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), 22, 31),
                      RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), 21, 32),
                      // Its card type is not in the set: the link stays.
                      RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), 22, 99),
                      RelationWithKeys(std::make_shared<db::CardUserRelation>(), 5, 22),
                      RelationWithKeys(std::make_shared<db::CardUserRelation>(), 5, 21),
                      RelationWithKeys(std::make_shared<db::CardReplacedCardRelation>(), 22, 21)},
                     DataSet::createdTag);
    AbstractPublishCardDialog::removeCardsWithoutRow(set, {shown});
    QCOMPARE(entityIds(set), (QList<int>{5, 21, 32}));
    QStringList left;
    for (const auto& portion : set.getRelations())
        for (const auto& record : portion)
            left << QStringLiteral("%1:%2>%3")
                        .arg(int(record.relation->getType()))
                        .arg(record.firstId)
                        .arg(record.secondId);
    left.sort();
    // Two links of card 22 are expected to remain: 22>99, whose card type is not in the set, and
    // the replaced-card link 22>21. Both lists are sorted as text, so the order of the portions
    // does not matter.
    QStringList expected{QStringLiteral("%1:21>32").arg(int(db::RelationType::CardCardTypeRelation)),
                         QStringLiteral("%1:22>99").arg(int(db::RelationType::CardCardTypeRelation)),
                         QStringLiteral("%1:5>21").arg(int(db::RelationType::CardUserRelation)),
                         QStringLiteral("%1:22>21").arg(int(db::RelationType::CardReplacedCardRelation))};
    expected.sort();
    QCOMPARE(left, expected);
}

// An AccessTimeline is filed under its own type name, so a search for Timeline has to reach the
// portions of derived classes too. The user beside it is passed over, and a set without a match
// gives an empty result.
void tst_PublishChangeSet::entitiesOfAClassAndItsDerivedClasses()
{
    DataSet set;
    QVERIFY(client::entitiesInDataSet<db::Timeline>(set).isEmpty());
    const auto derived = std::make_shared<db::AccessTimeline>(true, nullptr, 3);
    const auto other = user(4);
    set.addEntities({derived}, DataSet::createdTag + db::AccessTimeline::typeName);
    set.addEntities({other}, DataSet::createdTag + db::User::typeName);
    const auto found = client::entitiesInDataSet<db::Timeline>(set);
    QCOMPARE(found.size(), 1);
    // Both sides are cast to the common base because QCOMPARE needs equal types. The iterator can
    // be dereferenced here, since a failed size check would already have returned.
    QCOMPARE(std::static_pointer_cast<db::Entity>(*found.cbegin()), std::static_pointer_cast<db::Entity>(derived));
    QCOMPARE(client::entitiesInDataSet<db::User>(set).size(), 1);
    QVERIFY(client::entitiesInDataSet<db::Card>(set).isEmpty());
}

namespace {

// Answers every id with a card of its own and records what it was asked.
class AnsweringService : public EntityManager
{
public:
    // Each request is noted as type, id and method, so 19:12:1 in the rows below reads as Card, id
    // 12, Current. The id has no influence on the answer.
    EntityPtr getById(db::EntityType type, int id, common::EntityQueryMethod method) override
    {
        asked << QStringLiteral("%1:%2:%3").arg(int(type)).arg(id).arg(int(method));
        return answer;
    }
    QStringList asked;
    std::shared_ptr<db::Card> answer = card(12, QStringLiteral("77"));
};

} // namespace

// held: the id of the one card the set holds (0: none). found: "set",
// "service", "" or the error text.
void tst_PublishChangeSet::lookUpsInTheSetAndTheService_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("withService");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QStringList>("asked");
    // An exception's text is compared in the same column as the other outcomes, so the row that
    // expects it needs no test of its own.
    const QString error =
        QStringLiteral("EntityService cannot be null if entitySource has the EntityQuerySource::Service flag.");
    const int cache = int(EntityQuerySource::Cache);
    const int service = int(EntityQuerySource::Service);
    const int both = int(EntityQuerySource::CacheAndService);
    const QStringList none;
    const QStringList card12{QStringLiteral("19:12:1")};
    QTest::newRow("a new card in the set") << -65536 << -65536 << cache << false << "set" << none;
    // A temporary id is turned away before the service is even checked: this row passes no service
    // and expects an empty result, while the last row, with id 12, expects the error.
    QTest::newRow("a new card is never asked of the service") << -65536 << -65536 << service << false << "" << none;
    QTest::newRow("both: the set first") << 12 << 12 << both << true << "set" << none;
    QTest::newRow("both: missing asks for a current card") << 0 << 12 << both << true << "service" << card12;
    // The set holds a card 12 as well, so the row proves that a source without the cache flag
    // ignores it.
    QTest::newRow("service only passes the set by") << 12 << 12 << service << true << "service" << card12;
    QTest::newRow("the set only: missing") << 0 << 12 << cache << true << "" << none;
    QTest::newRow("service without one") << 0 << 12 << service << false << error << none;
}

void tst_PublishChangeSet::lookUpsInTheSetAndTheService()
{
    QFETCH(int, held);
    QFETCH(int, id);
    QFETCH(int, source);
    QFETCH(bool, withService);
    QFETCH(QString, found);
    QFETCH(QStringList, asked);
    DataSet set;
    // Built in each row but added only if held is not 0, so a row with held 0 has nothing to find
    // in the set.
    const auto stored = card(held, QStringLiteral("5"));
    if (held != 0)
        set.addEntities({stored}, DataSet::createdTag + db::Card::typeName);
    const auto service = std::make_shared<AnsweringService>();
    QString outcome;
    try {
        const auto result =
            client::queryEntities<db::Card>(set, id, withService ? service : nullptr, EntityQuerySource(source));
        // The source is told by object, not by id, because the card in the set and the service's
        // answer can both carry 12.
        outcome = !result ? QString() : result == stored ? QStringLiteral("set") : QStringLiteral("service");
    } catch (const std::runtime_error& e) {
        outcome = QString::fromUtf8(e.what());
    }
    QCOMPARE(outcome, found);
    // Shows whether the service was spared: in the row that finds the card in the set first, it
    // must not have been called even though it was available.
    QCOMPARE(service->asked, asked);
    // A card type looked up under a card's id is no card type.
    QVERIFY(!client::queryEntities<db::CardType>(set, id, nullptr, EntityQuerySource::Cache));
}

QTEST_GUILESS_MAIN(tst_PublishChangeSet)
#include "tst_PublishChangeSet.moc"
