#pragma once

#include "sarvik/common/dto/ProjectionDataResponseWithAuxUserItems.h"
#include "sarvik/db/UserQuery.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The visitors tab's page: the current guests with their type, company,
// escort and card, filtered, ordered and cut to the window on the server.
// Caller values are only compared with stored values, never put into SQL.
class VisitorListQuery
{
public:
    using Row = db::UserQuery::getProjectionForVisitorsRow;
    using Ordering = db::UserQuery::getProjectionForVisitorsOrdering;
    using Response = common::ProjectionDataResponseWithAuxUserItems<Row>;

    // An empty list or text does not filter; an absent flag neither.
    struct Filter
    {
        QList<int> guestTypeIds;
        QList<int> companyIds;
        QList<int> visitorIds;
        QString cardNumber; // part of the card's decimal number
        QString text; // part of the display name, company or escort
        std::optional<bool> active;
        std::optional<bool> anonymous;
    };

    // The operator's privileges decide whether card numbers are served,
    // and so whether they can be searched or ordered by.
    VisitorListQuery(StoreEntityService& store, std::shared_ptr<db::Administrator> viewer)
        : _store(store), _viewer(std::move(viewer))
    {
    }

    // page: (page size, zero-based page number); absent: every row.
    // The first ordering applies; none orders by id.
    Response read(const Filter& filter, const std::optional<QPair<int, int>>& page,
                  const QList<Ordering>& orderings) const;

private:
    QList<Row> matchingRows(const Filter& filter) const;

    StoreEntityService& _store;
    std::shared_ptr<db::Administrator> _viewer;
};

} // namespace sarvik::backend
