// The visitors tab and the card list page through the users service: a few
// hundred stored people and cards, paged, filtered and ordered on the
// server, compared with what the test itself stored.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/GuestEscortingUserRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"

#include <QtTest>

#include <algorithm>

using namespace sarvik;
using common::CallerContext;
using db::EntityType;
using VisitorRow = db::UserQuery::getProjectionForVisitorsRow;
using VisitorOrdering = db::UserQuery::getProjectionForVisitorsOrdering;
using CardRow = db::CardQuery::getProjectionForCardListRow;
using CardOrdering = db::CardQuery::getProjectionForCardListOrdering;

namespace {

// People is also the modulus of the start hours in personAt(), and half of it is the number of
// owned cards. Changing it moves the row counts the cases below lead to.
constexpr int People = 300;
constexpr int Visitors = 240; // people 0..239 are guests, the rest employees
constexpr int UnownedCards = 40;
// Holds both quote characters, the two SQL LIKE wildcards, a semicolon and a comment mark. It
// belongs to person 13, a guest, and no other stored name contains these characters.
const QString Hostile = QStringLiteral("O'Hara \"100%_;-- x");
const QDateTime Base(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

// What the test stores, by index; ids after storing.
struct Person
{
    int id = 0;
    QString name;
    bool active = true;
    bool anonymous = false;
    std::optional<int> guestType; // index
    std::optional<int> company; // index
    std::optional<int> department; // index
    std::optional<int> group; // index
    // Points to an employee, at or above Visitors, so an escort is never in the visitors list as a
    // row.
    std::optional<int> escort; // person index
    // The inverse of StoredCard::owner: person 2k holds card k, and card k names person 2k.
    std::optional<int> card; // card index
    QDateTime validFrom;
    QDateTime validTo;
};

// One planned card. The owner, type and state can each be missing, so the lists have to show and
// order cards that lack any of them.
struct StoredCard
{
    int id = 0;
    QString number;
    QString formatted;
    std::optional<int> owner; // person index
    std::optional<int> type; // index into cardTypes()
    std::optional<db::CardStatusState> state;
};

struct CardTypeSpec
{
    db::CardTypeKind kind;
    db::CardTypeFunction function;
};

// The position in this list is the card type's index: storePeopleAndCards() creates its three type
// entities from it in the same order, and cardAt() picks from it by remainder.
const QList<CardTypeSpec>& cardTypes()
{
    static const QList<CardTypeSpec> types{{db::CardTypeKind::Card, db::CardTypeFunction::UserCard},
                                           {db::CardTypeKind::Card, db::CardTypeFunction::VisitorCard},
                                           {db::CardTypeKind::Pin, db::CardTypeFunction::TemporaryCard}};
    return types;
}

const QStringList Words{QStringLiteral("delta"), QStringLiteral("Alpha"), QStringLiteral("charlie"),
                        QStringLiteral("Bravo"), QStringLiteral("echo"),  QStringLiteral("Foxtrot")};
const QStringList Companies{QStringLiteral("Zeta Ltd"), QStringLiteral("acme"), QStringLiteral("Beta")};

// A pure function of the index. The different divisors spread the properties so that filters
// overlap in many combinations, and the expectations can be computed again from the same records.
Person personAt(int i)
{
    Person p;
    // Since 7 leaves remainder 1 when divided by 6, this walks the words in turn: person 8 gets 56
    // % 6 = 2 and is called "charlie 008".
    const QString word = Words[(i * 7) % Words.size()];
    // The padded index makes the names unique, so ordering by name has no ties; the capitals among
    // the words show whether case is ignored.
    p.name = i == 13 ? Hostile : QStringLiteral("%1 %2").arg(word).arg(i, 3, 10, QLatin1Char('0'));
    p.active = i % 3 != 0;
    p.anonymous = i % 5 == 0;
    // Persons whose index is a multiple of 7 have no guest type. Employees get one as well, which
    // the card list's guest type filter also sees.
    if (i % 7 != 0)
        p.guestType = i % 3;
    // Multiples of 4 have no company; the others get index 0, 1 or 2, so person 7 gets 7 % 4 - 1 =
    // 2, "Beta".
    if (i % 4 != 0)
        p.company = i % 4 - 1;
    if (i % 6 != 0)
        p.department = i % 2;
    if (i % 5 != 1)
        p.group = i % 2;
    // Guests 1, 11, 21 and so on are escorted. Guest 131 gets 240 + 131 % 60 = 251, and guests 11,
    // 71 and 191 share the same escort.
    if (i < Visitors && i % 10 == 1)
        p.escort = Visitors + i % (People - Visitors);
    // People with even indexes own one card each, those with odd ones none.
    if (i % 2 == 0)
        p.card = i / 2;
    // 37 and 300 have no common factor, so the 300 start times differ by whole hours and none
    // repeats.
    p.validFrom = Base.addSecs(qint64((i * 37) % People) * 3600);
    // Multiples of 4 stay open-ended. The others fall on 50 different days, so equal end dates
    // occur and the order by id among them is exercised.
    if (i % 4 != 0)
        p.validTo = Base.addDays(30 + (i * 11) % 50);
    return p;
}

// Plans card c, the counterpart of personAt(). Its owner formula has to stay the inverse of the
// card index given there.
StoredCard cardAt(int c)
{
    StoredCard card;
    // Gives six digits, from 100000 to 999999. 7919 shares no factor with 900000, so the numbers
    // do not repeat.
    const int value = 100000 + (c * 7919) % 900000;
    card.number = QString::number(value);
    // Card 1 has 107919 and shows "107,919"; the padding keeps card 0 at "100,000" instead of
    // "100,0".
    card.formatted = QStringLiteral("%1,%2").arg(value / 1000).arg(value % 1000, 3, 10, QLatin1Char('0'));
    // The first 150 cards belong to the even persons 0 to 298; the last 40 have no owner.
    if (c < People / 2)
        card.owner = c * 2;
    // Card 0 has neither type nor state, being a multiple of both 11 and 13. Card 13 has a type
    // and no state, card 11 a state and no type.
    if (c % 11 != 0)
        card.type = c % cardTypes().size();
    if (c % 13 != 0)
        card.state = db::CardStatusState(1 + c % 4);
    return card;
}

// Case-insensitive for texts, empty values first: the lists' own order.
int compareKeys(const QVariant& a, const QVariant& b)
{
    // Gives -1 when only the first is empty, 1 when only the second is and 0 when both are.
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    const auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // The type of the first value decides for both, so the two must come from the same key.
    // Booleans go to the default branch and compare as 0 and 1.
    switch (a.userType()) {
    case QMetaType::QString:
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    case QMetaType::QDateTime:
        return order(a.toDateTime(), b.toDateTime());
    case QMetaType::ULongLong:
        return order(a.toULongLong(), b.toULongLong());
    default:
        return order(a.toLongLong(), b.toLongLong());
    }
}

// The rows come in the key's order (reversed when descending), ties by id.
template <typename Row>
QString orderFault(const QList<Row>& rows, const std::function<QVariant(const Row&)>& key, bool descending,
                   const std::function<int(const Row&)>& id)
{
    // Comparing neighbours is enough for the whole list, and lists of fewer than two rows have no
    // fault. An empty result means the order holds; otherwise the text names the first bad pair.
    for (int i = 1; i < rows.size(); ++i) {
        int order = compareKeys(key(rows[i - 1]), key(rows[i]));
        if (descending)
            order = -order;
        // Descending turns the key's order but not the tie rule: equal keys need rising ids in
        // both directions. Because equal ids fail too, a row served twice in a row is reported.
        if (order > 0 || (order == 0 && id(rows[i - 1]) >= id(rows[i])))
            return QStringLiteral("rows %1 and %2 (ids %3, %4) out of order")
                .arg(i - 1)
                .arg(i)
                .arg(id(rows[i - 1]))
                .arg(id(rows[i]));
    }
    return {};
}

} // namespace

// Needed for the ordering columns of the data tables; QFETCH reads them back under these types.
Q_DECLARE_METATYPE(VisitorOrdering)
Q_DECLARE_METATYPE(CardOrdering)

class tst_BackendUserLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void visitorsArePagedFilteredAndOrdered_data();
    void visitorsArePagedFilteredAndOrdered();
    void cardsArePagedFilteredAndOrdered_data();
    void cardsArePagedFilteredAndOrdered();
    void hostileTextsMatchLiterallyAndChangeNothing();
    void pagesOutsideTheRowsAreEmpty();
    void cardNumbersNeedThePrivilege_data();
    void cardNumbersNeedThePrivilege();

private:
    void storePeopleAndCards();
    common::ProjectionDataResponseWithAuxUserItems<VisitorRow>
    visitors(const QList<int>& types, const QList<int>& companies, const QList<int>& people, const QString& card,
             const QString& text, int active, int anonymous, std::optional<QPair<int, int>> page,
             QList<VisitorOrdering> ordering, const CallerContext& context);
    common::ProjectionDataResponse<CardRow> cards(const QList<int>& owners, const QList<int>& groups,
                                                  const QList<int>& departments, const QList<int>& guestTypes,
                                                  const QList<int>& functions, const QString& text,
                                                  const QList<int>& states, bool withoutGroup, bool withoutDepartment,
                                                  std::optional<QPair<int, int>> page, QList<CardOrdering> ordering,
                                                  const CallerContext& context, bool withFilterData = false);
    // Translates indexes into ids for the filter arguments and keeps negative values, which the
    // service reads as special choices.
    QList<int> ids(const QList<int>& indexes, const QList<int>& stored) const;

