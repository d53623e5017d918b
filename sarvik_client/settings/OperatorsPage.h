#pragma once

#include "pages/ImportFlow.h"
#include "pages/TabPageBase.h"

#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <memory>

namespace sarvik::common {
class IEntitySignalService;
class IExportFormatSelectorDialog;
class IOperatorGroupsTab;
class IOperatorWorktimeSettingsTab;
class IOperatorsTab;
class ISettingsAPIService;
struct ImportError;
} // namespace sarvik::common

namespace sarvik::client {

namespace core {
class IFileDialogHandler;
}

namespace Ui {
class OperatorsPage;
}

// The program's operators: the operator groups, operators and worktime tabs,
// each loading and saving its own data, and the tools for the whole list:
// export and import of spreadsheets and the password-cracking bans. While
// one tab edits, the other tabs and the tools wait.
class OperatorsPage : public TabPageBase,
                      public common::ITypedPageBase<common::IOperatorsPage, common::details::IOperatorsPageMeta>
{
    Q_OBJECT

public:
    // Larger spreadsheets are refused before they are read.
    static constexpr qint64 MaxImportBytes = 10LL * 1024 * 1024;

    OperatorsPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  std::shared_ptr<common::ISettingsAPIService> settingsService,
                  std::shared_ptr<common::IEntitySignalService> entitySignals,
                  std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const QMap<QString, QVariant>& args);
    ~OperatorsPage() override;

    sarvik::db::SavedPage serializeImpl() override;

protected:
    void initTabs(const sarvik::db::SavedPage& savedPage) override;
    QTabWidget* getTabWidget() const override;
    void initUi(const sarvik::db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    void createTabs();
    void setEditInProgress(bool editing, QObject* editor);
    std::optional<QString> toolState() const;
    void onExportClicked();
    void onExportFormatSelected(common::IExportFormatSelectorDialog* dialog);
    void onImportClicked();
    void onImportFormatSelected(common::IExportFormatSelectorDialog* dialog);
    ImportFlow::Steps importSteps();
    bool confirmImport(const common::ImportError& result);
    void openBannedOperators();

    Ui::OperatorsPage* ui;
    const std::shared_ptr<common::ISettingsAPIService> settingsService;
    const std::shared_ptr<common::IEntitySignalService> entitySignals;
    const std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    ImportFlow* const importFlow;
    common::IOperatorGroupsTab* groupsTab = nullptr;
    common::IOperatorsTab* operatorsTab = nullptr;
    common::IOperatorWorktimeSettingsTab* worktimeTab = nullptr;
    bool editInProgress = false;
};

} // namespace sarvik::client
