#pragma once

#include "porvane_client_core_export.h"

#include "reports/ReportModelBase.h"

#include "sarvik/common/dto/BalanceData.h"
#include "sarvik/common/dto/DailyLastEvent.h"
#include "sarvik/common/dto/ReportColumn.h"
#include "sarvik/common/dto/ReportColumnTypes.h"
#include "sarvik/common/dto/WorktimeDataFormat.h"
#include "sarvik/db/CustomActivityKind.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QTime>

#include <memory>

namespace sarvik::db {
class ActivityCode;
class CustomActivity;
class Reader;
class WorktimeCorrection;
class WorktimeProfile;
class WorktimeShift;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class ISettingsCache;
}

// The activity intervals of one user on one day at one report level, as a
// flat table, with the shift arithmetic of that day. Its owner loads the
// worktime data and adds it; the model reads entities only. A base for
// plug-ins. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT UserActivitiesModel : public QAbstractItemModel, public ReportModelBase
{
    Q_OBJECT

public:
    enum Roles {
        ShiftTimelineColorRole = Qt::UserRole + 18,
        ActivityCodeRole = 0x1101,
        TimelineColorRole = 0x1103,
        UserNameRole = 0x1106,
        SelectedDateRole,
        ArrivalRole,
        LeaveRole,
        WorktimeRole,
        OvertimeRole,
        BreaktimeRole,
        MandatoryViolationRole,
        UnaccountedActivitiesRole,
        UnauthorizedBreaktimeRole,
        InvalidCodeMessageRole,
    };

    UserActivitiesModel(std::shared_ptr<common::IEntityService> entityService,
                        std::shared_ptr<core::ISettingsCache> settingsCache, QObject* parent = nullptr);
    ~UserActivitiesModel() override;

    void setSelectedUser(std::shared_ptr<db::User> user);
    std::shared_ptr<db::User> getSelectedUser() const;
    void setSelectedDate(const QDate& date);
    QDate getSelectedDate() const;
    QDateTime getSelectedDateTime() const;
    void setDataByLevel(common::ReportLevel level);
    common::ReportLevel getDataByLevel() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The selection's data.
    using ReportModelBase::getAggregated;
    using ReportModelBase::getIntervals;
    using ReportModelBase::hasAggregated;
    using ReportModelBase::hasIntervals;
    common::ActivityIntervals getIntervals(common::ReportLevel level) const;
    bool hasIntervals(common::ReportLevel level) const;
    common::AggregatedWorktime getAggregated(common::ReportLevel level) const;
    bool hasAggregated(common::ReportLevel level) const;
    // An empty interval for a row outside the table.
    common::ActivityInterval getInterval(int row) const;
    common::ActivityInterval getInterval(const QModelIndex& index) const;
    common::ActivityInterval getActivityByIndex(const QModelIndex& index) const;
    bool isInvalidCode(const QModelIndex& index) const;
    bool isPaid(const QModelIndex& index) const;
    bool rowHasBeenEdited(const QModelIndex& index) const;
    qint64 getTotalUnaccountedSeconds(common::ReportLevel level) const;
    bool isSuccessful(common::WorktimeDataFormat format) const;
    bool getIsRestDay() const;
    bool isDayClosed() const;
    // Code 0, empty texts and a null time when the day has no last event.
    common::DailyLastEvent getLastEvent(common::ReportLevel level) const;
    QString getDetailString() const;

    // Shifts and times of the selected day.
    std::shared_ptr<db::WorktimeShift> getShift() const;
    std::shared_ptr<db::WorktimeShift> getLastDayShift() const;
    std::shared_ptr<db::WorktimeShift> getNextDayShift() const;
    QDateTime getShiftStart(const std::shared_ptr<db::WorktimeShift>& shift, const QDate& date) const;
    QDateTime getShiftStart() const;
    QDateTime getShiftEnd() const;
    QDateTime getLastDayShiftEnd() const;
    // The clock time placed on its calendar day within the day's shift.
    QDateTime processShiftTime(const QTime& time, bool isStart) const;
    bool activityIsInShiftBounds(const QModelIndex& index) const;
    // The earliest start strictly after the moment; null when none.
    QDateTime getNextActivityTimestamp(const QDateTime& after, bool skipUnlinked) const;
    bool hasMandatoryTimeline() const;
    bool hasToleranceSettings() const;

    std::shared_ptr<db::WorktimeProfile> getProfile();
    std::shared_ptr<db::WorktimeProfile> getProfile() const;
    // Kind 0 is refused with std::runtime_error.
    std::shared_ptr<db::CustomActivity> getCustomActivityByKind(db::CustomActivityKind kind) const;
    std::shared_ptr<db::CustomActivity> getArrivalCustomActivity() const;
    std::shared_ptr<db::CustomActivity> getLeaveCustomActivity() const;
    common::ReportColumn createColumn(common::ReportColumnTypes type, common::ReportLevel level,
                                      int additionalData) const;

    common::WorktimeReportParams getParams() const override;
    void setParams(const common::WorktimeReportParams& params) override;

    void initBalanceWaiting();
    void addBalanceData(const QDate& date, const common::BalanceData& balance);
    void addBalanceData(const QMap<QDate, common::BalanceData>& balances);
    void setRestoreValue(int key, int minutes, common::ReportLevel level);
    void setRestoreValue(const std::shared_ptr<db::WorktimeCorrection>& correction, const QTime& time,
                         common::ReportLevel level);

Q_SIGNALS:
    void balanceDataPending();
    void errorHappened();
    void balanceDataAvailable(int balance);
    // Once per row and paint: views ask for many roles and columns of a row.
    void rowAccessed(const QModelIndex& parent, int row) const;

protected:
    void onDataChanging() override;
    void onDataChanged() override;

    void buildCaches();
    bool activityIsInShiftBounds(const QDateTime& moment) const;
    bool activityIsInShiftBounds(const common::ActivityInterval& interval) const;
    QColor getTimelineColor(int row, common::ReportLevel level) const;
    QDateTime getWorktimeStart(const QDateTime& ignored) const;
    QDateTime getWorktimeEnd() const;

    std::shared_ptr<core::ISettingsCache> settingsCache;
    QMap<int, std::shared_ptr<db::Reader>> readersById;
    QMap<int, std::shared_ptr<db::ActivityCode>> activityCodesByCode;
    common::WorktimeReportParams params;
    QDateTime nextMidnight;
    common::ReportLevel dataByLevel = common::ReportLevel::Raw;
    QDate selectedDate;
    std::shared_ptr<db::User> selectedUser;

private:
    QVariant displayData(const common::ActivityInterval& interval, int column) const;
    QVariant backgroundData(const common::ActivityInterval& interval, const QModelIndex& index) const;
    QVariant selectionRoleData(int role) const;
    void noteRowAccessed(const QModelIndex& index) const;
    std::shared_ptr<db::WorktimeShift> shiftById(int id) const;

    // Rows announced by rowAccessed since the last turn of the event loop.
    mutable QSet<int> accessedRows;
    mutable bool accessResetQueued = false;
    int changeDepth = 0;
};

} // namespace sarvik::client