    std::unique_ptr<BackendFixture> fixture;
    std::shared_ptr<common::IUsersAPIService> users;
    // people and storedCards keep their planning index as position, which the expectations and the
    // index fields rely on. The ids are filled in after storing.
    QList<Person> people;
    QList<StoredCard> storedCards;
    QList<int> guestTypeIds, companyIds, departmentIds, groupIds;
};

// One backend for all: every call here only reads.
void tst_BackendUserLists::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // Fetched after the fixture has started, because the runtime hands out the service.
    users = fixture->runtime().get<common::IUsersAPIService>();
    storePeopleAndCards();
}

void tst_BackendUserLists::cleanupTestCase()
{
    // Drops the reference to the service before the fixture that supplied it is destroyed.
    users.reset();
    fixture.reset();
}

// Everything in one data set, as a bulk import stores it.
void tst_BackendUserLists::storePeopleAndCards()
{
    auto& store = *fixture->runtime().store();
    auto set = std::make_shared<common::DataSet>();
    // Creates the entity and files it as new in one step. Its id can be used at once, which lets
    // the links below be made before anything is stored.
    const auto created = [&](EntityType type) {
        auto entity = store.create(type);
        set->addEntities({entity}, common::DataSet::createdTag);
        return entity;
    };
    // The key order differs between relations and follows their names: guest type and company come
    // before the user, while department, group, escort and card come after.
    const auto link = [&](std::shared_ptr<db::Relation> relation, int first, int second) {
        set->addRelations({common::RelationWithKeys(relation, first, second)}, common::DataSet::createdTag);
    };
    QList<std::shared_ptr<db::Entity>> typeEntities, companyEntities, departmentEntities, groupEntities, kinds;
    for (int i = 0; i < 3; ++i) {
        auto type = std::static_pointer_cast<db::GuestType>(created(EntityType::GuestType));
        type->setName(QStringLiteral("Type %1").arg(i));
        typeEntities << type;
        auto company = std::static_pointer_cast<db::VisitorCompany>(created(EntityType::VisitorCompany));
        company->setName(Companies[i]);
        companyEntities << company;
        auto kind = std::static_pointer_cast<db::CardType>(created(EntityType::CardType));
        kind->setKind(cardTypes()[i].kind);
        kind->setFunction(cardTypes()[i].function);
        kinds << kind;
    }
    for (int i = 0; i < 2; ++i) {
        auto department = std::static_pointer_cast<db::Department>(created(EntityType::Department));
        department->setName(QStringLiteral("Department %1").arg(i));
        departmentEntities << department;
        groupEntities << created(EntityType::AccessGroup);
    }
    QList<std::shared_ptr<db::Entity>> userEntities, cardEntities;
    for (int i = 0; i < People; ++i) {
        // Planned and appended in index order, so people[i], userEntities[i] and the index fields
        // keep meaning the same person.
        people << personAt(i);
        // The reference stays valid just until the next append, at the start of the next round.
        const Person& p = people.last();
        auto user = std::static_pointer_cast<db::User>(created(EntityType::User));
        user->setDisplayName(p.name);
        // The first 240 are guests. The visitors list must leave out the rest, while the card list
        // shows the employees' cards too.
        user->setIsGuest(i < Visitors);
        user->setIsActive(p.active);
        user->setIsAnonymous(p.anonymous);
        user->setValidFrom(p.validFrom);
        user->setValidTo(p.validTo);
        // Each person gets a PIN, such as "4007" for person 7, so the privilege test can tell
        // withheld PINs from missing ones.
        user->setPin(QStringLiteral("4%1").arg(i, 3, 10, QLatin1Char('0')));
        userEntities << user;
    }
    // Cards are created before people are linked to them; the loop below needs cardEntities to be
    // complete.
    for (int c = 0; c < People / 2 + UnownedCards; ++c) {
        storedCards << cardAt(c);
        const StoredCard& sc = storedCards.last();
        auto card = std::static_pointer_cast<db::Card>(created(EntityType::Card));
        card->setNumber(sc.number);
        card->setFormattedNumberData(sc.formatted);
        cardEntities << card;
        if (sc.type)
            link(std::make_shared<db::CardCardTypeRelation>(), card->getId(), kinds[*sc.type]->getId());
        // A card without a state gets no status entity at all, so its row has to come with an
        // unset state instead of a default one.
        if (sc.state) {
            auto status = std::static_pointer_cast<db::CardStatus>(created(EntityType::CardStatus));
            status->setState(*sc.state);
            link(std::make_shared<db::CardStatusRelation>(), card->getId(), status->getId());
        }
    }
    // A loop of its own, because an escort has a higher index than the guest: while the users are
    // being created, the escort's entity would not exist yet.
    for (int i = 0; i < People; ++i) {
        const Person& p = people[i];
        const int user = userEntities[i]->getId();
        if (p.guestType)
            link(std::make_shared<db::GuestTypeUsersRelation>(), typeEntities[*p.guestType]->getId(), user);
        if (p.company)
            link(std::make_shared<db::VisitorCompanyUserRelation>(), companyEntities[*p.company]->getId(), user);
        if (p.department)
            link(std::make_shared<db::DepartmentUserRelation>(), user, departmentEntities[*p.department]->getId());
        if (p.group)
            link(std::make_shared<db::AccessGroupUserRelation>(), user, groupEntities[*p.group]->getId());
        if (p.escort)
            link(std::make_shared<db::GuestEscortingUserRelation>(), user, userEntities[*p.escort]->getId());
        if (p.card)
            link(std::make_shared<db::CardUserRelation>(), user, cardEntities[*p.card]->getId());
    }
    // One call stores the entities and their links together, with the links still naming the ids
    // given by create().
    const auto newIds = store.persistDataSet(set);
    // Looks up the id that replaced the one the entity carries. If the map has no entry for it,
    // the entity's own id is taken as the final one.
    const auto stored = [&newIds](EntityType type, const std::shared_ptr<db::Entity>& entity) {
        return newIds.value(type).value(entity->getId(), entity->getId());
    };
    // From here on the planned records carry the ids that the rows are compared with.
    for (int i = 0; i < People; ++i)
        people[i].id = stored(EntityType::User, userEntities[i]);
    for (int c = 0; c < storedCards.size(); ++c)
        storedCards[c].id = stored(EntityType::Card, cardEntities[c]);
    for (int i = 0; i < 3; ++i) {
        guestTypeIds << stored(EntityType::GuestType, typeEntities[i]);
        companyIds << stored(EntityType::VisitorCompany, companyEntities[i]);
    }
    for (int i = 0; i < 2; ++i) {
        departmentIds << stored(EntityType::Department, departmentEntities[i]);
        groupIds << stored(EntityType::AccessGroup, groupEntities[i]);
    }
}

