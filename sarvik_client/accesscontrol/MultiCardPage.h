/*
 * Declares the multicard page, which is both a PageBase and the typed page behind IMultiCardPage.
 * Its overrides cover the page's life from building models and UI through loading, persisting and
 * reloading, and the three data calls each return a TaskPtr. The private part pairs a master list
 * with a detail view and keeps the id and type of a master between calls.
 */
#pragma once

#include "pages/LocationRulesPageHelper.h"
#include "pages/PageBase.h"

#include "sarvik/common/ui/IMultiCardPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <memory>

class QModelIndex;

namespace sarvik::common {
class IAdvancedControlAPIService;
}

namespace sarvik::db {
class Entity;
class MulticardConfig;
} // namespace sarvik::db

namespace sarvik::client {

class DefaultPane;
class MasterDetailView;
class MulticardDetailsView;
class PlaceholderTutorial;

namespace core {
class EntityModel;
}

// The multicard rules per location: the access zones, and the readers that
// no zone of their door stands for in their direction. No creator is bound
// for the page yet.
class MultiCardPage : public PageBase,
                      public common::ITypedPageBase<common::IMultiCardPage, common::details::IMultiCardPageMeta>
{
    Q_OBJECT

public:
    MultiCardPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                  const QMap<QString, QVariant>& pageArgs);
    ~MultiCardPage() override;

    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    db::SavedPage serializeImpl() override;

protected:
    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;
    void handleSaveDataFailure(TaskPtr task) override;

private:
    void reloadMastersModel();
    void connectDetailView();
    void updateDisableAllButton();
    // SwitchAll is nested in LocationRulesPageHelper, so that helper's header has to be included
    // rather than the class just declared.
    LocationRulesPageHelper::SwitchAll disableAllButton();
    void grabMasterId();
    void showSelectedMaster();
    void showReloaded();
    bool mayChange() const;
    std::shared_ptr<db::MulticardConfig> getLocationConfig(const QModelIndex& index) const;
    bool isActiveRow(const QModelIndex& index) const;
    bool isDisabledRow(const QModelIndex& index) const;
    bool hasConfig(bool activeOnly) const;

    // The raw pointers start null and, as plain pointers, delete nothing when the page goes;
    // advancedControlService shares ownership of its object.
    MasterDetailView* masterDetailView = nullptr;
    MulticardDetailsView* detailView = nullptr;
    core::EntityModel* mastersModel = nullptr;
    std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService;
    PlaceholderTutorial* placeholder = nullptr;
    DefaultPane* pane = nullptr;
    // Plain numbers instead of an entity pointer, so remembering a master keeps no entity alive.
    // Both start at 0.
    int masterId = 0;
    int masterType = 0;
    LocationRulesPageHelper rules;
};

} // namespace sarvik::client
