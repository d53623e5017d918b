#pragma once

#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/db/CardQuery.h"

#include <memory>
#include <optional>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The history of one card, or of every card one user held: one row per
// stored record of the card's historic links (holder, status, card type,
// issuer), ended ones included, with the span the record was in force and
// the card's id and number. Rows come by start time, then card, then link.
class CardHistoryQuery
{
public:
    using Row = db::CardQuery::getProjectionForCardHistoryRow;
    using Response = common::ProjectionDataResponse<Row>;

    // The viewer's privileges decide whether card numbers are served.
    CardHistoryQuery(StoreEntityService& store, std::shared_ptr<db::Administrator> viewer)
        : _store(store), _viewer(std::move(viewer))
    {
    }

    // Exactly one of the ids; APIException(InvalidData) otherwise. The data
    // set holds the card or the user, the cards, their holders, types and
    // statuses; an id not stored gives no rows and no entities.
    Response read(const std::optional<int>& cardId, const std::optional<int>& userId) const;

private:
    StoreEntityService& _store;
    std::shared_ptr<db::Administrator> _viewer;
};

} // namespace sarvik::backend