QList<int> tst_BackendUserLists::ids(const QList<int>& indexes, const QList<int>& stored) const
{
    // Index 1 becomes the second stored id and -1 stays -1. Unlike operator[], value() gives 0 for
    // an index past the end.
    QList<int> result;
    for (const int index : indexes)
        result << (index < 0 ? index : stored.value(index));
    return result;
}

common::ProjectionDataResponseWithAuxUserItems<VisitorRow>
tst_BackendUserLists::visitors(const QList<int>& types, const QList<int>& companies, const QList<int>& peopleIndexes,
                               const QString& card, const QString& text, int active, int anonymous,
                               std::optional<QPair<int, int>> page, QList<VisitorOrdering> ordering,
                               const CallerContext& context)
{
    // The same translation as ids(), done by hand because these ids sit in the Person records and
    // not in a list of their own.
    QList<int> personIds;
    for (const int index : peopleIndexes)
        personIds << (index < 0 ? index : people[index].id);
    // The tables use -1 for no filter, 0 for false and 1 for true, since a plain bool could not
    // say "not filtered".
    const auto flag = [](int value) { return value < 0 ? std::nullopt : std::optional<bool>(value == 1); };
    // The page travels as size and zero-based page number, so (7, 2) asks for rows 14 to 20.
    return BackendFixture::result(users->getDataForVisitorsTab(
        ids(types, guestTypeIds), ids(companies, companyIds), personIds, card, text, common::CardDisplayFormat::F6h10d,
        flag(active), flag(anonymous), false, context, page, ordering, false, false));
}

