// The card list and its spreadsheet through the users service: a few dozen
// cards with owners of equal names, issuers old and new, types, states and
// links made at different times, filtered, ordered and paged in the database
// and compared with what the test computes from what it stored.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/IUsersAPIServiceAuthorizator.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardIssuerRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/User.h"

#include <QtTest>

#include <algorithm>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using db::EntityType;
using Row = db::CardQuery::getProjectionForCardListRow;
using Ordering = db::CardQuery::getProjectionForCardListOrdering;

namespace {

// There are fewer owners than owned cards, so owners wrap around: cards 0 to 23 go to owners 0 to
// 23 and cards 24 to 35 to owners 0 to 11, who thus hold two cards each.
constexpr int Owners = 24;
constexpr int Cards = 48;
constexpr int OwnedCards = 36; // cards 0..35 have an owner, the rest none
// Names that tie once case is set aside, so that pages meet equal keys.
const QStringList Names{QStringLiteral("anna"), QStringLiteral("Anna"), QStringLiteral("Bela"), QStringLiteral("_x"),
                        QStringLiteral("cecil")};
// The current issuer's name is looked up here by the same index that selects the administrator
// created for it in store(), so both must keep the same length and order.
const QStringList Issuers{QStringLiteral("zed Issuer"), QStringLiteral("Alpha issuer"), QStringLiteral("beta Issuer")};
// Validity dates are whole days counted from here. The times at which links were made come from
// the fixture's clock instead, so the two kinds of date must not be mixed when an expectation
// changes.
const QDateTime Base(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

// A card type as the filters see it. The list filters by kind and by function separately, so both
// are kept although a card is linked to one type.
struct TypeSpec
{
    db::CardTypeKind kind;
    db::CardTypeFunction function;
};

// The first two share a kind and differ in function, so a filter by kind Card could not tell them
// apart while a filter by function can. Pin belongs to the third alone.
const QList<TypeSpec> Types{{db::CardTypeKind::Card, db::CardTypeFunction::UserCard},
                            {db::CardTypeKind::Card, db::CardTypeFunction::VisitorCard},
                            {db::CardTypeKind::Pin, db::CardTypeFunction::TemporaryCard}};

// What the test stores, by index; ids and link times after storing.
struct Owner
{
    int id = 0;
    QString name;
    std::optional<int> department, group, guestType; // indexes
    // When set, the first save links the owner to this department and not to the current one. A
    // later save ends that link, so neither the rows nor the filters may still find it.
    std::optional<int> formerDepartment; // left when the first owners got their cards
    QDateTime validTo;
};

struct StoredCard
{
    int id = 0;
    QString number;
    QString formatted;
    // Indexes rather than ids, because the description is complete before anything is stored. Only
    // the id and the two link times are filled in by store().
    std::optional<int> owner; // index
    std::optional<int> type; // index into Types
    std::optional<int> state;
    std::optional<int> issuer; // index of the current issuer
    std::optional<int> formerIssuer; // its link ended
    QDateTime validFrom, validTo;
    QDateTime ownerSince, typeSince;
};

// Derives an owner from its index alone, with different divisors so that the properties combine.
// Owner 5 is named anna, moved from department 0 to 2, is in group 2, has guest type 1 and no end
// of validity.
Owner ownerAt(int i)
{
    Owner o;
    o.name = Names[i % Names.size()];
    // Every fourth owner ends up in no department. Those all have a former one, so "no department"
    // here means a department that was left, not one that was never joined.
    if (i % 4 != 0)
        o.department = i % 3;
    // The former index is one ahead of the current one modulo 3, so for owners with i % 4 == 1 the
    // two differ: owner 9 goes from department 1 to 0. Owners with remainder 2 or 3 stay where
    // they began.
    if (i % 4 <= 1)
        o.formerDepartment = (i + 1) % 3;
    if (i % 5 != 1)
        o.group = i % 3;
    if (i % 3 != 0)
        o.guestType = i % 2;
    // Only even owners have an end date, and i % 7 makes some equal: owners 0 and 14 both end 40
    // days after the base, so the validity ordering meets ties.
    if (i % 2 == 0)
        o.validTo = Base.addDays(40 + i % 7);
    return o;
}

// Derives a card from its index. The divisors 7, 9, 4, 10, 6 and 5 spread the gaps, so that a card
// may lack a type, a state, an issuer or a date independently of the others.
StoredCard cardAt(int c)
{
    StoredCard card;
    // The largest product is 47 * 7907 = 371629, below the modulus, so the numbers are distinct
    // and rise with the index. All have six digits, which makes their order as text the same as
    // their order as numbers. More cards could break both.
    const int value = 200000 + (c * 7907) % 700000;
    card.number = QString::number(value);
    // The last three digits are padded with zeros: card 43 has the value 540001 and becomes
    // "540,001". Without the padding it would read "540,1" and neither match nor sort like the
    // stored number.
    card.formatted = QStringLiteral("%1,%2").arg(value / 1000).arg(value % 1000, 3, 10, QLatin1Char('0'));
    if (c < OwnedCards)
        card.owner = c % Owners;
    if (c % 7 != 3)
        card.type = c % Types.size();
    // States run from 1 to 4; the value is cast directly to the state enumeration when stored.
    if (c % 9 != 4)
        card.state = 1 + c % 4;
    if (c % 4 != 2)
        card.issuer = c % Issuers.size();
    // Applies to cards 0, 10, 20, 30 and 40. Card 0 passes from issuer 1 to issuer 0, while cards
    // 10 and 30 have no current issuer, so their row must show none although a link once existed.
    if (c % 10 == 0)
        card.formerIssuer = (c + 1) % Issuers.size();
    if (c % 6 == 1)
        card.validFrom = Base.addDays(c % 5);
    if (c % 5 == 2)
        card.validTo = Base.addDays(20 + c % 3);
    return card;
}

// One set of filters and an ordering, in the test's own indexes. Both expectedOrder() and list()
// read it, the first to compute the answer and the second to ask for it, so a new filter has to be
// added to both.
struct Case
{
    QList<int> owners, groups, departments, guestTypes; // indexes; -1 as sent
    QList<int> kinds, functions, states;
    QString number;
    bool withoutGroup = false, withoutDepartment = false;
    QList<Ordering> ordering;
};

// Empty keys first; ties by id.
int compareKeys(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    if (a.userType() == QMetaType::QString)
        return a.toString().compare(b.toString());
    if (a.userType() == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
    return a.toInt() - b.toInt();
}

} // namespace

// Lets a Case travel as a column value of the data-driven test. It has to stand at global scope,
// outside the unnamed namespace, and before the first addColumn<Case>.
Q_DECLARE_METATYPE(Case)

class tst_BackendCardList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listMatchesThePlainExpectation_data();
    void listMatchesThePlainExpectation();
    void hostileNumberTextsMatchNothingAndChangeNothing();
    void numbersStayWithTheirRight_data();
    void numbersStayWithTheirRight();
    void exportWritesTheListsRowsInItsOrder();
    void exportAndListRules_data();
    void exportAndListRules();

private:
    void store();
    CallerContext clerk(int viewCardNumbers, int page = 1);
    Row expectedRow(int c) const;
    QList<int> expectedOrder(const Case& given, bool numbersShown) const;
    common::ProjectionDataResponse<Row> list(const Case& given, std::optional<QPair<int, int>> page,
                                             const CallerContext& context);
    QByteArray exported(const Case& given, const CallerContext& context);

    std::unique_ptr<BackendFixture> fixture;
    std::shared_ptr<common::IUsersAPIService> users;
    QList<Owner> owners;
    QList<StoredCard> cards;
    QList<int> departmentIds, groupIds, guestTypeIds;
    // Counts the operators made so far, so that each call of clerk() gets a user name of its own
    // even across test rows.
    int clerks = 0;
};

// Runs once before all tests, which then share the stored cards. The tests therefore only read,
// and the descriptions in owners and cards stay valid for each of them.
void tst_BackendCardList::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    users = fixture->runtime().get<common::IUsersAPIService>();
    store();
}

