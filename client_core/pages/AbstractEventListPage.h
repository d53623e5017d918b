#pragma once

#include "porvane_client_core_export.h"

#include "pages/FilterBoxBase.h"
#include "pages/PageBase.h"

#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"
// Included rather than declared: the translation scanner loses its place at an opaque enum.
#include "sarvik/db/EventRecordingsState.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <map>
#include <memory>

class QAction;
class QNetworkAccessManager;
class QNetworkReply;
class QSslError;
class QToolButton;

namespace sarvik::common {
struct ExportFormats;
class IDailyActivityExportDialog;
class IExportFormatSelectorDialog;
class IAdditionalAPIService;
class IMonitorAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class ActivityCode;
class Door;
class User;
class WorktimeTerminal;
} // namespace sarvik::db

namespace sarvik::client {

class EventListTableModel;
class TablePager;

namespace core {

class BasicDelegate;
struct DateRangeControls;
class CheckableEntityModel;
class EntitySelector;
class EventListRecordings;
class EventListSelectors;
class EventListTable;
class EventListTimeRange;
class IconDelegateWidget;
class IFileDialogHandler;
class ITaskRegistry;

namespace Ui {
class AbstractEventListPage;
}

// The base of the event list pages: stored events in a paged table under
// nine entity filters, a time range, the quick filters of the tool bar and
// saved filters. A derived page creates the event table model
// (createTableModel) and builds the form through initUiBase. Filter edits
// wait for Refresh, which hands them to the model in one reload.
class PORVANE_CLIENT_CORE_EXPORT AbstractEventListPage
    : public PageBase,
      public FilterBoxBase<AbstractEventListPage>,
      public common::ITypedPageBase<common::IEventListPage, common::details::IEventListPageMeta>
{
    Q_OBJECT

public:
    ~AbstractEventListPage() override;

    // IEventListPage
    common::EventFilterData getEventFilters() const override;
    // IPageBase
    TaskPtr loadData() override;
    void updateToolBar() override;
    db::SavedPage serializeImpl() override;

    // FilterBoxBase
    QPushButton* getLoadFilterButton() override;
    QPushButton* getSaveFilterButton() override;
    QPushButton* getResetFiltersButton() override;
    QPushButton* getHideFiltersButton() override;
    QFrame* getFilterManagementWrapper() override;
    QFrame* getFilterWrapper() override;
    void resetFilters(const db::SavedFilterFilter& filter) override;
    void onFilterLoaded() override;
    AbstractEventListPage* getContext() override;

    EventListTableModel* tableModel() const { return eventModel; }
    const QList<int>& getViewableCameraIds() const { return viewableCameraIds; }

    // Hands one selector's checked ids (and, with includeAuxItems, its
    // checked aux values) to a filter setter of the model.
    void setSelectorFilter(EntitySelector* selector, void (EventListTableModel::*setter)(const QList<int>&),
                           bool includeAuxItems);
    void setUserSelectorFilter();
    void setReaderSelectorFilter();
    void setEventTypeSelectorFilter();
    void setGuestTypeSelectorFilter();

Q_SIGNALS:
    void toggleLayoutRefresh(bool enabled);

public Q_SLOTS:
    void refreshEvents();
    void setOnlyAlert(bool enabled);
    void setOnlyWithRecordings(bool enabled);

protected:
    AbstractEventListPage(std::shared_ptr<SessionServiceBundle> bundle,
                          std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                          std::shared_ptr<common::IMonitorAPIService> monitorService,
                          std::shared_ptr<common::IAdditionalAPIService> additionalService,
                          std::shared_ptr<ITaskRegistry> taskRegistry,
                          std::shared_ptr<IFileDialogHandler> fileDialogHandler, const QMap<QString, QVariant>& args);

    void initModels() override;
    void applyPageArgs() override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

    // Creates the event table model into eventModel.
    virtual void createTableModel() = 0;
    virtual void onExportClicked();
    // Sends the export of every event of the current filter and saves it
    // where the operator chooses.
    virtual void doExport(common::ExportFormats formats);
    virtual void initFilterSelectors();

    // Builds the form; the derived page's initUi calls it. Delegates for
    // columns 0 and 2 are the base's own.
    void initUiBase(const db::SavedPage& savedPage, const QMap<int, BasicDelegate*>& delegates);

    void initUserFilter();
    void initAccessGroupFilter();
    void initDepartmentFilter();
    void initEventTypeFilter();
    void initVisitorFilter();
    void initAccessZoneFilter();
    void initDoorFilter();
    void initReaderFilter();
    void initGuestTypeFilter();

    IconDelegateWidget* createLocationIcon(const QString& icon, const QString& hoverIcon, const QString& invalidIcon);

    // -- recordings: the state icons, the clip menu and downloads, the snapshot viewer --
    using RecordingClick = void (AbstractEventListPage::*)(const QModelIndex&);
    // Shown while the row's value of role (the video or snapshot state) is
    // state and the row has a recording of that kind the operator may view.
    IconDelegateWidget* createRecordingIcon(const QString& icon, const QString& hoverIcon, const QString& toolTip,
                                            int role, db::EventRecordingsState state,
                                            RecordingClick onClicked = nullptr);
    // Asks for the directory, then downloads the clip into it as a task.
    void startVideoDownload(int recordingId, const QString& fileName);
    // Not started; the token goes along only to the connected server over https.
    std::shared_ptr<qorb::common::AsyncTask> createVideoDownloadTask(const QString& url, const QString& filePath);
    void handleDownloadSslError(QNetworkReply* reply, const QList<QSslError>& errors);
    void openDialogAfterVideoDownload(const QString& filePath);

protected Q_SLOTS:
    // The click handlers a derived page gives the clip and snapshot icons.
    void onDownloadVideoClicked(const QModelIndex& index);
    void onViewSnapshotClicked(const QModelIndex& index);

protected:
    // The entities behind the selected rows, each once, in the order of first appearance.
    QList<std::shared_ptr<db::Door>> getSelectedDoors() const;
    QList<std::shared_ptr<db::WorktimeTerminal>> getSelectedTerminals() const;
    QList<std::shared_ptr<db::User>> getSelectedUsers() const;
    // Controller id -> name of the selected rows; the first name of an id wins.
    std::map<int, QString> getAcuMaps() const;
    static void copyCardNumber(const QString& cardNumber);

    EventListTableModel* eventModel = nullptr;
    QMap<int, std::shared_ptr<db::ActivityCode>> activityMap;
    QSet<int> deletedVideos;
    Ui::AbstractEventListPage* ui;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<common::IAdditionalAPIService> additionalService;
    std::shared_ptr<IFileDialogHandler> fileDialogHandler;
    TablePager* pager = nullptr;
    QNetworkAccessManager* networkManager = nullptr;

    // The entity filters, the table, the clip downloads and the time range, each its own piece.
    std::unique_ptr<EventListSelectors> selectors;
    std::unique_ptr<EventListTable> table;
    std::unique_ptr<EventListRecordings> recordings;
    std::unique_ptr<EventListTimeRange> timeRange;

    QList<int> viewableCameraIds;
    QAction* hiddenColumnAction = nullptr;
    QToolButton* refreshButton = nullptr;
    bool dateFilterChanged = false;
    bool recordingFilterChanged = false;
    bool alertFilterChanged = false;
    bool toolBarReady = false;
    bool toolBarFilterApplied = false;

private Q_SLOTS:
    void refreshClicked();
    void lastHourClicked();
    void todayClicked();
    void alertsClicked();
    void onFilterChangedByToolBar();
    void onEnableFrom(bool enabled);
    void onEnableTo(bool enabled);
    void onFromDateTimeChanged();
    void onToDateTimeChanged();
    void onOnlyAlertsChanged();
    void onOnlyWithRecordingsChanged();
    void addModelToRefreshList(CheckableEntityModel* model);
    void showContextMenu(const QPoint& position);
    void removeOldClicked();
    void reportExportClicked();
    void exportDailyActivitiesClicked();

private:
    DateRangeControls dateRange() const;
    using FilterBoxBase<AbstractEventListPage>::resetFilters;

    void setFirstFilter();
    void onDateFiltersChanged();
    void highlightRefresh();
    void updateRecordingsNote();
    void markDateChanged();
    void goToFirstPage();
    void initPager();
    void connectChangeTracking();
    void exportFormatsChosen(common::IExportFormatSelectorDialog* dialog);
    // Opens the daily activity export with the saved report setting of the
    // id preselected; -1 for none.
    void exportDailyActivities(int savedFilterId);
    static void onDailyActivitiesDialogInitialized(common::IDailyActivityExportDialog* dialog);
    void warnOfRowLimit(const std::shared_ptr<qorb::common::AsyncTask>& task);
};

} // namespace core
} // namespace sarvik::client
