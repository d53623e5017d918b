#pragma once

#include "porvane_client_core_export.h"

#include "pages/FilterBoxBase.h"
#include "pages/PageBase.h"
#include "ui/NewestAnswer.h"

#include "sarvik/common/dto/AuxUserItem.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/common/ui/IVehicleActivityPage.h"
#include "sarvik/db/EventQuery.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

class QToolButton;

namespace sarvik::common {
class DataSet;
class IAdditionalAPIService;
class IAutomatedReportDialog;
class IEntitySignalService;
class IMonitorAPIService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::client {

class PlaceholderTutorial;
class TablePager;

namespace core {
class CheckableEntityModel;
struct DateRangeControls;
class DepartmentUserSelectorModel;
class EntitySelector;
class IFileDialogHandler;
template <typename Row>
class ProjectionModel;
} // namespace core

namespace Ui {
class VehicleActivityPageAbstract;
}

// The vehicle activity page of plug-ins: the events of vehicles, a page of
// rows at a time, filtered by time, users, departments, a plate and a query
// type. A derived page makes the table's columns, the export and the
// reaction to Refresh, and may narrow the rows further through the list and
// flag getters.
class PORVANE_CLIENT_CORE_EXPORT VehicleActivityPageAbstract
    : public PageBase,
      public FilterBoxBase<VehicleActivityPageAbstract>,
      public common::ITypedPageBase<common::IVehicleActivityPage>
{
    Q_OBJECT

public:
    using Row = db::EventQuery::getProjectionForTruckEventsRow;
    using Ordering = db::EventQuery::getProjectionForTruckEventsOrdering;
    using Model = core::ProjectionModel<Row>;

    // The query types, as the item data of the query type box.
    enum QueryType { AllEvents = 0, AnyTruckData = 1, WithContainers = 2 };

    ~VehicleActivityPageAbstract() override;

    // IPageBase
    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    TaskPtr persist() override;
    db::SavedPage serializeImpl() override;

    // FilterBoxBase
    QPushButton* getLoadFilterButton() override;
    QPushButton* getSaveFilterButton() override;
    QPushButton* getResetFiltersButton() override;
    QPushButton* getHideFiltersButton() override;
    QFrame* getFilterManagementWrapper() override;
    QFrame* getFilterWrapper() override;
    void resetFilters(const db::SavedFilterFilter& filter) override;
    VehicleActivityPageAbstract* getContext() override;

Q_SIGNALS:
    // A filter that applies at once has changed.
    void filtersChanged();

protected:
    VehicleActivityPageAbstract(std::shared_ptr<core::SessionServiceBundle> bundle,
                                std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                std::shared_ptr<common::IUsersAPIService> usersService,
                                std::shared_ptr<common::IMonitorAPIService> monitorService,
                                std::shared_ptr<common::IEntitySignalService> entitySignalService,
                                std::shared_ptr<common::IAdditionalAPIService> additionalService,
                                std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                const QMap<QString, QVariant>& args);

    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

    // Sets the table view's model (normally projectionModel) and its columns.
    virtual void initTable() = 0;
    virtual void initFilters();
    virtual void populateModels();
    // Further narrowing by a derived page; empty lists narrow nothing.
    virtual QList<int> getFilteredDoors();
    virtual QList<int> getFilteredReaders();
    // Sent with the checked users.
    virtual QList<int> getFilteredGuests();
    virtual QList<int> getFilteredCompanies();
    virtual QList<int> getFilteredEventTypes();
    virtual QList<int> getVehicleGroupFilter();
    // Only guest vehicles.
    virtual bool getIsGuestVehicleFilter();
    // The caption of the derived page's own table (never called here).
    virtual QString getTableCaption() const = 0;
    virtual void onExportClicked() = 0;
    // Vehicles in no group besides the groups of getVehicleGroupFilter.
    virtual bool getIsUngrouppedVehicleFilter();

    QPair<QDateTime, QDateTime> getSelectedTimeRange() const;
    void initUsersSelector(const QMap<int, common::AuxUserItem>& auxUserItems);
    void onAutomatedReportClicked();
    void onAutomatedReportDialogInitialized(common::IAutomatedReportDialog* dialog);
    void onFiltersUpdated();
    void initConnections();
    void initPager();
    void initPlaceholder();
    void initStyles();

    Ui::VehicleActivityPageAbstract* ui;
    Model* projectionModel = nullptr;
    QList<Ordering> orderings;
    int pageSize = 10;
    PlaceholderTutorial* placeholder = nullptr;
    core::CheckableEntityModel* usersModel = nullptr;
    core::EntitySelector* usersSelector = nullptr;
    core::DepartmentUserSelectorModel* departmentsModel = nullptr;
    core::EntitySelector* departmentsSelector = nullptr;
    int firstRowOffset = 0;
    TablePager* pager = nullptr;
    bool refreshing = false;
    bool refreshHighlighting = false;
    std::shared_ptr<common::IUsersAPIService> usersService;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    std::shared_ptr<common::IAdditionalAPIService> additionalService;
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    QToolButton* refreshButton = nullptr;

protected Q_SLOTS:
    virtual void refreshClicked() = 0;

private:
    core::DateRangeControls dateRange() const;
    using FilterBoxBase<VehicleActivityPageAbstract>::resetFilters;

    void markRefresh(bool evenWhileRefreshing = false);
    void connectTimeFilters();
    void takeFilterData(const std::shared_ptr<common::DataSet>& data);
    void setRefreshing(bool on);

    // Only the newest reload's rows are shown.
    core::NewestAnswer newestRows;
};

} // namespace sarvik::client
