#pragma once

#include "sarvik/backend/records/SqlStatement.h"
#include "sarvik/backend/records/StoreSqlNames.h"

#include "sarvik/common/dto/ProjectionDataResponseWithAuxUserItems.h"
#include "sarvik/db/UserQuery.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace sarvik::backend {

class StoreEntityService;

// The visitors tab's page: the current guests with their type, company,
// escort, vehicle and the card they hold now (of several, the lowest id),
// filtered, counted, ordered and cut to the page in the database. Caller
// values are only bound, never written into a statement.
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
        QString cardNumber; // part of the held card's decimal number
        QString text; // part of the display name, company, escort or licence plate, any case
        std::optional<bool> active;
        std::optional<bool> anonymous;
    };

    // numbersShown: the viewer may see card numbers. Without it rows carry
    // no number, a number text matches nothing and the number ordering is
    // the visitor's id.
    VisitorListQuery(StoreEntityService& store, bool numbersShown);

    // page: (page size, zero-based page number); absent: every row.
    // The first ordering applies; none orders by id; the id breaks ties.
    Response read(const Filter& filter, const std::optional<QPair<int, int>>& page,
                  const QList<Ordering>& orderings) const;

private:
    SqlStatement filtered(const Filter& filter) const;
    QString orderBy(const QList<Ordering>& orderings, SqlStatement& statement) const;
    int count(const SqlStatement& statement) const;
    QList<int> pageIds(const SqlStatement& statement, const QString& order, const QPair<int, int>& page,
                       std::optional<int>* total) const;
    QList<Row> rowsOf(const QList<int>& ids) const;
    QList<Row> readRows(const SqlStatement& statement, const QString& order) const;
    void joinAll(SqlStatement& statement) const;

    // The one entity a link leads to from the owner expression ("alias"):
    // the lowest current id among its links in force.
    QString linkedJoin(const QString& alias, int entityType, int relationType, const QString& owner,
                       bool ownerFirst) const;
    QString companyJoin() const;
    QString escortJoin() const;
    QString truckJoin() const;
    QString cardJoin() const;
    QString issuerJoin() const;
    QString issuerName() const;
    QString userColumn(const common::Field& field) const;
    // Guests linked to one of the ids through the relation.
    QString linkedToOneOf(const QList<int>& ids, int relationType, QVariantList& values) const;
    QString containsCaseless(const QString& expression) const;

    StoreEntityService& _store;
    StoreSqlNames _names;
    bool _numbersShown;
};

} // namespace sarvik::backend
