#pragma once

#include "sarvik/backend/records/SqlStatement.h"

#include "sarvik/common/Field.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/db/CardQuery.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The card list page: every current card with its type, status, owner and
// issuer, filtered, counted, ordered and cut to the page in the database.
// Caller values are only bound, never written into a statement. The page's
// ids are found first; only their rows are then read with the names around them.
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

    // numbersShown: the viewer may see card numbers. Without it rows carry
    // no number, a number text matches nothing and the number ordering is
    // the card id's.
    CardListQuery(StoreEntityService& store, std::shared_ptr<db::Administrator> viewer, bool numbersShown);

    // page: (page size, zero-based page number); absent: every row. The first
    // ordering applies; none orders by the formatted number; the card id
    // breaks ties. withFilterData: the response's data set also holds the
    // entities the filters offer.
    Response read(const Filter& filter, const std::optional<QPair<int, int>>& page, const QList<Ordering>& orderings,
                  bool withFilterData) const;
    // Every matching row, in the list's order.
    QList<Row> allRows(const Filter& filter, const QList<Ordering>& orderings) const;

private:
    struct Statement : SqlStatement
    {
        bool ownerRequired = false; // a filter keeps owned cards only
    };

    Statement filtered(const Filter& filter) const;
    QString orderBy(const QList<Ordering>& orderings, Statement& statement) const;
    int count(const Statement& statement) const;
    // total: counts the matches too, when the page has a row to tell it.
    QList<int> pageIds(const Statement& statement, const QString& order, const QPair<int, int>& page,
                       std::optional<int>* total) const;
    QList<Row> rowsOf(const QList<int>& ids) const;
    QList<Row> readRows(const QString& tail, const QVariantList& values, const QString& order) const;

    // The owner's join (alias "u", through link "cu"): a current user only.
    QString ownerJoins(const Statement& statement) const;
    QString typeJoins() const;
    QString statusJoins() const;
    QString issuerJoins() const;
    QString issuerName() const;
    // "Owners linked to one of the ids, or to none when asked" for one of
    // the owner's relations.
    QString ownerLinkCondition(const QList<int>& ids, bool orNone, int relationType, bool userFirst,
                               QVariantList& values) const;

    QString column(const QString& alias, int entityType, const common::Field& field) const;
    QString table(int entityType) const;
    QString relationTable(int relationType) const;
    // The historic bound of a relation's row: 0 its start, 1 its end.
    QString relationBound(const QString& alias, int relationType, int slot) const;
    QString currentRelation(const QString& alias, int relationType) const;
    QString currentEntity(const QString& alias, int entityType) const;
    QString escape(const QString& identifier) const;
    // Texts as keys: empty and none alike, case-insensitive, in code order.
    QString textKey(const QString& expression, bool caseless) const;

    StoreEntityService& _store;
    std::shared_ptr<db::Administrator> _viewer;
    bool _numbersShown;
};

} // namespace sarvik::backend
