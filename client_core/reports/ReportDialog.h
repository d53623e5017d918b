#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"
#include "reports/IReportProvider.h"
#include "reports/params/ReportParamCategories.h"

#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/common/ui/IReportDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/db/SavedFilterFilter.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QFile;
class QLabel;

namespace sarvik::common {
class DataSet;
class IAttendanceAPIService;
struct ExportFormats;
struct WorktimeReportParams;
} // namespace sarvik::common

namespace sarvik::db {
class SavedFilter;
} // namespace sarvik::db

namespace sarvik::client {

class ReportExport;
class ReportParamArea;
class SaveReportWidget;
class SavedReportChecks;
class SavedReportList;
class SavedReportPins;

namespace core {
class IFileDialogHandler;
class ITaskRegistry;
} // namespace core

namespace Ui {
class ReportDialog;
}

// The worktime report dialog: a report type, its parameters and formats,
// exported to a file in a task of the task registry that outlives the
// dialog; and the operator's saved reports, whose edits, pins and deletions
// are stored only on Save. The program binds a subclass for IReportDialog;
// plug-ins add report types through the report-provider hooks. Context 0
// edits one saved report; context 1 lists them and exports (a report read in
// a window opens its window instead). Page arguments:
// "EventsOnlyExport", "idParam", "typeParam", "initFilter". Main thread only.
class PORVANE_CLIENT_CORE_EXPORT ReportDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IReportDialog, common::details::IReportDialogMeta>
{
    Q_OBJECT

public:
    ~ReportDialog() override;

    virtual std::shared_ptr<EntityManager> getEntityManager();
    virtual std::shared_ptr<core::IAuthContext> getAuthContext();
    virtual std::shared_ptr<core::ISettingsCache> getSettingsCache();
    // Offers a report type; a later provider of a type replaces the earlier.
    virtual void addReportProvider(std::shared_ptr<IReportProvider> provider);

protected:
    ReportDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                 std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                 std::shared_ptr<core::ITaskRegistry> taskRegistry,
                 std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, common::IReportDialog::Context context,
                 const QMap<QString, QVariant>& args);

    void initModels() override;
    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    QLabel* getValidationLabel() override;

private:
    using SavedFilterPtr = std::shared_ptr<db::SavedFilter>;

    void addBuiltInReportProviders();
    void updateReportTypes();
    void appendReportType(const std::shared_ptr<IReportProvider>& provider);
    std::shared_ptr<IReportProvider> getSelectedReportProvider() const;
    common::ReportTypes getSelectedReportType() const;
    void selectReportType(common::ReportTypes type);
    void onReportTypeSelected();
    // Parameters and formats of the selected provider; the text of a
    // provider's failure, empty when none.
    QString buildRequest(common::WorktimeReportParams& params, common::ExportFormats& formats) const;
    // The same, a failure shown; false then.
    bool buildShownRequest(common::WorktimeReportParams& params, common::ExportFormats& formats);
    common::WorktimeReportParams buildReportParams() const;
    void updateProvidersFromFilter(const db::SavedFilterFilter& filter);
    void updateReportFilter();
    bool getSaveFileName(common::FileResult::FileType type);
    bool openSaveFile();
    void onExportClicked();
    bool exportReport();
    void showProblem(const QString& text);

    void initStyles();
    void initButtons();
    void initParams();
    void initSavedFilterSelector();
    void initSaveReport();
    void initUpdateConnections();
    void initPinStates();

    void createSavedFilter();
    void removeSavedFilter();
    void revertSavedFilter();
    void onSavedFilterSelected();
    void selectReport(const SavedFilterPtr& report);
    bool saveReport();
    bool checkOperatorsForSaving();
    bool canEditReport(const SavedFilterPtr& report) const;
    bool isPinned(const SavedFilterPtr& report) const;
    void savePinnedStates(const QList<SavedFilterPtr>& removed, const QMap<int, int>& storedIds);
    std::shared_ptr<common::DataSet> createDatasetForSavedReport();

    // The parts behind the face, in private/ beside it, made with what they work with.
    ReportExport reportExport();
    ReportParamArea paramArea();
    SavedReportChecks savedReportChecks();

    Ui::ReportDialog* ui;
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<common::IAttendanceAPIService> attendanceService;
    std::shared_ptr<core::ITaskRegistry> taskRegistry;
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    common::IReportDialog::Context context;
    QMap<common::ReportTypes, std::shared_ptr<IReportProvider>> providers;
    QMap<ReportParamCategories, IReportParamProvider*> paramProviders;
    QString saveFilePath;
    std::shared_ptr<EntityManager> loadedEntityManager;
    SaveReportWidget* saveReportWidget = nullptr;
    SavedFilterPtr selectedReport;
    bool canEditSelectedReport = false;
    bool eventsOnlyExport = false;
    bool updating = false;
    // The combo box is built: later providers are appended unsorted.
    bool reportTypesBuilt = false;
    QList<int> automatedReportIds;
    std::unique_ptr<SavedReportPins> pins;
    // The column of saved reports; none in the saved report editor.
    std::unique_ptr<SavedReportList> savedReports;
};

} // namespace sarvik::client

// The page argument "initFilter".
Q_DECLARE_METATYPE(sarvik::db::SavedFilterFilter)