void tst_BackendCardList::cleanupTestCase()
{
    // The service came from the fixture's runtime, so this reference is given up before the
    // fixture is destroyed.
    users.reset();
    fixture.reset();
}

// Three saves an hour apart: the entities with the types, then most owners
// and issuers (one issuer replaced, some owners leaving a department for
// another or for none), then the last owners.
void tst_BackendCardList::store()
{
    auto& store = *fixture->runtime().store();
    auto set = std::make_shared<DataSet>();
    // The lambdas capture the set by reference, so after a save they fill the fresh one. The
    // entity is returned as its base class; the static casts below hold only while the requested
    // type matches the class cast to.
    const auto created = [&](EntityType type) {
        auto entity = store.create(type);
        set->addEntities({entity}, DataSet::createdTag);
        return entity;
    };
    // The keys are ordered as each relation expects: card first for type, status and issuer, user
    // first for department and access group, but owner before card for ownership and guest type
    // before user. Swapping them would link the wrong entities.
    const auto link = [&](std::shared_ptr<db::Relation> relation, int first, int second,
                          const QString& tag = DataSet::createdTag) {
        set->addRelations({common::RelationWithKeys(relation, first, second)}, tag);
    };
    // Stores what has been gathered and starts an empty set, so nothing is sent twice. The
    // returned ids, grouped by entity type, lead from the id an entity had before storing to the
    // stored one.
    const auto save = [&] {
        const auto ids = store.persistDataSet(set);
        set = std::make_shared<DataSet>();
        return ids;
    };
    QList<std::shared_ptr<db::Entity>> typeEntities, departments, groups, guestTypes, admins, userEntities,
        cardEntities;
    for (const TypeSpec& spec : Types) {
        auto type = std::static_pointer_cast<db::CardType>(created(EntityType::CardType));
        type->setKind(spec.kind);
        type->setFunction(spec.function);
        typeEntities << type;
    }
    for (int i = 0; i < 3; ++i) {
        auto department = std::static_pointer_cast<db::Department>(created(EntityType::Department));
        department->setName(QStringLiteral("Department %1").arg(i));
        departments << department;
        groups << created(EntityType::AccessGroup);
        auto admin = std::static_pointer_cast<db::Administrator>(created(EntityType::Administrator));
        admin->setUsername(QStringLiteral("issuer%1").arg(i));
        admin->setFullName(Issuers[i]);
        admins << admin;
    }
    for (int i = 0; i < 2; ++i) {
        auto type = std::static_pointer_cast<db::GuestType>(created(EntityType::GuestType));
        type->setName(QStringLiteral("Guest type %1").arg(i));
        guestTypes << type;
    }
    for (int i = 0; i < Owners; ++i) {
        owners << ownerAt(i);
        auto user = std::static_pointer_cast<db::User>(created(EntityType::User));
        user->setDisplayName(owners[i].name);
        user->setValidTo(owners[i].validTo);
        userEntities << user;
    }
    for (int c = 0; c < Cards; ++c) {
        cards << cardAt(c);
        auto card = std::static_pointer_cast<db::Card>(created(EntityType::Card));
        card->setNumber(cards[c].number);
        card->setFormattedNumberData(cards[c].formatted);
        card->setValidFrom(cards[c].validFrom);
        card->setValidTo(cards[c].validTo);
        cardEntities << card;
        if (cards[c].type)
            link(std::make_shared<db::CardCardTypeRelation>(), card->getId(), typeEntities[*cards[c].type]->getId());
        // Each card with a state gets a status entity of its own, unlike types and issuers, which
        // many cards share.
        if (cards[c].state) {
            auto status = std::static_pointer_cast<db::CardStatus>(created(EntityType::CardStatus));
            status->setState(db::CardStatusState(*cards[c].state));
            link(std::make_shared<db::CardStatusRelation>(), card->getId(), status->getId());
        }
    }
    for (int i = 0; i < Owners; ++i) {
        const Owner& o = owners[i];
        const int user = userEntities[i]->getId();
        // One who left a department joins the current one after leaving it.
        if (o.formerDepartment)
            link(std::make_shared<db::DepartmentUserRelation>(), user, departments[*o.formerDepartment]->getId());
        else if (o.department)
            link(std::make_shared<db::DepartmentUserRelation>(), user, departments[*o.department]->getId());
        if (o.group)
            link(std::make_shared<db::AccessGroupUserRelation>(), user, groups[*o.group]->getId());
        if (o.guestType)
            link(std::make_shared<db::GuestTypeUsersRelation>(), guestTypes[*o.guestType]->getId(), user);
    }
    // Read just before the save that makes the type links, since the rows must later show exactly
    // this time as the assignment time. Moving the clock between the two would break the
    // comparison.
    const QDateTime typesSince = fixture->now();
    const auto first = save();
    // Looks up the id given on storing and falls back to the entity's own id when the result has
    // no entry for it. From here on links use stored ids, as the entities belong to an earlier
    // save.
    const auto stored = [&first](EntityType type, const std::shared_ptr<db::Entity>& entity) {
        return first.value(type).value(entity->getId(), entity->getId());
    };
    for (int i = 0; i < Owners; ++i)
        owners[i].id = stored(EntityType::User, userEntities[i]);
    for (int c = 0; c < Cards; ++c) {
        cards[c].id = stored(EntityType::Card, cardEntities[c]);
        if (cards[c].type)
            cards[c].typeSince = typesSince;
    }
    for (int i = 0; i < 3; ++i) {
        departmentIds << stored(EntityType::Department, departments[i]);
        groupIds << stored(EntityType::AccessGroup, groups[i]);
    }
    for (const auto& type : guestTypes)
        guestTypeIds << stored(EntityType::GuestType, type);
    QList<int> adminIds;
    for (const auto& admin : admins)
        adminIds << stored(EntityType::Administrator, admin);

    // Links a range of cards to their owners at the current fixture time and saves. The save also
    // carries whatever was put in the set beforehand, which is how issuer and department changes
    // get the same moment. The range must stay below OwnedCards, because the owner is dereferenced
    // unchecked.
    const auto ownersFrom = [&](int from, int to) {
        const QDateTime since = fixture->now();
        for (int c = from; c < to; ++c) {
            link(std::make_shared<db::CardUserRelation>(), owners[*cards[c].owner].id, cards[c].id);
            cards[c].ownerSince = since;
        }
        save();
    };
    // Owner links must be later than type links: the "issued on" ordering prefers the owner's
    // time, and with equal times a wrong choice between the two would go unnoticed.
    fixture->advance(3600 * 1000);
    for (const StoredCard& card : qAsConst(cards)) {
        if (card.formerIssuer)
            link(std::make_shared<db::CardIssuerRelation>(), card.id, adminIds[*card.formerIssuer]);
    }
    ownersFrom(0, 12);
    fixture->advance(3600 * 1000);
    for (const Owner& o : qAsConst(owners)) {
        if (!o.formerDepartment)
            continue;
        // The ended link is named by the same keys as the one made in the first save, with the
        // deleted tag. The new department, if there is one, enters in the same save.
        link(std::make_shared<db::DepartmentUserRelation>(), o.id, departmentIds[*o.formerDepartment],
             DataSet::deletedTag);
        if (o.department)
            link(std::make_shared<db::DepartmentUserRelation>(), o.id, departmentIds[*o.department]);
    }
    // Ends the former issuers and adds every current one. Card 0 thereby has one ended and one
    // live link, and a query that ignored the end would return it twice or under the wrong name.
    for (const StoredCard& card : qAsConst(cards)) {
        if (card.formerIssuer)
            link(std::make_shared<db::CardIssuerRelation>(), card.id, adminIds[*card.formerIssuer],
                 DataSet::deletedTag);
        if (card.issuer)
            link(std::make_shared<db::CardIssuerRelation>(), card.id, adminIds[*card.issuer]);
    }
    ownersFrom(12, 30);
    fixture->advance(3600 * 1000);
    // An owner's two cards can have different link times: owner 6 gets card 6 one hour after the
    // first save and card 30 three hours after it. The time belongs to the link, not to the owner.
    ownersFrom(30, OwnedCards);
}

