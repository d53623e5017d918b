#pragma once

#include "sarvik/common/Field.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/db/PrivilegeQuery.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <optional>

namespace sarvik::backend {

class StoreEntityService;

// The privileges one side of a door grants, as its datasheet's table shows
// them: those of the zone on that side (a zone on both sides counts for
// each), else those of the side's reader; none without a reader there.
// Counted, ordered and cut to the page in the database: the page's ids are
// found with the ordering's joins only, then their rows are read.
class DoorPrivilegeQuery
{
public:
    using Row = db::PrivilegeQuery::getProjectionForDoorDatasheetRow;
    using Ordering = db::PrivilegeQuery::getProjectionForDoorDatasheetOrdering;
    using Response = common::ProjectionDataResponse<Row>;

    explicit DoorPrivilegeQuery(StoreEntityService& store);

    // page: (page size, zero-based page number); absent: every row. The first
    // ordering applies, none orders by subject; the privilege id breaks ties.
    Response read(int doorId, bool in, const std::optional<QPair<int, int>>& page,
                  const QList<Ordering>& orderings) const;

private:
    struct Owner
    {
        int relationType = 0; // the owner's privileges relation
        int id = 0;
    };

    std::optional<Owner> ownerOf(int doorId, bool in) const;
    // The owner's current privileges: FROM and WHERE, bound values appended.
    QString privilegesOf(const Owner& owner, QVariantList& values) const;
    QString orderBy(Ordering ordering, QStringList& joins) const;
    QList<Row> rowsOf(const QList<int>& ids) const;

    QString subjectJoins() const;
    QString timeProfileJoins() const;
    QString grantorJoins() const;
    QString linkJoin(const QString& link, const QString& alias, int relationType, bool privilegeFirst,
                     int entityType) const;
    QString column(const QString& alias, int entityType, const common::Field& field) const;
    QString validFrom(const QString& alias, int entityType) const;
    QString table(int entityType) const;
    QString relationTable(int relationType) const;
    QString currentRelation(const QString& alias, int relationType) const;
    QString currentEntity(const QString& alias, int entityType) const;
    QString escape(const QString& identifier) const;
    QString textKey(const QString& expression) const;

    StoreEntityService& _store;
};

} // namespace sarvik::backend
