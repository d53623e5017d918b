#pragma once

#include "sarvik/common/Field.h"
#include "sarvik/common/dto/EventFilterData.h"
#include "sarvik/common/dto/ProjectionDataResponseWithDeletedVideo.h"
#include "sarvik/db/EventQuery.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class QSqlQuery;

namespace sarvik::backend {

class StoreEntityService;

// The event list's page of stored events: filtered, ordered and paged in
// the database, with only bound values in the statements. The page's ids
// are found first; only their rows are then read with the names around them.
class EventListQuery
{
public:
    using Row = db::EventQuery::getProjectionForEventListRow;
    using Response = common::ProjectionDataResponseWithDeletedVideo<Row>;

    // What the monitoring views narrow the list's filter to further; an
    // empty list narrows nothing.
    struct Narrowing
    {
        QList<int> eventIds;
        QList<int> acuIds;
        // Events at the profile's doors in force only.
        std::optional<int> monitorProfileId;
    };

    explicit EventListQuery(StoreEntityService& store);

    // Throws APIException(InvalidData) for a negative limit or offset.
    Response read(const common::EventFilterData& filter);
    // A page of the newest events first (by time, then id), without a
    // count; the filter's ordering is not read. Throws as read does.
    QList<Row> newest(const common::EventFilterData& filter, const Narrowing& narrowing);
    // How many events the filter matches, whatever its page.
    int total(const common::EventFilterData& filter);
    // Every row the filter matches in its order, unpaged, in one statement:
    // each is handed over as it is read, so none wait in memory.
    void forEach(const common::EventFilterData& filter, const std::function<void(const Row&)>& take);

    // The pieces other event queries build on, with "e" for the event table.
    struct Where
    {
        QStringList conditions;
        QVariantList values;
        QString text() const;
    };
    Where where(const common::EventFilterData& filter) const;
    // "<alias>.<column>" of an entity's field, escaped.
    QString column(const QString& alias, int entityType, const common::Field& field) const;
    QString table(int entityType) const;
    QString relationTable(int relationType) const;
    QString currentRelation(const QString& alias, int relationType) const;
    // Ranks event codes by their descriptions, for ordering by the text shown.
    static QString descriptionRank(const QString& code);

private:
    void narrow(Where& where, const Narrowing& narrowing) const;
    QString orderBy(const common::EventFilterData& filter, QStringList& joins) const;
    QList<int> pageIds(const common::EventFilterData& filter, const Where& where) const;
    int count(const Where& where) const;
    QList<Row> rowsOf(const QList<int>& ids) const;
    QStringList rowColumns() const;
    QStringList rowJoins() const;
    static Row rowOf(const QSqlQuery& query);

    QString membershipOnEventDay(const QString& alias, QVariantList& values) const;
    QString escape(const QString& identifier) const;

    StoreEntityService& _store;
};

} // namespace sarvik::backend
