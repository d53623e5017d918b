#pragma once

#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QList>
#include <QPair>
#include <QSet>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The saved reports of the report dialog: saved filters of the report types,
// each with its owner, shared with operator groups (none: with everybody) or
// private to its owner. An operator sees his own and the shared reports of
// his groups; one with full access to the reports page sees every shared
// one. Full access edits whatever it sees; anybody else edits only his own
// private reports, and what he creates is private.
class SavedReportStore
{
public:
    using Loaded = QPair<std::shared_ptr<common::DataSet>, QList<int>>;

    // The reports of the types (none given: of every report type) that the
    // reader sees, with their owner and group links, every operator group,
    // the operators with their groups, and the report subjects: the users
    // and departments the reader reads, with the tree and its members. The
    // second member lists the ids of those reports that automated reports run.
    static Loaded load(StoreEntityService& store, const std::shared_ptr<db::Administrator>& reader,
                       const common::PrivilegeSet& privileges, const QList<db::SavedFilterFilterType>& types);
    // The dialog's changes in one transaction: created, updated and removed
    // reports with their owner and group links. A new report becomes the
    // saver's; a stored one keeps its owner. Refused, storing nothing: other
    // kinds of record or filters that are not reports (InvalidData); a report
    // the saver may not see or edit, a shared one created or made by an
    // operator without full access (AccessDenied); a nameless or too long
    // name, removing a report an automated report runs (InvalidOperation).
    static void persist(StoreEntityService& store, const std::shared_ptr<db::Administrator>& saver,
                        const common::PrivilegeSet& privileges, const std::shared_ptr<common::DataSet>& changes);
    // The ids of the reports of the types (none given: of every report type)
    // that the reader sees.
    static QSet<int> visible(StoreEntityService& store, const std::shared_ptr<db::Administrator>& reader,
                             const common::PrivilegeSet& privileges, const QList<db::SavedFilterFilterType>& types);
    // Whether the filter type is one of the report dialog's.
    static bool isReportType(db::SavedFilterFilterType type);
};

} // namespace sarvik::backend
