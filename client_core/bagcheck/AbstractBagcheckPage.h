#pragma once

#include "pages/LocationRulesPageHelper.h"
#include "pages/PageBase.h"

#include "porvane_client_core_export.h"

#include "sarvik/common/ui/IBagcheckPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <QPersistentModelIndex>

#include <memory>

namespace sarvik::common {
class DataSet;
class IAdvancedControlAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class BagcheckConfig;
class Entity;
} // namespace sarvik::db

namespace sarvik::client {

class AbstractBagcheckDetailsView;
class DefaultPane;
class MasterDetailView;
class PlaceholderTutorial;

namespace core {
class EntityModel;
}

// The random checks per location: the readers on the left, the selected
// one's configuration in the rule view on the right, loaded and saved in one
// request pair, and one button that switches every configuration off or on.
// A plug-in derives it, creates the rule view and binds the page.
class PORVANE_CLIENT_CORE_EXPORT AbstractBagcheckPage
    : public PageBase,
      public common::ITypedPageBase<common::IBagcheckPage, common::details::IBagcheckPageMeta>
{
    Q_OBJECT

public:
    ~AbstractBagcheckPage() override;

    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    db::SavedPage serializeImpl() override;

protected:
    AbstractBagcheckPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                         const QMap<QString, QVariant>& pageArgs);

    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;
    // The edits stay for a retry or a revert.
    void handleSaveDataFailure(TaskPtr task) override;
    // Sets detailsView to the derived class's rule view.
    virtual void createDetailsView() = 0;

    std::shared_ptr<db::BagcheckConfig> getSelectedConfig() const;
    void grabMasterId();
    bool hasActiveConfig() const;
    bool hasActiveConfig(const std::shared_ptr<db::BagcheckConfig>& config) const;
    bool hasDisabledConfig(const std::shared_ptr<db::BagcheckConfig>& config) const;
    bool hasConfig(bool activeOnly) const;
    void reloadMastersModel();

    int grabbedMasterId = 0;
    int grabbedMasterType = 0;
    DefaultPane* pane = nullptr;
    PlaceholderTutorial* placeholder = nullptr;
    MasterDetailView* masterDetailView = nullptr;
    AbstractBagcheckDetailsView* detailsView = nullptr;
    QPersistentModelIndex currentMasterIndex;
    core::EntityModel* mastersModel = nullptr;
    std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService;

private:
    TaskPtr load(bool reloading);
    void takeData(const std::shared_ptr<common::DataSet>& data, bool reloading);
    std::shared_ptr<db::Entity> location(const std::shared_ptr<db::Entity>& row) const;
    std::shared_ptr<db::BagcheckConfig> configOfRow(int row) const;
    void showMaster(const QModelIndex& index);
    void addChanges(const std::shared_ptr<common::DataSet>& changes);
    void updateSwitchAllButton();
    LocationRulesPageHelper::SwitchAll switchAllButton();
    bool mayChange() const;

    LocationRulesPageHelper rules;
};

} // namespace sarvik::client