common::ProjectionDataResponse<CardRow>
tst_BackendUserLists::cards(const QList<int>& owners, const QList<int>& groups, const QList<int>& departments,
                            const QList<int>& guestTypes, const QList<int>& functions, const QString& text,
                            const QList<int>& states, bool withoutGroup, bool withoutDepartment,
                            std::optional<QPair<int, int>> page, QList<CardOrdering> ordering,
                            const CallerContext& context, bool withFilterData)
{
    // Negative indexes go through unchanged, so a case can ask for an owner that does not exist.
    QList<int> ownerIds;
    for (const int index : owners)
        ownerIds << (index < 0 ? index : people[index].id);
    // Functions and states come as plain integers so that the tables need just QList<int> columns;
    // they turn into the enumerations here.
    QList<db::CardTypeFunction> functionValues;
    for (const int function : functions)
        functionValues << db::CardTypeFunction(function);
    QList<db::CardStatusState> stateValues;
    for (const int state : states)
        stateValues << db::CardStatusState(state);
    // Groups and departments go together with their own flag for owners who have none. That flag
    // has an effect only when the list beside it is not empty.
    return BackendFixture::result(users->getDataForCardListPage(
        ownerIds, ids(groups, groupIds), ids(departments, departmentIds), ids(guestTypes, guestTypeIds), {},
        functionValues, text, common::CardDisplayFormat::F6h10d, stateValues, context, withoutGroup, withoutDepartment,
        page, ordering, withFilterData));
}

