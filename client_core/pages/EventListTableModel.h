#pragma once

#include "porvane_client_core_export.h"

#include "models/EventCellDisplay.h"
#include "models/TableModelBase.h"
#include "ui/NewestAnswer.h"

#include "sarvik/common/dto/EventFilterData.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/dto/ProjectionDataResponseWithDeletedVideo.h"

#include "qorb/common/TaskManager.h"

#include <QDateTime>
#include <QSet>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace sarvik::common {
class IMonitorAPIService;
}

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::client {

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

// One filtered, ordered page of stored events, fetched from the monitor
// service in the background. Every change of a filter, of the paging window
// or of the order loads the page anew; rows are translated once on arrival.
class PORVANE_CLIENT_CORE_EXPORT EventListTableModel : public TableModelBase,
                                                       public qorb::common::TaskManager<qorb::common::CancellableOnly>
{
    Q_OBJECT

public:
    static constexpr int NoRelatedId = -1;
    static constexpr int TableRole0x101 = Qt::UserRole + 1;

    enum OrderMode { OrderByTime = 0, OrderByDescription = 1, OrderByUser = 2, OrderByCard = 3, OrderByLocation = 4 };
    Q_ENUM(OrderMode)

    using ActivityMap = EventCellDisplay::ActivityMap;

    // page, the owner, is covered by the waiting spinner while a load runs
    // unless a spinner view is set.
    EventListTableModel(const QStringList& headers, QWidget* page,
                        std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                        std::shared_ptr<common::IMonitorAPIService> monitorService,
                        std::shared_ptr<core::IAuthContext> authContext,
                        std::shared_ptr<core::ISettingsCache> settingsCache, QObject* parent = nullptr);
    ~EventListTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    common::EventProjection translateEvent(const common::EventProjection& event) const;

    common::EventFilterData getEventFilters() const;
    common::EventProjection getEventData(const QModelIndex& index) const;
    int getEventCount() const { return eventCount; }
    int getCurrentLimitValue() const { return limit; }
    int getCurrentOffsetValue() const { return offset; }
    QDateTime filterMinimumDate() const { return minimumDate; }
    QDateTime filterMaximumDate() const { return maximumDate; }
    bool getLayoutRefresh() const { return collectEnabled; }
    // True while a load runs.
    bool isLoading() const { return !idle; }

    void setActivityMap(const ActivityMap& activities) { display.setActivityMap(activities); }
    const ActivityMap& getActivityMap() const { return display.activityMap(); }
    void setDeletedVideos(const QSet<int>& videos) { deletedVideos = videos; }
    const QSet<int>& getDeletedVideos() const { return deletedVideos; }
    void setSpinnerView(QWidget* view) { spinnerView = view; }

    void clearModel();
    void setRowColor(int row, const QColor& color);

Q_SIGNALS:
    void rowAccessed(QModelIndex parent, int row) const;
    void toggleSpinner(bool on);
    void eventCountChanged(int count);
    void deletedVideosChanged(QSet<int> deletedVideos);
    // A load failed; the text tells why. The rows stay empty.
    void loadFailed(QString reason);

public Q_SLOTS:
    void setFilterMinimumDate(const QDateTime& date);
    void enableFilterMinimumDate(bool enabled);
    void setFilterMaximumDate(const QDateTime& date);
    void enableFilterMaximumDate(bool enabled);
    void setFilterType(const QList<int>& eventCodes);
    void enableFilterWithRecordingsOnly(bool enabled);
    void enableFilterAlertOnly(bool enabled);
    void setFilterZones(const QList<int>& ids);
    void setFilterDoors(const QList<int>& ids);
    void setFilterReaders(const QList<int>& ids);
    void setFilterTerminals(const QList<int>& ids);
    void setFilterUsers(const QList<int>& ids);
    void setFilterAccessGroups(const QList<int>& ids);
    void setFilterDepartments(const QList<int>& ids);
    void setFilterGuestTypes(const QList<int>& ids);
    void setFilterLimit(int limit, int offset);
    void enableFilterLimit(bool enabled);
    void enableSystemEvents(bool enabled);
    void setOrderingMode(OrderMode mode, Qt::SortOrder order);
    void enableCollect(bool enabled);
    void setLayoutRefresh(bool enabled) { enableCollect(enabled); }
    void collectEvents();

private:
    using Response = common::ProjectionDataResponseWithDeletedVideo<db::EventQuery::getProjectionForEventListRow>;

    std::shared_ptr<qorb::common::AsyncTask> loadData();
    void merge(const Response& response);
    // Tells a count that differs from the one last told; the first is always
    // told, as the pager shows a count of its own until then.
    void reportCount(int count);
    void loadEnded(const std::shared_ptr<qorb::common::AsyncTask>& task, bool success,
                   const core::NewestAnswer::Ticket& ticket);
    void markDateColumn();
    void markEventColumn();
    void markLocationColumn();
    void markPersonColumn();
    QList<db::EventQuery::getProjectionForEventListOrdering> orderings() const;

    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    EventCellDisplay display;

    QDateTime minimumDate;
    QDateTime maximumDate;
    QList<int> eventTypes;
    QList<int> zones, doors, readers, terminals;
    QList<int> users, accessGroups, departments, guestTypes;
    int limit = 10;
    int offset = 0;
    bool minimumDateEnabled = false;
    bool maximumDateEnabled = false;
    bool limitEnabled = true;
    bool withRecordingsOnly = false;
    bool alertOnly = false;
    bool collectEnabled = true;
    bool systemEvents = true;
    OrderMode orderMode = OrderByTime;
    Qt::SortOrder sortOrder = Qt::DescendingOrder;

    // Set from task end handlers, which may run on any thread.
    std::atomic<bool> idle{true};
    // A filter changed while a cancelled load was still ending: load again
    // once it has.
    bool reloadPending = false;
    // Numbers the filter states; a result of an older one is dropped.
    core::NewestAnswer newestLoad;
    std::recursive_mutex taskLock;
    std::shared_ptr<qorb::common::AsyncTask> currentTask;
    std::mutex collectLock;

    std::vector<common::EventProjection> rows;
    QList<db::EventQuery::getProjectionForEventListRow> receivedRows;
    QSet<int> deletedVideos;
    int eventCount = 0;
    std::optional<int> toldCount;
    QWidget* page;
    QWidget* spinnerView = nullptr;
};

} // namespace sarvik::client
