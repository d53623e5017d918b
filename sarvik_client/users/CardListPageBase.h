#pragma once

#include "pages/FilterBoxBase.h"
#include "pages/PageBase.h"
#include "ui/NewestAnswer.h"
#include "users/CardListFilter.h"

#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/dto/CardDisplayFormat.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/db/CardQuery.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardTypeFunction.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPair>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

class QSortFilterProxyModel;

namespace sarvik::common {
class ICardHistoryDialog;
class ICardQueryDialog;
class IExportFormatSelectorDialog;
class IMonitorAPIService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::client {

class AdditionalToolButton;
class CardListTableModel;
class SmartToolBar;
class TablePager;

namespace core {
class CheckableEntityModel;
class DepartmentUserSelectorModel;
class EntitySelector;
class IFileDialogHandler;
} // namespace core

namespace Ui {
class CardListPageBase;
}

// Every card of the installation in a paged table the users service sorts
// and filters; the filters are the page's checkable models, filled once by
// the first load. The actions change the selected cards through the
// services and reload the list.
class CardListPageBase : public PageBase,
                         public FilterBoxBase<CardListPageBase>,
                         public common::ITypedPageBase<common::ICardListPage>
{
    Q_OBJECT

public:
    using Ordering = db::CardQuery::getProjectionForCardListOrdering;

    CardListPageBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<common::IUsersAPIService> usersService,
                     std::shared_ptr<common::IMonitorAPIService> monitorService,
                     std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const QMap<QString, QVariant>& args);
    ~CardListPageBase() override;

    // IPageBase
    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    db::SavedPage serializeImpl() override;

    // FilterBoxBase
    QPushButton* getLoadFilterButton() override;
    QPushButton* getSaveFilterButton() override;
    QPushButton* getResetFiltersButton() override;
    QPushButton* getHideFiltersButton() override;
    QFrame* getFilterManagementWrapper() override;
    QFrame* getFilterWrapper() override;
    void resetFilters(const db::SavedFilterFilter& filter) override;
    CardListPageBase* getContext() override;

    // The list's order for a sort code (column + 10, negated for descending).
    static QList<Ordering> orderingsFor(int sortCode);

protected Q_SLOTS:
    void deactivate();
    void deleteCard();
    void markLost();
    void exportCards();
    void exportFormatsDialogInitialized(common::IExportFormatSelectorDialog* dialog);
    void cardHistoryInitialized(common::ICardHistoryDialog* dialog);
    void cardQueryInitialized(common::ICardQueryDialog* dialog);
    // Stores users with a card each, for trying the list out. Nothing in
    // the program calls it: it is invoked by name.
    void generateTestCards();
    // The selected cards' ids and their source indexes, in selection order.
    QPair<QList<int>, QList<QModelIndex>> getSelectedRows();

protected:
    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

    virtual void initFilterSelectors();
    virtual QList<int> cardFunctionFilterValues();

    void initUserSelector();
    void initAccessGroupSelector();
    void initDepartmentSelector();
    void initCardNumberFilter();
    void initVisitorSelector();
    void initVisitorTypeSelector();
    void initCardFunctionSelector();
    void initCardStateSelector();

    Ui::CardListPageBase* ui;

private:
    using FilterBoxBase<CardListPageBase>::resetFilters;

    // The filters the list query and the export share; no page, ordering
    // or filter data.
    CardListFilter currentFilter() const;

    bool mayChange() const;
    bool mayUpload() const;
    bool maySeeNumbers() const;
    void initTable();
    void populateFilterModels();
    void populateCardFunctionModel();
    void applyPageFilter(const db::SavedFilterFilter& filter);
    core::EntitySelector* initSelector(core::CheckableEntityModel* model, const QString& title, QFrame* wrapper);
    bool isAuxItemChecked(core::CheckableEntityModel* model, int auxId) const;
    void onSortSectionClicked(int section);
    void onPageChanged();
    void showCardNumberMenu(const QPoint& position);
    void showCardHistory();
    void showCardQuery();
    void relabelActions();
    std::optional<QString> selectionState(bool refuseEmergency);
    // Runs a card action under the main window's overlay; success reloads,
    // failure shows its box.
    void runAction(const TaskPtr& task, std::function<void(TaskPtr)> failed);
    void showRemovalFailure(const TaskPtr& task);

    // Openers of the card dialogs other screens build.
    void openTemporaryCard();
    void openNewVisitor();
    void openRecycleDialog();
    void openSpecialCards();
    std::optional<QString> temporaryCardState();

    const std::shared_ptr<common::IUsersAPIService> usersService;
    const std::shared_ptr<common::IMonitorAPIService> monitorService;
    const std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;

    int sortCode = -1;
    bool filtersResetting = false;
    bool pagerPreferenceBound = false;
    // Only the newest reload's rows are shown.
    core::NewestAnswer newestRows;

    TablePager* pager = nullptr;
    core::EntitySelector* userSelector = nullptr;
    core::EntitySelector* accessGroupSelector = nullptr;
    core::EntitySelector* departmentSelector = nullptr;
    core::EntitySelector* visitorSelector = nullptr;
    core::EntitySelector* visitorTypeSelector = nullptr;
    core::EntitySelector* cardFunctionSelector = nullptr;
    core::EntitySelector* cardStateSelector = nullptr;
    core::CheckableEntityModel* usersModel = nullptr;
    core::CheckableEntityModel* accessGroupsModel = nullptr;
    core::DepartmentUserSelectorModel* departmentsModel = nullptr;
    core::CheckableEntityModel* visitorsModel = nullptr;
    core::CheckableEntityModel* visitorTypesModel = nullptr;
    core::CheckableEntityModel* cardFunctionsModel = nullptr;
    core::CheckableEntityModel* cardStatesModel = nullptr;
    QSortFilterProxyModel* proxyModel = nullptr;
    CardListTableModel* tableModel = nullptr;
    SmartToolBar* cardToolBar = nullptr;
    AdditionalToolButton* additionalOperationsButton = nullptr;
};

} // namespace sarvik::client
