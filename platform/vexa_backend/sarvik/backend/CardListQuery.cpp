/*
 * Builds the card list in memory from a few bulk reads instead of one query per card. matchingRows
 * loads the current cards, follows their links to type, status and owner, then the owners' links
 * to group, department and guest type, and keeps the joined rows that pass the filter. read sorts
 * those rows, counts them and only then cuts the page, so the total covers all matches. Card
 * values come from a copy made for the viewer, so searching and sorting work on what that operator
 * is served.
 */
#include "sarvik/backend/CardListQuery.h"

#include "sarvik/backend/BulkDataReader.h"
#include "sarvik/backend/ProjectionLinks.h"
#include "sarvik/backend/ProjectionPaging.h"
#include "sarvik/common/DataSet.h"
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
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/User.h"

#include <QSet>

#include <array>

namespace sarvik::backend {

namespace {

using Row = CardListQuery::Row;
using Key = std::function<QVariant(const Row&)>;

// The owner's links a card row is filtered by; absent ids: no link.
struct OwnerLinks
{
    std::optional<int> userId;
    std::optional<int> groupId;
    std::optional<int> departmentId;
    std::optional<int> guestTypeId;
};

// Sort keys by ordering value / 2 (even values ascend, odd ones descend).
// Nothing stored links a card to its issuer, so that key is empty.
const std::array<Key, 6>& orderingKeys()
{
    // An ordering of 7 picks entry 3, as 7 / 2 is 3, and descends because 7 is odd. Positions are
    // tied to the enum's values, so the empty issuer entry must stay to keep the later ones in
    // place. The two date keys fall back to another date when the first is absent.
    static const std::array<Key, 6> keys{
        [](const Row& r) { return r.getFormattedNumberData(); },
        [](const Row& r) { return r.getOwner(); },
        [](const Row&) { return QVariant(); },
        [](const Row& r) { return db::projectionValue(r.ownerAssignedOn ? r.ownerAssignedOn : r.cardValidFrom); },
        [](const Row& r) { return db::projectionValue(r.cardValidTo ? r.cardValidTo : r.ownerValidTo); },
        [](const Row& r) { return r.getStatusState(); },
    };
    return keys;
}

bool inList(const QList<int>& ids, const std::optional<int>& id)
{
    // Once ids are given, a row without the link fails, as it has nothing to compare.
    return ids.isEmpty() || (id && ids.contains(*id));
}

// Owners in one of the ids, or in none when that is asked for too.
bool inGroupList(const QList<int>& ids, bool orNone, const OwnerLinks& owner, const std::optional<int>& id)
{
    // Comes before the flag is looked at, so orNone has no effect without ids.
    if (ids.isEmpty())
        return true;
    // A card without an owner fails even when -1 is asked for: "none" means an owner outside the
    // groups, not a missing owner.
    if (!owner.userId)
        return false;
    // With ids {7, -1}, an owner in group 7 passes by the id and an owner in no group by the -1;
    // with {7} alone the latter passes only if orNone is set.
    return id ? ids.contains(*id) : orNone || ids.contains(-1);
}

// Rows hold kinds, functions and states as plain numbers, so the filter's enums are converted
// before inList compares them.
template <typename E>
QList<int> asInts(const QList<E>& values)
{
    QList<int> ints;
    for (const auto value : values)
        ints << int(value);
    return ints;
}

bool matches(const Row& row, const OwnerLinks& owner, const CardListQuery::Filter& filter)
{
    // The search is case-sensitive. An absent number is compared as an empty text, which contains
    // no search text, so such cards drop out of a search.
    const QString& text = filter.cardNumber;
    return inList(filter.userIds, owner.userId)
        && inGroupList(filter.accessGroupIds, filter.withoutGroup, owner, owner.groupId)
        && inGroupList(filter.departmentIds, filter.withoutDepartment, owner, owner.departmentId)
        && inList(filter.guestTypeIds, owner.guestTypeId) && inList(asInts(filter.kinds), row.cardTypeKind)
        && inList(asInts(filter.functions), row.cardTypeFunction) && inList(asInts(filter.states), row.statusState)
        && (text.isEmpty() || row.cardNumber.value_or(QString()).contains(text)
            || row.formattedNumberData.value_or(QString()).contains(text));
}

std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// An invalid time becomes absent, which is what lets the sort keys above fall back to the other
// date.
std::optional<QDateTime> valid(const QDateTime& time)
{
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

} // namespace

CardListQuery::Response CardListQuery::read(const Filter& filter, const std::optional<QPair<int, int>>& page,
                                            const QList<Ordering>& orderings, bool withFilterData) const
{
    QList<Row> rows = matchingRows(filter);
    const int ordering = orderings.isEmpty() ? 0 : int(orderings.first());
    const auto& keys = orderingKeys();
    // With six keys, ordering 11 still gives the last one (11 / 2 = 5), while 12 gives 6 and so an
    // empty key. The test for negative values must come first, since the index is cast to an
    // unsigned type.
    const Key key = ordering >= 0 && ordering / 2 < int(keys.size()) ? keys[size_t(ordering / 2)] : Key();
    projectionpaging::sortRows<Row>(rows, key, ordering % 2 == 1, [](const Row& r) { return r.cardId.value_or(0); });
    Response response;
    // The filter entities do not depend on the filter or page, and go through the sanitizer for
    // this viewer. Without them the response still holds a data set, just an empty one.
    response.dataSet_ = withFilterData
        ? APIDataSanitizer::prepareForAPI(BulkDataReader::read(_store, BulkDataReader::filterData()), _viewer)
        : std::make_shared<common::DataSet>();
    response.totalCount_ = rows.size();
    response.rows_ = projectionpaging::window(rows, page);
    return response;
}

QList<CardListQuery::Row> CardListQuery::matchingRows(const Filter& filter) const
{
    const auto cards = _store.getAll(db::EntityType::Card, common::EntityQueryMethod::Current);
    QList<int> ids;
    for (const auto& card : cards)
        ids << card->getId();
    const auto owners = linkedTo(_store, db::CardUserRelation::UserHandle, ids);
    const auto types = linkedTo(_store, db::CardCardTypeRelation::CardTypeHandle, ids);
    const auto statuses = linkedTo(_store, db::CardStatusRelation::StatusHandle, ids);
    // An owner of several cards enters the set once, so the owner lookups below ask for each user
    // a single time.
    QSet<int> owning;
    for (const auto& links : owners)
        owning << links.first().entity->getId();
    const QList<int> ownerIds = owning.values();
    // These three are keyed by user id, unlike the three above, which are keyed by card id.
    const auto groups = linkedTo(_store, db::AccessGroupUserRelation::AccessGroupHandle, ownerIds);
    const auto departments = linkedTo(_store, db::DepartmentUserRelation::DepartmentHandle, ownerIds);
    const auto guestTypes = linkedTo(_store, db::GuestTypeUsersRelation::GuestTypeHandle, ownerIds);

    QList<Row> rows;
    for (const auto& entity : cards) {
        const auto card = servedCopy<db::Card>(entity, _viewer);
        const int id = card->getId();
        Row row;
        row.cardId = id;
        row.cardNumber = nonEmpty(card->getNumber());
        row.formattedNumberData = nonEmpty(card->getFormattedNumberData());
        row.cardValidFrom = valid(card->getValidFrom());
        row.cardValidTo = valid(card->getValidTo());
        if (const auto type = linkedOne<db::CardType>(types, id)) {
            row.cardTypeKind = int(type->getKind());
            row.cardTypeFunction = int(type->getFunction());
            // Must stay inside this branch: for a card without a link, value(id) is an empty list
            // and first() needs an element.
            row.cardTypeAssignedOn = types.value(id).first().since();
        }
        if (const auto status = linkedOne<db::CardStatus>(statuses, id))
            row.statusState = int(status->getState());
        // Stays empty for a card without an owner, which then fails every owner filter that has
        // ids.
        OwnerLinks links;
        if (const auto user = linkedOne<db::User>(owners, id)) {
            const int userId = user->getId();
            links.userId = userId;
            row.owner = user->getDisplayName();
            row.ownerEmployeeNumber = nonEmpty(user->getEmployeeNumber());
            row.ownerValidTo = valid(user->getValidTo());
            row.ownerAssignedOn = owners.value(id).first().since();
            if (const auto group = linkedOne<db::AccessGroup>(groups, userId))
                links.groupId = group->getId();
            if (const auto department = linkedOne<db::Department>(departments, userId)) {
                links.departmentId = department->getId();
                row.ownerDepartment = department->getName();
            }
            if (const auto guestType = linkedOne<db::GuestType>(guestTypes, userId))
                links.guestTypeId = guestType->getId();
        }
        if (matches(row, links, filter))
            rows << row;
    }
    return rows;
}

} // namespace sarvik::backend