// Logs in a new operator with just the given levels. A level of 0 leaves the key out of the map
// altogether instead of granting it at level 0.
CallerContext tst_BackendCardList::clerk(int viewCardNumbers, int page)
{
    QMap<QString, int> levels;
    if (page)
        levels.insert(QStringLiteral("ICardListPage"), page);
    if (viewCardNumbers)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), viewCardNumbers);
    const QString name = QStringLiteral("clerk%1").arg(++clerks);
    const QString password = QStringLiteral("Clerk-Secret-1");
    return fixture->loggedInOperator(name, password, levels);
}

// Builds the full row for a caller who may see numbers. What a card lacks stays an empty optional.
// Former departments and issuers are left out on purpose, so a row that still shows one fails the
// comparison.
Row tst_BackendCardList::expectedRow(int c) const
{
    const StoredCard& card = cards[c];
    // A default QDateTime is invalid and stands for "no date"; the row expresses that as an empty
    // optional.
    const auto time = [](const QDateTime& t) { return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt; };
    Row row;
    row.cardId = card.id;
    row.cardNumber = card.number;
    row.formattedNumberData = card.formatted;
    row.cardValidFrom = time(card.validFrom);
    row.cardValidTo = time(card.validTo);
    if (card.type) {
        row.cardTypeKind = int(Types[*card.type].kind);
        row.cardTypeFunction = int(Types[*card.type].function);
        row.cardTypeAssignedOn = card.typeSince;
    }
    if (card.owner) {
        const Owner& o = owners[*card.owner];
        row.owner = o.name;
        row.ownerValidTo = time(o.validTo);
        row.ownerAssignedOn = card.ownerSince;
        if (o.department)
            row.ownerDepartment = QStringLiteral("Department %1").arg(*o.department);
    }
    if (card.issuer)
        row.issuer = Issuers[*card.issuer];
    row.statusState = card.state;
    return row;
}

