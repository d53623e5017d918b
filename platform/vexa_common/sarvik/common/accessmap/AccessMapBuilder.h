#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/accessmap/AccessTable.h"

#include <memory>

namespace sarvik::common {

class DataSet;
struct AccessMapResult;

// Turns an access map result into the grid. Rows, each part by name:
// users in no access group (guests left out), access groups, guest types,
// vehicles in no vehicle group, vehicle groups. Columns: access zones,
// readers (out-direction readers of a kind, their door not for vehicles),
// then barriers (the same readers of vehicle doors). A cell holds the
// privilege of its subject at its location, or the never profile.
class VEXA_COMMON_EXPORT AccessMapBuilder
{
public:
    void setResult(std::shared_ptr<AccessMapResult> result);
    // False without a result.
    bool genMapTo(AccessTable& table) const;
    // A cell of that time profile; not valid (time profile id -1) for an id below 1.
    AccessTable::TableData genTableDataFrom(int privilegeId, int timeProfileId, int color, const QString& name) const;
    // The built-in profile numbered 0; -1 when the result has none.
    int getNeverProfileId() const;

    static QVector<AccessTable::HeaderData> subjectHeaders(const DataSet& data);
    static QVector<AccessTable::HeaderData> locationHeaders(const DataSet& data);

private:
    std::shared_ptr<AccessMapResult> result;
};

} // namespace sarvik::common