void tst_BackendUserLists::visitorsArePagedFilteredAndOrdered_data()
{
    QTest::addColumn<QList<int>>("types"); // indexes of stored guest types
    QTest::addColumn<QList<int>>("companies");
    QTest::addColumn<QList<int>>("chosen"); // person indexes
    QTest::addColumn<QString>("cardText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("active"); // -1: no filter
    QTest::addColumn<int>("anonymous");
    QTest::addColumn<VisitorOrdering>("ordering");
    QTest::addColumn<bool>("liveSession");

    using O = VisitorOrdering;
    const QList<int> none;
    QTest::newRow("all, by id") << none << none << none << QString() << QString() << -1 << -1
                                << O::user_userId_Ascending << true;
    QTest::newRow("all, by name descending")
        << none << none << none << QString() << QString() << -1 << -1 << O::user_displayName_Descending << true;
    QTest::newRow("one type, by company") << QList<int>{1} << none << none << QString() << QString() << -1 << -1
                                          << O::user_company_name_Ascending << true;
    // Leaves 80 guests with equal dates among them: 1 and 101 both end 41 days after the base
    // time, so their ids decide.
    QTest::newRow("two companies, active, by valid-to")
        << none << QList<int>{0, 2} << none << QString() << QString() << 1 << -1 << O::user_validTo_Descending << true;
    // Inactive means a multiple of 3 and anonymous a multiple of 5, so the 16 multiples of 15
    // below 240 remain.
    QTest::newRow("inactive anonymous, by valid-from")
        << none << none << none << QString() << QString() << 0 << 1 << O::user_validFrom_Ascending << true;
    // Person 250 is an employee and must not appear, which leaves six rows. Persons 5 and 41 have
    // no card and therefore come last in descending order, by id.
    QTest::newRow("chosen visitors, by card number")
        << none << none << QList<int>{2, 4, 5, 6, 40, 41, 250} << QString() << QString() << -1 << -1
        << O::user_cards_formattedNumberData_Descending << true;
    QTest::newRow("card number part, by active")
        << none << none << none << QStringLiteral("23") << QString() << -1 << -1 << O::user_isActive_Ascending << true;
    // Forty guests have "Alpha" as their word, but person 13 carries the hostile name instead, so
    // 39 match. The search also looks at escort names; the guests it finds that way already match
    // by their own.
    QTest::newRow("name part, any case") << none << none << none << QString() << QStringLiteral("ALPHA") << -1 << -1
                                         << O::user_displayName_Ascending << true;
    // Finds the 60 guests of "acme" through the company's name, as no person's name contains the
    // text.
    QTest::newRow("company part") << none << none << none << QString() << QStringLiteral("acm") << -1 << -1
                                  << O::user_userId_Descending << true;
    // Takes a path of its own in the test: the filters play no part and only the refusal is
    // compared.
    QTest::newRow("no live session") << none << none << none << QString() << QString() << -1 << -1
                                     << O::user_userId_Ascending << false;
}

void tst_BackendUserLists::visitorsArePagedFilteredAndOrdered()
{
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, companies);
    QFETCH(QList<int>, chosen);
    QFETCH(QString, cardText);
    QFETCH(QString, text);
    QFETCH(int, active);
    QFETCH(int, anonymous);
    QFETCH(VisitorOrdering, ordering);
    QFETCH(bool, liveSession);

    // A copy, so that forging its token leaves the fixture's own context as it is.
    CallerContext context = fixture->operatorContext();
    if (!liveSession) {
        context.token = QStringLiteral("forged");
        QCOMPARE(BackendFixture::outcome([&] {
                     visitors(types, companies, chosen, cardText, text, active, anonymous, QPair<int, int>(10, 0),
                              {ordering}, context);
                 }),
                 QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired));
        return;
    }

    // The expectation, from what was stored.
    QHash<int, int> indexOfId;
    QSet<int> expected;
    // Only guests are considered, which is how employees drop out of the expectation even if they
    // are chosen by index.
    for (int i = 0; i < Visitors; ++i) {
        const Person& p = people[i];
        indexOfId.insert(p.id, i);
        // Missing cards, companies and escorts become empty texts. These contain no search text,
        // so such a guest can still match only through another field.
        const QString number = p.card ? storedCards[*p.card].number : QString();
        const QString company = p.company ? Companies[*p.company] : QString();
        const QString escort = p.escort ? people[*p.escort].name : QString();
        if ((types.isEmpty() || (p.guestType && types.contains(*p.guestType)))
            && (companies.isEmpty() || (p.company && companies.contains(*p.company)))
            && (chosen.isEmpty() || chosen.contains(i)) && (cardText.isEmpty() || number.contains(cardText))
            && (text.isEmpty() || p.name.contains(text, Qt::CaseInsensitive)
                || company.contains(text, Qt::CaseInsensitive) || escort.contains(text, Qt::CaseInsensitive))
            && (active < 0 || p.active == (active == 1)) && (anonymous < 0 || p.anonymous == (anonymous == 1)))
            expected << p.id;
    }
    // With fewer than two rows the order check and the paging would pass without showing anything.
    QVERIFY2(expected.size() > 1, "each case must leave rows to order");

    // The unpaged answer comes first and serves as the reference for the pages further down.
    const auto all =
        visitors(types, companies, chosen, cardText, text, active, anonymous, std::nullopt, {ordering}, context);
    QCOMPARE(all.totalCount_, expected.size());
    QSet<int> served;
    for (const auto& row : all.rows_) {
        // An id that was not expected falls back to person 0, whose id then differs from the
        // row's, so the first comparison fails with both values shown.
        const Person& p = people[indexOfId.value(row.userId.value_or(-1), 0)];
        QCOMPARE(row.userId, std::optional<int>(p.id));
        QCOMPARE(row.displayName, std::optional<QString>(p.name));
        QCOMPARE(row.company, p.company ? std::optional<QString>(Companies[*p.company]) : std::nullopt);
        QCOMPARE(row.guestTypeId, p.guestType ? std::optional<int>(guestTypeIds[*p.guestType]) : std::nullopt);
        QCOMPARE(row.cardId, p.card ? std::optional<int>(storedCards[*p.card].id) : std::nullopt);
        QCOMPARE(row.escortName, p.escort ? std::optional<QString>(people[*p.escort].name) : std::nullopt);
        served << p.id;
    }
    // Comparing sets shows missing and surplus guests. A set hides repeated rows; a repeat next to
    // itself is left to the order check, which demands rising ids among equal keys.
    QCOMPARE(served, expected);

    // The first ordering's key: the row's own field of that name.
    const std::function<QVariant(const VisitorRow&)> keys[] = {
        &VisitorRow::getUserId,  &VisitorRow::getDisplayName, &VisitorRow::getCompany,   &VisitorRow::getValidFrom,
        &VisitorRow::getValidTo, &VisitorRow::getIsActive,    &VisitorRow::getCardNumber};
    const QString fault = orderFault<VisitorRow>(all.rows_, keys[int(ordering) / 2], int(ordering) % 2 == 1,
                                                 [](const VisitorRow& r) { return r.userId.value_or(0); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // Page by page, the same rows in the same order and the same total.
    QList<VisitorRow> paged;
    // Ends when enough rows have arrived. The check for an empty page inside also keeps it from
    // running forever if the service stops early; 16 matches take pages of 7, 7 and 2 rows.
    for (int pageNumber = 0; paged.size() < expected.size(); ++pageNumber) {
        const auto page = visitors(types, companies, chosen, cardText, text, active, anonymous,
                                   QPair<int, int>(7, pageNumber), {ordering}, context);
        QCOMPARE(page.totalCount_, expected.size());
        QVERIFY(!page.rows_.isEmpty() && page.rows_.size() <= 7);
        paged << page.rows_;
    }
    // Compares whole rows in order, so a page must agree with the full answer in each field and
    // not just in the ids.
    QCOMPARE(paged, all.rows_);
}

void tst_BackendUserLists::cardsArePagedFilteredAndOrdered_data()
{
    QTest::addColumn<QList<int>>("owners"); // person indexes
    QTest::addColumn<QList<int>>("groups"); // indexes; -1: in no group
    QTest::addColumn<QList<int>>("departments");
    QTest::addColumn<QList<int>>("guestTypes");
    QTest::addColumn<QList<int>>("functions");
    QTest::addColumn<QString>("cardText");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<bool>("withoutGroup");
    QTest::addColumn<bool>("withoutDepartment");
    QTest::addColumn<CardOrdering>("ordering");
    QTest::addColumn<bool>("liveSession");

    using O = CardOrdering;
    const QList<int> none;
    // All 190 cards, including the 40 without an owner: with an empty group and department list
    // the two flags do not narrow anything.
    QTest::newRow("all, by number") << none << none << none << none << none << QString() << none << true << true
                                    << O::card_formattedNumberData_Ascending << true;
    QTest::newRow("all, by owner descending") << none << none << none << none << none << QString() << none << true
                                              << true << O::card_user_displayName_Descending << true;
    // Owners 0 to 12 hold cards 0 to 6 and person 250 holds card 125. Card 0 has no state and
    // comes last; cards 1, 5 and 125 share state 2 and go by id.
    QTest::newRow("chosen owners, by status")
        << QList<int>{0, 2, 4, 6, 8, 10, 12, 250} << none << none << none << none << QString() << none << true << true
        << O::card_status_state_Descending << true;
    // With the flag off, owners without a group are left out. All card owners have even indexes,
    // so those in a group are in group 0, which gives 120 cards.
    QTest::newRow("one group only") << none << QList<int>{0} << none << none << none << QString() << none << false
                                    << true << O::card_user_validTo_Ascending << true;
    // The list holds no real group, so just the 30 owners with indexes 6, 16, 26 and so on remain.
    // Cards without an owner do not count as being in no group.
    QTest::newRow("owners in no group") << none << QList<int>{-1} << none << none << none << QString() << none << true
                                        << true << O::card_formattedNumberData_Descending << true;
    // Owners have department 0 or none, so the 150 owned cards match and the 40 unowned ones must
    // be absent.
    QTest::newRow("a department or none") << none << none << QList<int>{0, -1} << none << none << QString() << none
                                          << true << true << O::card_user_validFrom_Ascending << true;
    QTest::newRow("visitor type and functions")
        << none << none << none << QList<int>{2} << QList<int>{2, 4} << QString() << none << true << true
        << O::card_formattedNumberData_Ascending << true;
    // States 1 and 3 belong to cards with an even index, apart from those whose index is a
    // multiple of 13 and which have no state.
    QTest::newRow("states and number part")
        << none << none << none << none << none << QStringLiteral("1") << QList<int>{1, 3} << true << true
        << O::card_formattedNumberData_Ascending << true;
    // The plain number has no comma, so the match must come from the formatted one: card 2 has
    // 115838 and shows "115,838".
    QTest::newRow("formatted number part") << none << none << none << none << none << QStringLiteral("5,") << none
                                           << true << true << O::card_user_displayName_Ascending << true;
    QTest::newRow("no live session") << none << none << none << none << none << QString() << none << true << true
                                     << O::card_formattedNumberData_Ascending << false;
}

void tst_BackendUserLists::cardsArePagedFilteredAndOrdered()
{
    QFETCH(QList<int>, owners);
    QFETCH(QList<int>, groups);
    QFETCH(QList<int>, departments);
    QFETCH(QList<int>, guestTypes);
    QFETCH(QList<int>, functions);
    QFETCH(QString, cardText);
    QFETCH(QList<int>, states);
    QFETCH(bool, withoutGroup);
    QFETCH(bool, withoutDepartment);
    QFETCH(CardOrdering, ordering);
    QFETCH(bool, liveSession);

    // Fixes the filters and the ordering of the case, so that the full answer, the pages and the
    // forged call differ in page and context alone.
    const auto query = [&](std::optional<QPair<int, int>> page, const CallerContext& context) {
        return cards(owners, groups, departments, guestTypes, functions, cardText, states, withoutGroup,
                     withoutDepartment, page, {ordering}, context);
    };
    if (!liveSession) {
        CallerContext forged = fixture->operatorContext();
        forged.token = QStringLiteral("forged");
        QCOMPARE(BackendFixture::outcome([&] { query(QPair<int, int>(10, 0), forged); }),
                 QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired));
        return;
    }

    // Mirrors the rule for groups and departments. With {0} chosen, an owner in group 0 passes and
    // one in group 1 does not; an owner without a group passes if the flag is set or -1 is listed.
    // A card without an owner passes only when nothing is chosen.
    const auto inGroups = [](const QList<int>& chosen, bool orNone, const std::optional<int>& owner,
                             const std::optional<int>& value) {
        if (chosen.isEmpty())
            return true;
        if (!owner)
            return false;
        return value ? chosen.contains(*value) : orNone || chosen.contains(-1);
    };
    QHash<int, int> indexOfId;
    QSet<int> expected;
    for (int c = 0; c < storedCards.size(); ++c) {
        const StoredCard& card = storedCards[c];
        indexOfId.insert(card.id, c);
        const Person* owner = card.owner ? &people[*card.owner] : nullptr;
        // Reads one optional index of the owner through a pointer to member, and gives an unset
        // value for a card without an owner.
        const auto of = [owner](std::optional<int> Person::*field) { return owner ? owner->*field : std::nullopt; };
        const std::optional<int> ownerIndex = card.owner;
        const int function = card.type ? int(cardTypes()[*card.type].function) : -1; // no function is -1
        // The conditions are joined by "and", and an empty list or text leaves its own one out.
        // The search text may be in either form of the number.
        if ((owners.isEmpty() || (ownerIndex && owners.contains(*ownerIndex)))
            && inGroups(groups, withoutGroup, ownerIndex, of(&Person::group))
            && inGroups(departments, withoutDepartment, ownerIndex, of(&Person::department))
            && (guestTypes.isEmpty() || (of(&Person::guestType) && guestTypes.contains(*of(&Person::guestType))))
            && (functions.isEmpty() || functions.contains(function))
            && (states.isEmpty() || (card.state && states.contains(int(*card.state))))
            && (cardText.isEmpty() || card.number.contains(cardText) || card.formatted.contains(cardText)))
            expected << card.id;
    }
    QVERIFY2(expected.size() > 1, "each case must leave rows to order");

    const auto all = query(std::nullopt, fixture->operatorContext());
    QCOMPARE(all.totalCount_, expected.size());
    QSet<int> served;
    for (const auto& row : all.rows_) {
        // As with the visitors, an unknown card id falls back to card 0 and fails the id
        // comparison that follows.
        const StoredCard& card = storedCards[indexOfId.value(row.cardId.value_or(-1), 0)];
        QCOMPARE(row.cardId, std::optional<int>(card.id));
        QCOMPARE(row.cardNumber, std::optional<QString>(card.number));
        QCOMPARE(row.formattedNumberData, std::optional<QString>(card.formatted));
        QCOMPARE(row.owner, card.owner ? std::optional<QString>(people[*card.owner].name) : std::nullopt);
        QCOMPARE(row.statusState, card.state ? std::optional<int>(int(*card.state)) : std::nullopt);
        QCOMPARE(row.cardTypeFunction,
                 card.type ? std::optional<int>(int(cardTypes()[*card.type].function)) : std::nullopt);
        served << card.id;
    }
    QCOMPARE(served, expected);

    // Entries match the ordering enumeration in pairs, as in the visitors test. The third one
    // gives an empty key for each row, which reduces the order check to rising ids.
    const std::function<QVariant(const CardRow&)> keys[] = {
        &CardRow::getFormattedNumberData,
        &CardRow::getOwner,
        [](const CardRow&) { return QVariant(); },
        [](const CardRow& r) {
            // The list's "valid from" is the first of three dates that is set: when the owner got
            // the card, when the type was assigned, then the card's own start.
            return db::projectionValue(r.ownerAssignedOn          ? r.ownerAssignedOn
                                           : r.cardTypeAssignedOn ? r.cardTypeAssignedOn
                                                                  : r.cardValidFrom);
        },
        [](const CardRow& r) { return db::projectionValue(r.cardValidTo ? r.cardValidTo : r.ownerValidTo); },
        &CardRow::getStatusState};
    const QString fault = orderFault<CardRow>(all.rows_, keys[int(ordering) / 2], int(ordering) % 2 == 1,
                                              [](const CardRow& r) { return r.cardId.value_or(0); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    QList<CardRow> paged;
    // Nine rows a page: the case with 190 cards needs 22 requests, and the last one brings a
    // single row.
    for (int pageNumber = 0; paged.size() < expected.size(); ++pageNumber) {
        const auto page = query(QPair<int, int>(9, pageNumber), fixture->operatorContext());
        QCOMPARE(page.totalCount_, expected.size());
        QVERIFY(!page.rows_.isEmpty() && page.rows_.size() <= 9);
        paged << page.rows_;
    }
    QCOMPARE(paged, all.rows_);
}

// Quotes, wildcards and comment marks are plain characters: they find the
// one name that holds them, and the stored rows are the same afterwards.
void tst_BackendUserLists::hostileTextsMatchLiterallyAndChangeNothing()
{
    const auto context = fixture->operatorContext();
    // Taken before the searches, so that the same unfiltered request at the end can be compared
    // with it row by row.
    const auto everyone = visitors({}, {}, {}, {}, {}, -1, -1, std::nullopt, {}, context);
    for (const QString& text : {QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("%"), QStringLiteral("_"),
                                QStringLiteral(";--"), QStringLiteral("100%_")}) {
        // Read as a wildcard, "%" or "_" would match all 240 guests. A total of 1 shows that it
        // was taken as a character.
        const auto found = visitors({}, {}, {}, {}, text, -1, -1, std::nullopt, {}, context);
        QCOMPARE(found.totalCount_, 1);
        QCOMPARE(found.rows_.first().displayName, std::optional<QString>(Hostile));
        // Card numbers consist of digits and the formatted ones add a comma, so none of these
        // texts may find a card, neither here nor in the card list.
        QCOMPARE(visitors({}, {}, {}, text, {}, -1, -1, std::nullopt, {}, context).totalCount_, 0);
        QCOMPARE(cards({}, {}, {}, {}, {}, text, {}, true, true, std::nullopt, {}, context).totalCount_, 0);
    }
    // No stored name contains this text, so the right answer is no row and no error.
    QCOMPARE(visitors({}, {}, {}, {}, QStringLiteral("x'; DROP TABLE users; --"), -1, -1, std::nullopt, {}, context)
                 .totalCount_,
             0);
    const auto after = visitors({}, {}, {}, {}, {}, -1, -1, std::nullopt, {}, context);
    QCOMPARE(after.rows_, everyone.rows_);
    QCOMPARE(after.totalCount_, Visitors);
}

// A window past the end, of no rows or before the start is empty but still
// counts every match; the first load also brings the filters' entities.
void tst_BackendUserLists::pagesOutsideTheRowsAreEmpty()
{
    const auto context = fixture->operatorContext();
    // The last pair multiplies to 2^50, more than a 32-bit int can hold. An offset computed in
    // that type could wrap round to a position inside the list.
    for (const auto& page :
         {QPair<int, int>(100, 3), QPair<int, int>(0, 0), QPair<int, int>(10, -1), QPair<int, int>(1 << 30, 1 << 20)}) {
        const auto found = visitors({}, {}, {}, {}, {}, -1, -1, page, {}, context);
        QVERIFY2(found.rows_.isEmpty(), qPrintable(QStringLiteral("(%1, %2)").arg(page.first).arg(page.second)));
        QCOMPARE(found.totalCount_, Visitors);
    }
    // Page 2 of 100 rows starts at row 200, so 40 of the 240 guests are left for it.
    const auto last = visitors({}, {}, {}, {}, {}, -1, -1, QPair<int, int>(100, 2), {}, context);
    QCOMPARE(last.rows_.size(), Visitors - 200);

    // The filters ask for an owner that does not exist and for owners without group, department or
    // type. The data set must still offer all 300 people and both departments, so its content may
    // not depend on the filters.
    const auto first = cards({-1}, {-1}, {-1}, {-1}, {}, {}, {}, false, false, std::nullopt, {}, context, true);
    QSet<int> offered;
    for (const auto& user : first.dataSet_->getEntities().value(EntityType::User))
        offered << user->getId();
    for (const Person& p : people)
        QVERIFY(offered.contains(p.id));
    QCOMPARE(first.dataSet_->getEntities().value(EntityType::Department).size(), 2);
}

void tst_BackendUserLists::cardNumbersNeedThePrivilege_data()
{
    QTest::addColumn<int>("viewCardNumbers");
    QTest::addColumn<int>("viewUserPin");
    QTest::newRow("neither") << 0 << 0;
    QTest::newRow("card numbers") << 1 << 0;
    QTest::newRow("PINs") << 0 << 1;
}

// Without the privilege the numbers are neither served nor searchable, and
// the records the filters offer come without PINs unless those are allowed.
void tst_BackendUserLists::cardNumbersNeedThePrivilege()
{
    QFETCH(int, viewCardNumbers);
    QFETCH(int, viewUserPin);
    QMap<QString, int> levels;
    // An operator without the privilege gets no entry at all, instead of one with level 0.
    if (viewCardNumbers)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), viewCardNumbers);
    if (viewUserPin)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::ViewUserPin).getKey(), viewUserPin);
    // The two digits make the name differ for each data row, "clerk 00", "clerk 10" and "clerk
    // 01", because the rows share one fixture.
    const QString name = QStringLiteral("clerk %1%2").arg(viewCardNumbers).arg(viewUserPin);
    fixture->addOperator(name, QStringLiteral("Clerk-Secret-1"), levels);
    const auto clerk = BackendFixture::contextOf(fixture->logIn(name, QStringLiteral("Clerk-Secret-1")));
    const bool shown = viewCardNumbers > 0;

    // Asks for the filter data too, as the PIN check at the end reads the users from this answer.
    // The total stays at 190 with or without the privilege: the cards are listed, only their
    // numbers are withheld.
    const auto listed = cards({}, {}, {}, {}, {}, {}, {}, true, true, std::nullopt, {}, clerk, true);
    QCOMPARE(listed.totalCount_, storedCards.size());
    for (const auto& row : listed.rows_) {
        QCOMPARE(row.cardNumber.has_value(), shown);
        QCOMPARE(row.formattedNumberData.has_value(), shown);
    }
    // "100", from card 0 with the number 100000. Its owner is person 0, a guest, so the same text
    // would find something in both lists if searching were allowed.
    const QString part = storedCards.first().number.left(3);
    QCOMPARE(cards({}, {}, {}, {}, {}, part, {}, true, true, std::nullopt, {}, clerk).totalCount_ > 0, shown);

    // Guests with an odd index have no card and so no number in either case. The check therefore
    // asks whether any row has one, not whether all do.
    const auto guests = visitors({}, {}, {}, {}, {}, -1, -1, std::nullopt, {}, clerk);
    const auto withNumber = [](const VisitorRow& r) { return r.cardNumber.has_value(); };
    QCOMPARE(std::any_of(guests.rows_.begin(), guests.rows_.end(), withNumber), shown);
    QCOMPARE(visitors({}, {}, {}, part, {}, -1, -1, std::nullopt, {}, clerk).totalCount_ > 0, shown);

    // Counts the people whose PIN came along. Password hashes must be empty for every one of them,
    // whatever the privileges.
    int pins = 0;
    for (const auto& user : listed.dataSet_->getEntitiesOfType<db::User>()) {
        QVERIFY(user->getPasswordHash().isEmpty());
        pins += user->getPin().isEmpty() ? 0 : 1;
    }
    // Compares presence and not the exact number. The "card numbers" row expects none, so that
    // privilege must not open the PINs as well.
    QCOMPARE(pins > 0, viewUserPin > 0);
}

// Runs on a QCoreApplication, without a display. The moc output follows because the test class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_BackendUserLists)
#include "tst_BackendUserLists.moc"