// The cards the case keeps, in its order, by index.
QList<int> tst_BackendCardList::expectedOrder(const Case& given, bool numbersShown) const
{
    // An empty choice keeps everything, even with the "or none" flag set. Otherwise a card needs
    // an owner: one without an owner is dropped even when -1 is chosen, since "in no group" speaks
    // of the owner. An owner with no value passes by the flag or by -1.
    const auto inGroups = [](const QList<int>& chosen, bool orNone, const Owner* owner, std::optional<int> Owner::*of) {
        if (chosen.isEmpty())
            return true;
        if (!owner)
            return false;
        const auto value = owner->*of;
        return value ? chosen.contains(*value) : orNone || chosen.contains(-1);
    };
    QList<int> kept;
    for (int c = 0; c < Cards; ++c) {
        const StoredCard& card = cards[c];
        const Owner* owner = card.owner ? &owners[*card.owner] : nullptr;
        const std::optional<TypeSpec> type = card.type ? std::optional<TypeSpec>(Types[*card.type]) : std::nullopt;
        // All filters must hold, while the values within one are alternatives. Guest types have no
        // "none": -1 equals no index and so keeps nobody. A number text matches either spelling,
        // but finds nothing at all when the numbers are hidden from the caller.
        if ((given.owners.isEmpty() || (card.owner && given.owners.contains(*card.owner)))
            && inGroups(given.groups, given.withoutGroup, owner, &Owner::group)
            && inGroups(given.departments, given.withoutDepartment, owner, &Owner::department)
            && (given.guestTypes.isEmpty()
                || (owner && owner->guestType && given.guestTypes.contains(*owner->guestType)))
            && (given.kinds.isEmpty() || (type && given.kinds.contains(int(type->kind))))
            && (given.functions.isEmpty() || (type && given.functions.contains(int(type->function))))
            && (given.states.isEmpty() || (card.state && given.states.contains(*card.state)))
            && (given.number.isEmpty()
                || (numbersShown && (card.number.contains(given.number) || card.formatted.contains(given.number)))))
            kept << c;
    }
    // Only the first ordering counts here, and without one the list goes by number ascending.
    const Ordering ordering = given.ordering.value(0, Ordering::card_formattedNumberData_Ascending);
    const auto key = [&](int c) -> QVariant {
        const Row row = expectedRow(c);
        // Names compare in lower case, which puts "_x" before "anna"; in upper case it would come
        // after "BELA". A missing name becomes an empty text and sorts first either way.
        const auto text = [](const std::optional<QString>& t) { return t.value_or(QString()).toLower(); };
        // Takes the first date present. For validity, card 2 has its own end 22 days after the
        // base, which wins over its owner's 42, while card 0 has none and uses its owner's 40.
        // Cards 38 and 45 have no date to be issued on and get an empty key.
        const auto first = [](std::initializer_list<std::optional<QDateTime>> times) -> QVariant {
            for (const auto& t : times) {
                if (t)
                    return *t;
            }
            return {};
        };
        // Relies on each ascending value being even and its descending partner the next odd
        // number. Clearing the lowest bit leads both to one case, and the bit itself gives the
        // direction below.
        switch (Ordering(int(ordering) & ~1)) {
        case Ordering::card_formattedNumberData_Ascending:
            // With hidden numbers all keys are empty and tie, which leaves the order to the ids.
            // Sorting by the real number would reveal something about it.
            return numbersShown ? QVariant(*row.formattedNumberData) : QVariant();
        case Ordering::card_user_displayName_Ascending:
            return text(row.owner);
        case Ordering::card_issuerAdmin_fullName_Ascending:
            return text(row.issuer);
        case Ordering::card_user_validFrom_Ascending:
            return first({row.ownerAssignedOn, row.cardTypeAssignedOn, row.cardValidFrom});
        case Ordering::card_user_validTo_Ascending:
            return first({row.cardValidTo, row.ownerValidTo});
        default:
            return row.statusState ? QVariant(*row.statusState) : QVariant();
        }
    };
    const bool descending = int(ordering) % 2 == 1;
    std::stable_sort(kept.begin(), kept.end(), [&](int a, int b) {
        const int order = compareKeys(key(a), key(b));
        // Descending reverses only the keys, so empty ones move to the end. Ties still go by
        // rising id in both directions, which means a descending list is not simply the ascending
        // one reversed.
        if (order != 0)
            return descending ? order > 0 : order < 0;
        return cards[a].id < cards[b].id;
    });
    return kept;
}

