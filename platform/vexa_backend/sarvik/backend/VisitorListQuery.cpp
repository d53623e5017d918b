#include "sarvik/backend/VisitorListQuery.h"

#include "sarvik/backend/ProjectionLinks.h"
#include "sarvik/backend/ProjectionPaging.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/GuestEscortingUserRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"

#include <algorithm>
#include <array>

namespace sarvik::backend {

namespace {

using Row = VisitorListQuery::Row;
using Key = std::function<QVariant(const Row&)>;

// Sort keys by ordering value / 2 (even values ascend, odd ones descend).
// Nothing stored links a visitor to a truck or a card to its issuer, so those
// two keys are empty and the rows keep their id order.
const std::array<Key, 9>& orderingKeys()
{
    static const std::array<Key, 9> keys{
        [](const Row& r) { return r.getUserId(); },     [](const Row& r) { return r.getDisplayName(); },
        [](const Row& r) { return r.getCompany(); },    [](const Row& r) { return r.getValidFrom(); },
        [](const Row& r) { return r.getValidTo(); },    [](const Row& r) { return r.getIsActive(); },
        [](const Row& r) { return r.getCardNumber(); }, [](const Row&) { return QVariant(); },
        [](const Row&) { return QVariant(); },
    };
    return keys;
}

bool inList(const QList<int>& ids, const std::optional<int>& id)
{
    return ids.isEmpty() || (id && ids.contains(*id));
}

bool matches(const Row& row, std::optional<int> companyId, const VisitorListQuery::Filter& filter,
             const QString& cardNumberText)
{
    using projectionpaging::containsText;
    return inList(filter.guestTypeIds, row.guestTypeId) && inList(filter.companyIds, companyId)
        && inList(filter.visitorIds, row.userId) && (!filter.active || row.isActive == filter.active)
        && (!filter.anonymous || row.isAnonymous == filter.anonymous)
        && (filter.cardNumber.isEmpty() || (!cardNumberText.isEmpty() && cardNumberText.contains(filter.cardNumber)))
        && (filter.text.isEmpty() || containsText(row.displayName.value_or(QString()), filter.text)
            || containsText(row.company.value_or(QString()), filter.text)
            || containsText(row.escortName.value_or(QString()), filter.text));
}

} // namespace

VisitorListQuery::Response VisitorListQuery::read(const Filter& filter, const std::optional<QPair<int, int>>& page,
                                                  const QList<Ordering>& orderings) const
{
    QList<Row> rows = matchingRows(filter);
    const int ordering = orderings.isEmpty() ? 0 : int(orderings.first());
    const auto& keys = orderingKeys();
    const Key key = ordering >= 0 && ordering / 2 < int(keys.size()) ? keys[size_t(ordering / 2)] : Key();
    projectionpaging::sortRows<Row>(rows, key, ordering % 2 == 1, [](const Row& r) { return r.userId.value_or(0); });
    Response response;
    response.dataSet_ = std::make_shared<common::DataSet>();
    response.totalCount_ = rows.size();
    response.rows_ = projectionpaging::window(rows, page);
    return response;
}

QList<VisitorListQuery::Row> VisitorListQuery::matchingRows(const Filter& filter) const
{
    const auto guests =
        _store.getMany(db::EntityType::User, common::Predicate(common::Predicate::Equal, db::User::IsGuest, true),
                       common::EntityQueryMethod::Current);
    QList<int> ids;
    for (const auto& guest : guests)
        ids << guest->getId();
    const auto types = linkedTo(_store, db::GuestTypeUsersRelation::GuestTypeHandle, ids);
    const auto companies = linkedTo(_store, db::VisitorCompanyUserRelation::CompanyHandle, ids);
    const auto escorts = linkedTo(_store, db::GuestEscortingUserRelation::EscortingUserHandle, ids);
    const auto cards = linkedTo(_store, db::CardUserRelation::CardsHandle, ids);

    QList<Row> rows;
    for (const auto& entity : guests) {
        const auto user = std::static_pointer_cast<db::User>(entity);
        const int id = user->getId();
        Row row;
        row.userId = id;
        row.isAnonymous = user->getIsAnonymous();
        row.isActive = user->getIsActive();
        row.displayName = user->getDisplayName();
        if (user->getValidFrom().isValid())
            row.validFrom = user->getValidFrom();
        if (user->getValidTo().isValid())
            row.validTo = user->getValidTo();
        if (const auto type = linkedOne<db::GuestType>(types, id))
            row.guestTypeId = type->getId();
        std::optional<int> companyId;
        if (const auto company = linkedOne<db::VisitorCompany>(companies, id)) {
            companyId = company->getId();
            row.company = company->getName();
        }
        if (const auto escort = linkedOne<db::User>(escorts, id))
            row.escortName = escort->getDisplayName();
        // The card held now: of several, the one with the lowest id.
        std::shared_ptr<db::Entity> held;
        for (const auto& link : cards.value(id)) {
            if (!held || link.entity->getId() < held->getId())
                held = link.entity;
        }
        QString number;
        if (held) {
            row.cardId = held->getId();
            number = servedCopy<db::Card>(held, _viewer)->getNumber();
            bool ok = false;
            const qulonglong parsed = number.toULongLong(&ok);
            if (ok)
                row.cardNumber = parsed;
        }
        if (matches(row, companyId, filter, number))
            rows << row;
    }
    return rows;
}

} // namespace sarvik::backend
