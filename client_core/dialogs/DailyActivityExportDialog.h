#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IDailyActivityExportDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QVariant>

#include <memory>

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::db {
class SavedFilter;
class SavedFilterFilter;
} // namespace sarvik::db

namespace sarvik::client {

class PlaceholderTutorial;
class ReportTimeSelector;
class SavedFilterSettingsWidget;
class SmartToolBar;

namespace core {

namespace Ui {
class DailyActivityExportDialog;
}

class CheckableEntityModel;
class EntityModel;
class EntitySelector;
class IFileDialogHandler;
class ITaskRegistry;

// Exports the daily activities of the ticked users over a period to a
// workbook saved in the background; the dialog stays open for more exports.
// It also keeps saved report settings that follow the form while selected
// and may be pinned to the dashboard; those are stored, and the pins
// rebuilt, only when the dialog is saved. The argument "id" preselects a
// setting and puts its parameters into the form.
class PORVANE_CLIENT_CORE_EXPORT DailyActivityExportDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IDailyActivityExportDialog,
                                      common::details::IDailyActivityExportDialogMeta>
{
    Q_OBJECT

public:
    DailyActivityExportDialog(std::shared_ptr<SessionServiceBundle> bundle,
                              std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                              std::shared_ptr<common::IMonitorAPIService> monitorService,
                              std::shared_ptr<ITaskRegistry> taskRegistry,
                              std::shared_ptr<IFileDialogHandler> fileDialogHandler,
                              const QMap<QString, QVariant>& args);
    ~DailyActivityExportDialog() override;

    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;

protected:
    QLabel* getValidationLabel() override;

private:
    void initUnsaved();
    void initTimeSelector();
    void initUserSelector();
    void initSaving();
    void initSavedFilters();
    void initRowButtons();
    void exportReport();
    sarvik::db::SavedFilterFilter getReportParameters() const;
    void restore(const sarvik::db::SavedFilterFilter& parameters);
    QList<int> checkedUserIds() const;

    QList<std::shared_ptr<sarvik::db::SavedFilter>> getSelectedFilters() const;
    QModelIndex getSelectedFilterIndex() const;
    void selectFilter(const std::shared_ptr<sarvik::db::SavedFilter>& filter);
    void onSavedFilterSelected();
    void applyFilterParameters();
    std::shared_ptr<sarvik::db::SavedFilter> createSavedFilter();
    void removeSavedFilter();
    bool hasDuplicateNames();
    bool isPinned(const QModelIndex& index) const;
    bool isPinned(const std::shared_ptr<sarvik::db::SavedFilter>& filter) const;
    void pinReportClicked(const QModelIndex& index);
    void unpinReportClicked(const QModelIndex& index);
    void markPinned(const QModelIndex& index, bool pinned);
    void pinReport(const std::shared_ptr<sarvik::db::SavedFilter>& filter, int storedId);
    void unpinReport(const std::shared_ptr<sarvik::db::SavedFilter>& filter);
    void rebuildShortcuts(const QMap<int, int>& storedIds);

    Ui::DailyActivityExportDialog* ui;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<ITaskRegistry> taskRegistry;
    std::shared_ptr<IFileDialogHandler> fileDialogHandler;
    CheckableEntityModel* userModel = nullptr;
    EntitySelector* userSelector = nullptr;
    EntityModel* savedFilterModel = nullptr;
    ReportTimeSelector* timeSelector = nullptr;
    SavedFilterSettingsWidget* settingsWidget = nullptr;
    std::shared_ptr<sarvik::db::SavedFilter> unsavedFilter;
    QMap<std::shared_ptr<sarvik::db::SavedFilter>, bool> pinnedFilters;
    QMap<std::shared_ptr<sarvik::db::SavedFilter>, QString> filterNames;
    PlaceholderTutorial* placeholder = nullptr;
    SmartToolBar* listToolBar = nullptr;
    // Set while a setting's parameters go into the form, so that the form's
    // change signals do not write them back.
    bool restoring = false;
};

} // namespace core
} // namespace sarvik::client