// Turns the case's indexes into stored ids and asks the service. The page is a pair of row count
// and page number from zero; without one all rows come back.
common::ProjectionDataResponse<Row> tst_BackendCardList::list(const Case& given, std::optional<QPair<int, int>> page,
                                                              const CallerContext& context)
{
    const auto indexed = [](const QList<int>& indexes, const QList<int>& ids) {
        QList<int> out;
        // Negative values pass unchanged because the service itself gives -1 its meaning. Any
        // other index must exist, or value() would silently send 0.
        for (const int index : indexes)
            out << (index < 0 ? index : ids.value(index));
        return out;
    };
    QList<int> ownerIds;
    for (const int index : given.owners)
        ownerIds << owners[index].id;
    QList<db::CardTypeKind> kinds;
    for (const int kind : given.kinds)
        kinds << db::CardTypeKind(kind);
    QList<db::CardTypeFunction> functions;
    for (const int function : given.functions)
        functions << db::CardTypeFunction(function);
    QList<db::CardStatusState> states;
    for (const int state : given.states)
        states << db::CardStatusState(state);
    return BackendFixture::result(users->getDataForCardListPage(
        ownerIds, indexed(given.groups, groupIds), indexed(given.departments, departmentIds),
        indexed(given.guestTypes, guestTypeIds), kinds, functions, given.number, common::CardDisplayFormat::F6h10d,
        states, context, given.withoutGroup, given.withoutDepartment, page, given.ordering, false));
}

// Exports with the case's groups, departments, number, states, flags and ordering. Its owners,
// guest types, kinds and functions are not passed on, so a case that uses them would export more
// cards than list() returns.
QByteArray tst_BackendCardList::exported(const Case& given, const CallerContext& context)
{
    const auto indexed = [](const QList<int>& indexes, const QList<int>& ids) {
        QList<int> out;
        for (const int index : indexes)
            out << (index < 0 ? index : ids.value(index));
        return out;
    };
    QList<db::CardStatusState> states;
    for (const int state : given.states)
        states << db::CardStatusState(state);
    common::ExportFormats formats;
    // The expected sheet name and headers are the English ones, so they depend on this choice.
    formats.language = common::Localizer::english;
    // Deliberately another format than the F6h10d passed to the call below, so the test can tell
    // that the sheet's numbers follow the export formats.
    formats.cardFormat = int(common::CardDisplayFormat::F2h10d4h10d);
    const common::XlsxExportTheme theme{QStringLiteral("Porvane"), QStringLiteral("#5473B5"),
                                        QStringLiteral("Halvek sp. k.")};
    return BackendFixture::result(
               users->exportCards({}, indexed(given.groups, groupIds), indexed(given.departments, departmentIds), {},
                                  {}, {}, given.number, common::CardDisplayFormat::F6h10d, states, given.withoutGroup,
                                  given.withoutDepartment, given.ordering, formats, theme, context))
        .data_;
}

