#pragma once

#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/db/CardQuery.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"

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

// The card list page: every current card with its type, status and owner,
// filtered, ordered and cut to the window on the server. Caller values are
// only compared with stored values, never put into SQL.
class CardListQuery
{
public:
    using Row = db::CardQuery::getProjectionForCardListRow;
    using Ordering = db::CardQuery::getProjectionForCardListOrdering;
    using Response = common::ProjectionDataResponse<Row>;

    // An empty list or text does not filter. A group or department filter
    // with -1 among its ids, or with its flag set, also takes owners that are
    // in no group (department); an empty id list leaves the owners alone.
    struct Filter
    {
        QList<int> userIds;
        QList<int> accessGroupIds;
        QList<int> departmentIds;
        QList<int> guestTypeIds;
        QList<db::CardTypeKind> kinds;
        QList<db::CardTypeFunction> functions;
        QString cardNumber; // part of the decimal or the formatted number
        QList<db::CardStatusState> states;
        bool withoutGroup = false;
        bool withoutDepartment = false;
    };

    // The operator's privileges decide whether card numbers are served,
    // and so whether they can be searched or ordered by.
    CardListQuery(StoreEntityService& store, std::shared_ptr<db::Administrator> viewer)
        : _store(store), _viewer(std::move(viewer))
    {
    }

    // page: (page size, zero-based page number); absent: every row. The first
    // ordering applies; none orders by the formatted number. withFilterData:
    // the response's data set also holds the entities the filters offer.
    Response read(const Filter& filter, const std::optional<QPair<int, int>>& page, const QList<Ordering>& orderings,
                  bool withFilterData) const;

private:
    QList<Row> matchingRows(const Filter& filter) const;

    StoreEntityService& _store;
    std::shared_ptr<db::Administrator> _viewer;
};

} // namespace sarvik::backend
