#pragma once

#include "sarvik/common/dto/ProjectionDataResponseWithAuxUserItems.h"
#include "sarvik/db/EventQuery.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class QSqlQuery;

namespace sarvik::common {
class Field;
} // namespace sarvik::common

namespace sarvik::backend {

class EventListQuery;
class StoreEntityService;

// The vehicle activity page's events: filtered, ordered and paged in the
// database with bound values only. One statement finds the page's ids with
// the total; a second reads their rows with the names around them.
class TruckActivityQuery
{
public:
    using Row = db::EventQuery::getProjectionForTruckEventsRow;
    using Ordering = db::EventQuery::getProjectionForTruckEventsOrdering;
    using Response = common::ProjectionDataResponseWithAuxUserItems<Row>;

    struct Filter
    {
        QDateTime from; // null: open
        QDateTime to; // exclusive; null: open
        QString licensePlate; // part of the known or the read plate
        QList<int> doorIds;
        QList<int> readerIds;
        QList<int> userIds;
        QList<int> departmentIds;
        QList<int> vehicleGroupIds;
        QList<int> companyIds;
        QList<int> eventCodes;
        bool guestVehiclesOnly = false;
        bool containersOnly = false;
        bool anyTruckDataOnly = false;
        // Vehicles in no group match beside those of vehicleGroupIds.
        bool ungroupedVehicles = false;
        std::optional<QPair<int, int>> page; // (limit, offset)
        QList<Ordering> ordering;
    };

    explicit TruckActivityQuery(StoreEntityService& store);
    ~TruckActivityQuery();

    // A page of no rows (limit 0) brings the filters' entities instead:
    // users, departments, vehicle groups. Throws APIException(InvalidData)
    // for a negative limit or offset or an unknown ordering.
    Response read(const Filter& filter);
    int total(const Filter& filter);
    // Every matching row in the filter's order, unpaged, from one statement.
    void forEach(const Filter& filter, const std::function<void(const Row&)>& take);

    // The plate as the vehicle filter compares it: upper case, without
    // blanks and dashes.
    static QString standardPlate(const QString& plate);

private:
    struct Where
    {
        QStringList conditions;
        QVariantList values;
        QString text() const;
    };

    Where where(const Filter& filter) const;
    QString orderBy(const Filter& filter, QStringList& joins) const;
    QList<int> pageIds(const Filter& filter, const Where& where, int& total) const;
    int count(const Where& where) const;
    QList<Row> rowsOf(const QList<int>& ids) const;
    QString rowStatement() const;
    static Row rowOf(const QSqlQuery& query);
    std::shared_ptr<common::DataSet> filterEntities() const;

    QString event(const common::Field& field) const;
    QString standardized(const QString& column) const;

    StoreEntityService& _store;
    std::unique_ptr<EventListQuery> _events;
};

} // namespace sarvik::backend
