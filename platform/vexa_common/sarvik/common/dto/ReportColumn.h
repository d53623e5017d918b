#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/ReportColumnBase.h"
#include "sarvik/common/dto/ReportColumnCategories.h"
#include "sarvik/common/dto/UserDataColumns.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace sarvik::db {
class WorktimeColumn;
}

namespace sarvik::common {

class IEntityService;

// A report column with its behaviour: its title, its place in the column
// catalogue and its stored form.
struct VEXA_COMMON_EXPORT ReportColumn : ReportColumnBase
{
    // What kind of time a column holds, for the editors of its cells.
    enum TimeType : int {
        NoTime = -1,
        TimeOfDay = 0,
        Duration = 1,
        SignedDuration = 2,
    };

    enum class HeaderStyle : int { Normal = 0, Short = 1 };

    // The levels a report can be made on, in the order they are offered.
    static const QList<ReportLevel> AllLevels;

    ReportColumn() = default;
    // The column parameter is the server's working-day mask. The service names
    // the associated entity in the title; it may be empty.
    ReportColumn(ReportColumnTypes type, const std::shared_ptr<IEntityService>& service, int columnParameter,
                 ReportLevel level = ReportLevel::None, int associatedEntityId = 0, QString customHeader = {});

    TimeType getTimeType() const;

    // The custom header when one is set, else the column's title.
    QString getHeaderName(HeaderStyle style, bool withLevel) const;

    db::WorktimeColumn toWorktimeColumn() const;
    static ReportColumn fromWorktimeColumn(const db::WorktimeColumn& stored,
                                           const std::shared_ptr<IEntityService>& service, int columnParameter);

    // Category titles are translated here; an entity-bound category (one
    // activity code, one worktime profile) is titled with the entity's name.
    static QString getReportColumnCategoryName(ReportColumnCategories category, int entityId,
                                               const std::shared_ptr<IEntityService>& service);
    static QString getUserDataName(UserDataColumns column);
    static QList<ReportColumnTypes> getReportLevelIndependentColumnTypes();
    static QList<ReportColumnTypes> getCategoryColumnTypes(ReportColumnCategories category);
    static bool isColumnTypeSummable(ReportColumnTypes type);
    static bool isColumnTypeNumeric(ReportColumnTypes type);
    static bool isUserDataHidden(UserDataColumns column);

    // A column is what it shows: the custom header and the resolved name are
    // presentation, so a renamed column still finds its stored twin.
    bool operator==(const ReportColumn& other) const { return identity() == other.identity(); }
    bool operator!=(const ReportColumn& other) const { return !(*this == other); }
    bool operator<(const ReportColumn& other) const { return identity() < other.identity(); }

    // The associated entity's name when the column was built.
    QString associatedName_;

private:
    std::tuple<ReportColumnTypes, int, ReportLevel, int> identity() const
    {
        return std::make_tuple(columnType_, additionalData_, reportLevel_, workdayMask_);
    }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportColumn)