void tst_BackendCardList::listMatchesThePlainExpectation_data()
{
    // The column names here must equal the names fetched in the test function, and the type must
    // match too.
    QTest::addColumn<Case>("given");
    using O = Ordering;
    const auto ordered = [](O ordering) {
        Case given;
        given.ordering = {ordering};
        return given;
    };
    QTest::newRow("no ordering: by number") << Case{};
    const QList<QPair<const char*, O>> orderings{{"number", O::card_formattedNumberData_Ascending},
                                                 {"number descending", O::card_formattedNumberData_Descending},
                                                 {"owner", O::card_user_displayName_Ascending},
                                                 {"owner descending", O::card_user_displayName_Descending},
                                                 {"issuer", O::card_issuerAdmin_fullName_Ascending},
                                                 {"issuer descending", O::card_issuerAdmin_fullName_Descending},
                                                 {"issued on", O::card_user_validFrom_Ascending},
                                                 {"issued on descending", O::card_user_validFrom_Descending},
                                                 {"validity", O::card_user_validTo_Ascending},
                                                 {"validity descending", O::card_user_validTo_Descending},
                                                 {"status", O::card_status_state_Ascending},
                                                 {"status descending", O::card_status_state_Descending}};
    for (const auto& [name, ordering] : orderings)
        QTest::newRow(name) << ordered(ordering);

    Case chosen = ordered(O::card_user_displayName_Ascending);
    // Seven cards: 0, 24, 5 and 29 belong to an anna, 7, 31 and 12 to a Bela. With pages of five
    // the first break falls among the three Belas, where only the id decides.
    chosen.owners = {0, 5, 7, 12};
    QTest::newRow("chosen owners") << chosen;
    Case group = ordered(O::card_issuerAdmin_fullName_Descending);
    group.groups = {1};
    QTest::newRow("one group") << group;
    group.withoutGroup = true;
    QTest::newRow("one group or none, by the flag") << group;
    Case noGroup = ordered(O::card_user_displayName_Descending);
    noGroup.groups = {-1};
    QTest::newRow("in no group") << noGroup;
    noGroup.groups = {2, -1};
    QTest::newRow("a group or none") << noGroup;
    Case department = ordered(O::card_user_displayName_Ascending);
    // Owner 5 left department 0 for 2, so cards 5 and 29 must be missing here, while owner 9 came
    // to 0 from 1 and must be found.
    department.departments = {0};
    QTest::newRow("one department") << department;
    // Keeps nine cards, those of owners 0, 4, 8, 12, 16 and 20. Cards without any owner are not
    // among them.
    department.departments = {-1};
    QTest::newRow("in no department") << department;
    department.departments = {0};
    department.withoutDepartment = true;
    QTest::newRow("one department or none, by the flag") << department;
    Case guests = ordered(O::card_status_state_Ascending);
    guests.guestTypes = {1};
    QTest::newRow("a visitor type") << guests;
    guests.guestTypes = {-1};
    QTest::newRow("visitor type -1 keeps nobody") << guests;
    Case kinds = ordered(O::card_user_validFrom_Descending);
    kinds.kinds = {int(db::CardTypeKind::Pin)};
    QTest::newRow("a kind") << kinds;
    Case functions = ordered(O::card_formattedNumberData_Descending);
    functions.functions = {int(db::CardTypeFunction::VisitorCard), int(db::CardTypeFunction::TemporaryCard)};
    QTest::newRow("two functions") << functions;
    Case states = ordered(O::card_user_validTo_Descending);
    states.states = {1, 3};
    QTest::newRow("two states") << states;
    Case number = ordered(O::card_formattedNumberData_Ascending);
    number.number = QStringLiteral("3");
    QTest::newRow("part of the number") << number;
    // The comma occurs only in the formatted text, so a match proves that this text is searched
    // too. Card 12, "294,884", is one.
    number.number = QStringLiteral("4,");
    QTest::newRow("part of the formatted number") << number;
    Case all = ordered(O::card_user_displayName_Descending);
    // Card 28 passes: its owner 4 is in no department and in group 1, its state is 1 and it is a
    // visitor card. Card 4 has the same owner but no state, so the state filter drops it.
    all.departments = {1, -1};
    all.groups = {0, 1};
    all.states = {1, 2, 3};
    all.functions = {int(db::CardTypeFunction::UserCard), int(db::CardTypeFunction::VisitorCard)};
    QTest::newRow("filters together") << all;
}

