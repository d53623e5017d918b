#pragma once

#include "sarvik/common/Field.h"
#include "sarvik/common/dto/EventFilterData.h"
#include "sarvik/common/dto/ProjectionDataResponseWithDeletedVideo.h"
#include "sarvik/db/EventQuery.h"

#include <QString>
#include <QVariantList>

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

    explicit EventListQuery(StoreEntityService& store);

    // Throws APIException(InvalidData) for a negative limit or offset.
    Response read(const common::EventFilterData& filter);

private:
    struct Where
    {
        QStringList conditions;
        QVariantList values;
        QString text() const;
    };

    Where where(const common::EventFilterData& filter) const;
    QString orderBy(const common::EventFilterData& filter, QStringList& joins) const;
    QList<int> pageIds(const common::EventFilterData& filter, const Where& where) const;
    int count(const Where& where) const;
    QList<Row> rowsOf(const QList<int>& ids) const;

    // "<alias>.<column>" of an entity's field, escaped.
    QString column(const QString& alias, int entityType, const common::Field& field) const;
    QString table(int entityType) const;
    QString relationTable(int relationType) const;
    QString currentRelation(const QString& alias, int relationType) const;
    QString membershipOnEventDay(const QString& alias, QVariantList& values) const;
    QString escape(const QString& identifier) const;

    StoreEntityService& _store;
};

} // namespace sarvik::backend
