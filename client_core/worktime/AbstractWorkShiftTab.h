/*
 * Lets a plug-in build a work-shift calendar tab by supplying a model and two asynchronous tasks,
 * while filters, paging, selection, locks and export are declared here once. createWorkShiftModel
 * provides the table's model; createShiftDataTask and createShiftCalendarExportTask return tasks
 * whose result types are fixed, so the base can take in any plug-in's results. A loaded page
 * arrives as a ShiftPage in onShiftPage, and userAcquireTaskFinished tells listeners that a load
 * is complete. Saved state leaves through serializeImpl and comes back through restore, with extra
 * hooks for a plug-in's own filters. Derived classes share the protected task handles and flags,
 * so a change to their meaning reaches the plug-ins too.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "pages/FilterBoxBase.h"
#include "pages/TabBase.h"

#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorkShiftExportFormat.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/common/ui/ITypedTabBase.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/common/ui/IWorkShiftTab.h"
#include "sarvik/common/ui/details/IWorkShiftTabMeta.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedFilterFilter.h"

#include <QCollator>
#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>

#include <memory>
#include <optional>

namespace sarvik::common {
class IAttendanceAPIService;
}

namespace sarvik::db {
class User;
}

namespace sarvik::client {

// Forward declarations are enough because the class holds these types by pointer; a member held by
// value would need the full header here.
class AssignmentManager;
class ReportTimeSelector;
class SmartToolBar;
class TablePager;
class WorkShiftCellActions;
class WorkShiftModel;
class WorkShiftReportLinks;
class WorkShiftSubjectFilters;

namespace core {
class CheckableEntityModel;
class DepartmentUserSelectorModel;
class EntitySelector;
class IFileDialogHandler;
class ITaskRegistry;
} // namespace core

namespace Ui {
class AbstractWorkShiftTab;
}

// The work-shift tab of a calendar page: one row per user and one column per
// day of a period, users filtered by department, user and worktime profile
// and loaded a page at a time, detected shifts on demand, and calendar
// editing under write locks on the shown users' calendars. Plug-ins derive
// it for their model, their shift-data request and their export. Main thread
// only.
class PORVANE_CLIENT_CORE_EXPORT AbstractWorkShiftTab
    : public TabBase,
      public FilterBoxBase<AbstractWorkShiftTab>,
      public common::ITypedTabBase<common::IWorkShiftTab, common::details::IWorkShiftTabMeta>
{
    Q_OBJECT

public:
    using ShiftPage = QPair<std::shared_ptr<common::DataSet>, int>;
    using GuessedShifts = QMap<QDate, QMap<int, int>>;
    using Selection = QMap<std::shared_ptr<db::User>, QList<QDate>>;

    // Tool-bar buttons.
    enum ToolButton { EditAssignmentsButton = 4, AssignDetectedShiftsButton = 5, AssignDaysOffButton = 124 };

    static const char* loadShiftsKey;

    // Must be defined where WorkShiftSubjectFilters, WorkShiftCellActions and WorkShiftReportLinks
    // are complete types, since the unique_ptr members delete them. An inline or defaulted
    // destructor in this header would not compile for plug-ins that see only the forward
    // declarations.
    ~AbstractWorkShiftTab() override;

    // ITabBase
    QString getName() const override;
    // Like persist and reloadData, hands back a task instead of a result: the work may still be
    // running when the call returns, so follow-up steps belong on the task.
    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    void initModels() override;
    void initUi() override;
    // Counterpart of serializeImpl: both work on a SavedComponent, so a value added to one side
    // needs its reader or writer on the other.
    void restore(const sarvik::db::SavedComponent& state) override;

    // IWorkShiftTab
    void enableEditing(bool enable) override;
    void refreshTab() override;
    void adjustColumnWidths() override;

    // FilterBoxBase
    QPushButton* getLoadFilterButton() override;
    QPushButton* getSaveFilterButton() override;
    QPushButton* getResetFiltersButton() override;
    QPushButton* getHideFiltersButton() override;
    QFrame* getFilterManagementWrapper() override;
    QFrame* getFilterWrapper() override;
    // Declaring this override hides the other resetFilters overloads of FilterBoxBase from name
    // lookup; the using declaration at the end of this group brings them back.
    void resetFilters(const sarvik::db::SavedFilterFilter& filter) override;
    AbstractWorkShiftTab* getContext() override;
    using FilterBoxBase<AbstractWorkShiftTab>::resetFilters;

Q_SIGNALS:
    // After every completed shift-data load, once the table, the locks and
    // the editor's visibility are refreshed.
    void userAcquireTaskFinished();

protected:
    AbstractWorkShiftTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                         std::shared_ptr<core::ITaskRegistry> taskRegistry,
                         std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                         sarvik::common::ITabPageBase* tabPage, bool flag);

    sarvik::db::SavedComponent serializeImpl() override;

    // Optional hook, paired with resetAdditionalDataFilters: what a plug-in writes into the filter
    // here it has to read back there. Neither is pure, so a plug-in without filters of its own
    // overrides nothing.
    virtual void serializeAdditionalDataImpl(sarvik::db::SavedFilterFilter& filter) const;
    virtual void resetAdditionalDataFilters(const sarvik::db::SavedFilterFilter& filter);
    // Works on the caller's set through the reference. An override narrows the result by removing
    // ids from it, and leaving the set untouched means no further restriction.
    virtual void filterByAdditionalDataFilters(QSet<int>& userIds) const;
    // Pure, as are the two task factories below, so a plug-in must implement all three before it
    // can be instantiated. None of them may be called from this class's constructor or destructor,
    // where a virtual call does not reach the derived class.
    virtual WorkShiftModel* createWorkShiftModel() = 0;
    // An AsyncFunction of ShiftPage: the page's shift data and how many users match.
    virtual TaskPtr createShiftDataTask(const QDate& start, const QDate& end, const QList<int>& departmentIds,
                                        bool includeWithoutDepartment, const QList<int>& userIds,
                                        const QList<int>& profileIds, bool includeWithoutProfile, int limit, int offset,
                                        const common::CallerContext& context) = 0;
    // An AsyncFunction of FileResult: the produced file.
    virtual TaskPtr createShiftCalendarExportTask(const common::ExportFormats& formats,
                                                  const common::WorkShiftExportFormat& format, const QDate& start,
                                                  const QDate& end, const QList<int>& userIds,
                                                  const common::CallerContext& context) = 0;

    void initUserDepartmenWorkProfileFilter();
    void initDatePeriodFilter();
    void initTable();
    void initToolbar();
    void initDateFilterConnections();
    void initShiftLoader();
    void initExport();

    // The result is keyed by shared_ptr, and QMap orders such keys by pointer, not by name.
    // Anything shown or exported in user order has to be sorted separately.
    Selection getSelection() const;
    QList<std::shared_ptr<db::User>> getUsersWithCalendars() const;
    void updateLocks();
    void updateEditorComponentVisibility(const QList<int>& userIds);
    QList<int> getFilteredUsers() const;
    void populateModels();
    void guessShifts();
    void reportTimeChanged();
    void onPageRestored();
    TaskPtr reloadShiftData(bool clearSelection);
    common::WorktimeReportParams buildWorktimeParams() const;
    void navigateToUsersMonthlyActivities(const QList<int>& userIds, const QDate& start, const QDate& end);
    void onExportClicked(const common::WorkShiftExportFormat& format);

    Ui::AbstractWorkShiftTab* ui = nullptr;
    std::shared_ptr<common::IAttendanceAPIService> attendanceService;
    std::shared_ptr<core::ITaskRegistry> taskRegistry;
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    ReportTimeSelector* reportTimeSelector = nullptr;
    // Null from construction until it is assigned, like the other raw pointers of this class. Code
    // that can run before the models and the table exist has to test it first.
    WorkShiftModel* workShiftModel = nullptr;
    AssignmentManager* assignmentManager = nullptr;
    TablePager* tablePager = nullptr;
    std::shared_ptr<EntityManager> shiftEntityManager;
    // Handle of the shift-data load. It is kept apart from guessShiftsTask, so loading a page and
    // detecting shifts can each be followed or replaced without disturbing the other.
    TaskPtr shiftDataTask;
    TaskPtr guessShiftsTask;
    // This and the following flags are plain bools without any locking, which holds only as long
    // as they are read and written on the main thread. Task bodies must not touch them.
    bool flag = false;
    bool filtersBeingReset = false;
    bool modelsUpdating = false;
    bool shiftReloadPending = false;
    bool guessingShifts = false;
    bool loadShiftsAutomatically = false;
    QCollator userCollator;
    core::EntitySelector* worktimeProfileSelector = nullptr;
    core::EntitySelector* userSelector = nullptr;
    core::EntitySelector* departmentSelector = nullptr;
    core::CheckableEntityModel* worktimeProfileModel = nullptr;
    core::CheckableEntityModel* userModel = nullptr;
    core::DepartmentUserSelectorModel* departmentModel = nullptr;
    SmartToolBar* toolBar = nullptr;

private:
    void onEditingStarted();
    void onEditingFinished();
    void setFiltersEnabled(bool enabled);
    void stepMonth(int months);
    void onLoadShiftsToggled(int state);
    void runManagedReload();
    // The pair carries the loaded data first and the number of matching users second. That number
    // counts all matches, so it can exceed the rows of the page.
    void onShiftPage(const ShiftPage& page);
    // Receives the task that ended, which allows a late end of an earlier load to be told apart
    // from the one now in shiftDataTask.
    void onShiftDataEnded(const TaskPtr& ended);
    void onGuessEnded();
    void onReloadFinished(const std::shared_ptr<common::DataSet>& data, const sarvik::db::SavedComponent& state);
    void afterShiftReload();
    void showContextMenu(const QPoint& point);
    // A QModelIndex is good only until the model changes. Take the user and date from it at once
    // and do not keep it across a reload.
    void openDailyActivities(const QModelIndex& index);
    void assignDetectedShifts();
    void openExportDialog();
    sarvik::common::PageShortcut pageShortcut();
    // Returns nothing: the order is delivered in the caller's own list. The const covers the tab,
    // not the list.
    void sortUsers(QList<std::shared_ptr<db::User>>& users) const;

    std::unique_ptr<WorkShiftSubjectFilters> subjectFilters;
    // Made with the table.
    std::unique_ptr<WorkShiftCellActions> cells;
    // Declared last and therefore destroyed first, after the destructor body has run; cells
    // follows, then subjectFilters. Reordering these members changes which of them is still alive
    // while another is torn down.
    std::unique_ptr<WorkShiftReportLinks> reports;
};

} // namespace sarvik::client