// Every matching card once, in the expected order, with its row's values;
// page by page the same cards and the same count, whatever keys tie.
void tst_BackendCardList::listMatchesThePlainExpectation()
{
    QFETCH(Case, given);
    const auto context = fixture->operatorContext();
    const QList<int> expected = expectedOrder(given, true);

    const auto all = list(given, std::nullopt, context);
    QCOMPARE(all.totalCount_, expected.size());
    QList<Row> rows;
    for (const int c : expected)
        rows << expectedRow(c);
    // Rows are compared before their number, up to the shorter list, so that a failure names the
    // first card out of place instead of just two sizes.
    for (int i = 0; i < qMin(rows.size(), all.rows_.size()); ++i)
        QVERIFY2(all.rows_[i] == rows[i],
                 qPrintable(QStringLiteral("row %1: card %2, expected card %3")
                                .arg(i)
                                .arg(all.rows_[i].cardId.value_or(0))
                                .arg(*rows[i].cardId)));
    QCOMPARE(all.rows_.size(), rows.size());

    QList<Row> paged;
    // The bound includes equality, so a count divisible by five also asks for the empty page after
    // the last, and a case without matches still asks for page 0. For 48 cards the tenth page
    // holds the remaining 3.
    for (int page = 0; page * 5 <= expected.size(); ++page) {
        const auto found = list(given, QPair<int, int>(5, page), context);
        QCOMPARE(found.totalCount_, expected.size());
        QCOMPARE(found.rows_.size(), qMin(5, expected.size() - page * 5));
        paged << found.rows_;
    }
    QCOMPARE(paged, rows);
    // A page past the end, of no rows or before the start is empty and
    // still counts every match.
    for (const auto& outside : {QPair<int, int>(5, 1000), QPair<int, int>(0, 0), QPair<int, int>(10, -1)}) {
        const auto found = list(given, outside, context);
        QVERIFY(found.rows_.isEmpty());
        QCOMPARE(found.totalCount_, expected.size());
    }
}

// Quotes, wildcards and statement text are characters of a number: none
// has them, and the cards are all there afterwards.
void tst_BackendCardList::hostileNumberTextsMatchNothingAndChangeNothing()
{
    const auto context = fixture->operatorContext();
    // The unfiltered rows from before the texts are sent; comparing them again at the end covers
    // what the list calls as well as the exports may have done to the cards.
    const auto before = list({}, std::nullopt, context);
    QCOMPARE(before.totalCount_, Cards);
    for (const QString& text :
         {QStringLiteral("' OR 1=1 --"), QStringLiteral("\"; DROP TABLE e_card; --"), QStringLiteral("%"),
          QStringLiteral("_"), QStringLiteral("2' OR '1'='1"), QStringLiteral("1); DELETE FROM e_card; --")}) {
        Case given;
        given.number = text;
        const auto found = list(given, QPair<int, int>(10, 0), context);
        QVERIFY2(found.totalCount_ == 0 && found.rows_.isEmpty(), qPrintable(text));
        // An empty outcome means that the export ended without an exception, even though no card
        // matches.
        QCOMPARE(BackendFixture::outcome([&] { exported(given, context); }), QString());
    }
    const auto after = list({}, std::nullopt, context);
    QCOMPARE(after.rows_, before.rows_);
}

void tst_BackendCardList::numbersStayWithTheirRight_data()
{
    QTest::addColumn<int>("viewCardNumbers");
    QTest::newRow("without the right") << 0;
    QTest::newRow("with it") << 1;
}

// Without the right no row has a number, no number text finds a card and
// the number ordering is the id's, both ways.
void tst_BackendCardList::numbersStayWithTheirRight()
{
    QFETCH(int, viewCardNumbers);
    const bool shown = viewCardNumbers > 0;
    // The clerk always has the list page at level 1, so the two rows of the test differ only in
    // the right to see numbers.
    const auto context = clerk(viewCardNumbers);
    for (const Ordering ordering :
         {Ordering::card_formattedNumberData_Ascending, Ordering::card_formattedNumberData_Descending}) {
        Case given;
        given.ordering = {ordering};
        const QList<int> expected = expectedOrder(given, shown);
        const auto found = list(given, std::nullopt, context);
        QCOMPARE(found.totalCount_, Cards);
        QList<int> served, expectedIds;
        for (const auto& row : found.rows_) {
            // A hidden number has to be absent, not an empty text, and the formatted spelling must
            // be withheld together with the plain one.
            QCOMPARE(row.cardNumber.has_value(), shown);
            QCOMPARE(row.formattedNumberData.has_value(), shown);
            served << *row.cardId;
        }
        for (const int c : expected)
            expectedIds << cards[c].id;
        QCOMPARE(served, expectedIds);
    }
    Case search;
    // The first three digits of card 0, "200", which certainly match when numbers are visible.
    // Without the right the count must be 0 as well, since a positive count alone would confirm a
    // guessed number.
    search.number = cards.first().number.left(3);
    QCOMPARE(list(search, QPair<int, int>(10, 0), context).totalCount_ > 0, shown);
}

