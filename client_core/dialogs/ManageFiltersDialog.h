#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IManageFiltersDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QString>

#include <memory>

class QModelIndex;

namespace sarvik::common {
class DataSet;
class ISettingsAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class SavedFilter;
}

namespace sarvik::client {

class SmartToolBar;

namespace core {
class EntityModel;
}

namespace Ui {
class ManageFiltersDialog;
}

// The operator's saved filters of one kind. Opened to save, it stores the
// page's current filter under a new name, or over the filter of that name
// once the operator agrees. Opened to manage, it picks a filter to load
// and renames, pins to the dashboard or deletes the filters; renames and
// deletions are stored as they are made, and a pin follows a rename or a
// deletion only once the server has stored it.
class PORVANE_CLIENT_CORE_EXPORT ManageFiltersDialog : public DialogBase,
                                                       public common::ITypedDialogBase<common::IManageFiltersDialog>
{
    Q_OBJECT

public:
    ManageFiltersDialog(std::shared_ptr<common::ISettingsAPIService> settingsService,
                        sarvik::db::SavedFilterFilterType filterType, common::PageShortcut filterToLoad,
                        QString pageName, common::ManageFilterDialogMode mode);
    ~ManageFiltersDialog() override;

    bool isSave() override;
    const common::PageShortcut& getFilterToLoad() override;
    void setIgnoreShortcut(bool ignore) override;
    int getFilterIdToLoad() override;

    // Of the filters loaded, the first one of exactly that name.
    std::shared_ptr<sarvik::db::SavedFilter> getExistingFilter(const QString& name);
    // Pins the filter's current content, as a shortcut to its page.
    void createAndAddShortCut(std::shared_ptr<sarvik::db::SavedFilter> filter);

protected:
    TaskPtr loadData() override;
    void initModels() override;
    void initUi() override;
    bool accepting() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    void initToolbar();
    void refreshPinButton(bool pinned);
    void onSelectionChanged();
    void onRenameFilter();
    void onPinFilter();
    void onDeleteFilter();
    void pin(const std::shared_ptr<sarvik::db::SavedFilter>& filter, const QString& oldKey);
    bool isValidNewName(const QString& name);
    void onRenamed(const QModelIndex& index);
    bool acceptChosenFilter();
    bool acceptNewFilter();
    void refuse(const QString& message);
    std::shared_ptr<sarvik::db::SavedFilter> selectedFilter() const;
    QModelIndex selectedIndex() const;
    std::shared_ptr<common::DataSet> changesToSave();
    TaskPtr save(const std::shared_ptr<common::DataSet>& changes);

    Ui::ManageFiltersDialog* ui;
    std::shared_ptr<common::ISettingsAPIService> settingsService;
    sarvik::db::SavedFilterFilterType filterType;
    common::PageShortcut filterToLoad;
    QString pageName;
    SmartToolBar* toolBar = nullptr;
    core::EntityModel* filterModel = nullptr;
    common::ManageFilterDialogMode mode;
    QString renameKey;
    bool ignoreShortcut = false;
    int filterIdToLoad = 0;
};

} // namespace sarvik::client
