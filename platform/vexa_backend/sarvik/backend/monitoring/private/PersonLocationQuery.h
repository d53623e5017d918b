#pragma once

#include "sarvik/common/Field.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/db/UserQuery.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class QSqlDatabase;

namespace sarvik::backend {

class StoreEntityService;

// Where each current person was last registered, straight from the tables:
// filtered, ordered and paged by the database, every value bound. Also the
// number of persons at each reader, terminal and zone.
class PersonLocationQuery
{
public:
    using Row = db::UserQuery::getProjectionForPersonLocationRow;
    using Ordering = db::UserQuery::getProjectionForPersonLocationOrdering;

    struct Filter
    {
        QList<int> users;
        // -11 lets persons without an access group through.
        QList<int> accessGroups;
        // -10 lets persons without a department through.
        QList<int> departments;
        // A person passes when one of the three place lists names the place;
        // reader -1 stands for the unknown place. All empty: every place.
        QList<int> zones;
        QList<int> readers;
        QList<int> terminals;
        bool showInside = true;
        bool showOutside = true;
        bool showUnknown = true;
    };

    explicit PersonLocationQuery(StoreEntityService& store);

    // page: (limit, offset); none gives every row. Ties keep the user id order.
    common::ProjectionDataResponse<Row> rows(const Filter& filter, const QList<Ordering>& ordering,
                                             const std::optional<QPair<int, int>>& page) const;
    // "reader.id", "worktimeTerminal.id" or "zone.id" with "headcount"; a
    // person at a reader counts for the reader only. "reader.id" -1 counts
    // the persons with no place, -2 those last seen at an exit reader.
    common::ProjectionDataResponse<QMap<QString, QVariant>> headcounts() const;

private:
    struct Statement
    {
        QString sql;
        QVariantList values;
    };

    QString fromClause() const;
    QString currentUsers() const;
    Statement whereClause(const Filter& filter) const;
    QString orderClause(const QList<Ordering>& ordering) const;
    QString table(int entityType) const;
    QString relation(int relationType) const;
    QString column(int entityType, const common::Field& field) const;
    QString stillValid(const QString& alias, int entityOrRelationType, bool isRelation) const;
    QString id(const QString& name) const;

    StoreEntityService& _store;
};

} // namespace sarvik::backend