// The sheet holds the list's cards in the list's order, each with the
// list's values; the numbers in the chosen card format.
void tst_BackendCardList::exportWritesTheListsRowsInItsOrder()
{
    const auto context = fixture->operatorContext();
    // The first case exports every card, including those without an owner or issuer. The second
    // narrows to department 2 or none and so also checks that the export translates -1 as the list
    // does.
    const QList<QPair<QList<int>, Ordering>> cases{{{}, Ordering::card_issuerAdmin_fullName_Descending},
                                                   {{2, -1}, Ordering::card_user_displayName_Ascending}};
    for (const auto& [departments, ordering] : cases) {
        Case given;
        given.departments = departments;
        given.ordering = {ordering};
        const auto listed = list(given, std::nullopt, context).rows_;
        // Guards against a comparison that would pass because hardly any rows are left.
        QVERIFY(listed.size() > 5);
        const auto document = backend::XlsxDocument::fromBytes(exported(given, context));
        QCOMPARE(document.sheets.size(), 1);
        const auto& sheet = document.sheets.first();
        QCOMPARE(sheet.name, QStringLiteral("Cards"));
        QStringList headers;
        for (int column = 1; column <= 8; ++column)
            headers << sheet.cell(1, column).value.toString();
        QCOMPARE(headers,
                 (QStringList{QStringLiteral("Card number"), QStringLiteral("Kind"), QStringLiteral("Function"),
                              QStringLiteral("Owner"), QStringLiteral("Issuer"), QStringLiteral("Issued on"),
                              QStringLiteral("Validity"), QStringLiteral("Status")}));
        QCOMPARE(sheet.rows.size(), listed.size() + 1);
        for (int i = 0; i < listed.size(); ++i) {
            const Row& row = listed[i];
            const int line = i + 2;
            // Computed from the plain number, because the row's formatted text is in the stored
            // spelling and not in the one chosen for the export.
            QCOMPARE(sheet.cell(line, 1).value.toString(),
                     common::CardFormatHelper::formattedFromNumber(row.cardNumber->toULongLong(),
                                                                   common::CardDisplayFormat::F2h10d4h10d));
            QCOMPARE(sheet.cell(line, 4).value.toString(), row.owner.value_or(QString()));
            QCOMPARE(sheet.cell(line, 5).value.toString(), row.issuer.value_or(QString()));
            // Only the presence of a status is compared, not its wording; a card without a state
            // must leave the cell empty.
            QCOMPARE(sheet.cell(line, 8).value.toString().isEmpty(), !row.statusState.has_value());
        }
    }
}

void tst_BackendCardList::exportAndListRules_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("viewCardNumbers");
    QTest::addColumn<bool>("lists");
    QTest::addColumn<bool>("exports");
    QTest::newRow("nothing") << 0 << 0 << false << false;
    QTest::newRow("the page reads") << 1 << 0 << true << false;
    // A higher level on the page does not make up for a missing level on the numbers: page 2 with
    // numbers 1 lists but does not export, while page 1 with numbers 2 does both.
    QTest::newRow("seeing numbers is not exporting them") << 2 << 1 << true << false;
    QTest::newRow("numbers at level 2 export") << 1 << 2 << true << true;
}

// The facade's rules, and the backend's own refusal of the export.
void tst_BackendCardList::exportAndListRules()
{
    QFETCH(int, page);
    QFETCH(int, viewCardNumbers);
    QFETCH(bool, lists);
    QFETCH(bool, exports);
    using Authorizator = common::IUsersAPIServiceAuthorizator;
    const auto context = clerk(viewCardNumbers, page);
    // The authorizer may refuse by returning false or by throwing, and both count as a refusal.
    // Other exceptions pass through and fail the test.
    const auto verdict = [](const std::function<bool()>& call) {
        try {
            return call();
        } catch (const common::AccessDeniedException&) {
            return false;
        }
    };
    const auto authorizator = fixture->authorizator<Authorizator>();
    QCOMPARE(verdict([&] {
                 return authorizator->getDataForCardListPage(context, {}, {}, {}, {}, {}, {}, {},
                                                             common::CardDisplayFormat::F6h10d, {}, true, true,
                                                             std::nullopt, {}, false);
             }),
             lists);
    QCOMPARE(verdict([&] {
                 return authorizator->exportCards(context, {}, {}, {}, {}, {}, {}, {},
                                                  common::CardDisplayFormat::F6h10d, {}, true, true, {}, {}, {});
             }),
             exports);
    // Calls the service itself, without asking the authorizer first, so the refusal must come from
    // the service and carry the access-denied text.
    const QString outcome = BackendFixture::outcome([&] { exported({}, context); });
    QCOMPARE(outcome, exports ? QString() : QString::fromLatin1(common::AccessDeniedException::AccessDenied));
}

// Runs the tests with a core application only, so no display is needed. The generated moc source
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_BackendCardList)
#include "tst_BackendCardList.moc"
