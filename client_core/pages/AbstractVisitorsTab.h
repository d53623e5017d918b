#pragma once

#include "porvane_client_core_export.h"

#include "pages/FilterBoxBase.h"
#include "pages/TabBase.h"
#include "ui/NewestAnswer.h"

#include "sarvik/common/SubjectPredicate.h"
#include "sarvik/common/ui/ITypedTabBase.h"
#include "sarvik/common/ui/IVisitorsTab.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserQuery.h"

#include <QList>
#include <QModelIndex>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace sarvik::common {
class IAdditionalAPIService;
class ICardHistoryDialog;
class IEntitySignalService;
class IMonitorAPIService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class SavedFilterFilter;
}

namespace sarvik::client {
class AdditionalToolButton;
class PlaceholderTutorial;
class SmartToolBar;
class TablePager;
class VisitorsTableModel;
} // namespace sarvik::client

namespace sarvik::client::core {

class CheckableEntityModel;
class EntitySelector;
class IFilterCacheClientService;
struct FilterLoadData;

namespace Ui {
class AbstractVisitorsTab;
}

// The base of the tab that lists visitors page by page, filtered by company,
// guest type and user; the users service filters, orders and pages, the
// selectors come from the filter cache. Client plug-ins derive the tab: they
// wire the table to the models, make the tool bar and its buttons, and may
// add the pager. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT AbstractVisitorsTab
    : public TabBase,
      public FilterBoxBase<AbstractVisitorsTab>,
      public common::ITypedTabBase<common::IVisitorsTab, common::details::IVisitorsTabMeta>
{
    Q_OBJECT

public:
    using Row = db::UserQuery::getProjectionForVisitorsRow;
    using Ordering = db::UserQuery::getProjectionForVisitorsOrdering;

    static constexpr int FirstPageSize = 100;

    // The table model's roles.
    static constexpr int CardIdRole = Qt::UserRole + 1;
    static constexpr int UserIdRole = Qt::UserRole + 16;

    ~AbstractVisitorsTab() override;

    // TabBase
    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    void initModels() override;
    void initUi() override;
    QString getName() const override;

    // FilterBoxBase
    AbstractVisitorsTab* getContext() override;
    QPushButton* getLoadFilterButton() override;
    QPushButton* getSaveFilterButton() override;
    QPushButton* getResetFiltersButton() override;
    QPushButton* getHideFiltersButton() override;
    QFrame* getFilterManagementWrapper() override;
    QFrame* getFilterWrapper() override;
    void resetFilters(const db::SavedFilterFilter& filter) override;

    // IVisitorsTab
    QTableView* getTableView() override;
    // -1 when nothing is selected.
    int getSelectedUserId() override;
    QList<int> getSelectedUserIds() override;

    virtual bool hasFullPrivilege();

    // The ordering of a table column in the sort order; the current one for
    // a column without its own (3 and above 7).
    static QList<Ordering> orderingOfColumn(int column, Qt::SortOrder order, const QList<Ordering>& current);
    // Both conditions; a constant side gives way to the other.
    static common::SubjectPredicate<db::User> conjunction(const common::SubjectPredicate<db::User>& a,
                                                          const common::SubjectPredicate<db::User>& b);
    // Opens the card history of the entity once the tab's open editor is
    // saved or discarded; a cancelled question opens nothing and frees the
    // dialog's place.
    static void openCardHistoryAfterSaveOrDiscard(TabBase* tab,
                                                  std::function<void(common::ICardHistoryDialog*)> callback,
                                                  db::EntityType type, int id);

    // The entities a selector filter relates to one of type T, through one
    // of T's relation getters; nothing for an entity of another type.
    template <typename T>
    struct RelationGetter
    {
        using Getter = QList<std::shared_ptr<db::User>> (T::*)(common::EntityQueryMethod) const;
        Getter getter;

        QList<std::shared_ptr<db::Entity>> operator()(const std::shared_ptr<db::Entity>& entity) const
        {
            QList<std::shared_ptr<db::Entity>> related;
            if (const auto typed = std::dynamic_pointer_cast<T>(entity)) {
                for (const auto& each : ((*typed).*getter)(common::EntityQueryMethod::Current))
                    related << each;
            }
            return related;
        }
    };

Q_SIGNALS:
    void filtersChanged();

protected:
    AbstractVisitorsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                        std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                        std::shared_ptr<common::IUsersAPIService> usersService,
                        std::shared_ptr<common::IMonitorAPIService> monitorService,
                        std::shared_ptr<common::IEntitySignalService> entitySignalService,
                        std::shared_ptr<common::IAdditionalAPIService> additionalService,
                        std::shared_ptr<IFilterCacheClientService> filterCacheService, common::ITabPageBase* tabPage,
                        const db::SavedComponent& savedComponent);

    // The saved filters' shortcut: the hosting page with this tab's state.
    virtual common::PageShortcut makePageShortcut() = 0;

    virtual void populateModels();
    virtual void initStyles();
    virtual void initFilters();
    virtual void initListeners();
    virtual void initBeforeFilters() = 0;
    virtual void initTablePager();
    virtual void initAfterFilters() = 0;
    virtual FilterLoadData createFilterLoadData();
    virtual void createEditVisitorButton();
    virtual void createNewVisitorButton();
    virtual void createDeleteVisitorButton();
    virtual void createRecycleToolButton();
    virtual void createAnonymousPublishCardButton();
    virtual AdditionalToolButton* createAdditionalToolButton();
    virtual bool queryCompanyFilterData() const;
    virtual void setOrdering(int column);
    virtual void newVisitor() = 0;
    virtual void editVisitor(const QModelIndex& index) = 0;
    virtual void deleteVisitor();
    virtual void recycleCard();
    virtual void onActivateClicked();
    virtual void openCardHistory();
    virtual void onCardHistoryDialogInitialized(common::ICardHistoryDialog* dialog);
    virtual void publishAnonymousCard();
    virtual QString getExtraFilterText() = 0;
    virtual void onVisitorsReloaded() = 0;

    db::SavedComponent serializeImpl() override;

    // One entry per selected row, 0 for a row without a card.
    QList<int> getSelectedCardIDs();
    bool hasCardInSelection();
    bool isMultipleSelected();
    bool isSelectedAnonymous();
    // True when no selected visitor is active: a mixed selection is deactivated.
    bool shouldActivate();
    void onVisitorsUpdated();

    Ui::AbstractVisitorsTab* ui = nullptr;
    PlaceholderTutorial* placeholder = nullptr;
    std::shared_ptr<common::IUsersAPIService> usersService;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    std::shared_ptr<common::IAdditionalAPIService> additionalService;
    db::SavedComponent savedComponent;
    CheckableEntityModel* guestTypesModel = nullptr;
    EntitySelector* guestTypeSelector = nullptr;
    CheckableEntityModel* usersModel = nullptr;
    EntitySelector* userSelector = nullptr;
    CheckableEntityModel* companiesModel = nullptr;
    QList<Row> visitorRows;
    int totalCount = 0;
    std::shared_ptr<VisitorsTableModel> tableModel;
    std::shared_ptr<QSortFilterProxyModel> proxyModel;
    QList<Ordering> orderings{Ordering::user_displayName_Ascending};
    TablePager* pager = nullptr;
    int pageSize = FirstPageSize;
    int currentPage = 0;
    // The selectors' entities are fetched again with the next reload.
    bool reloadFilterData = true;
    // Above 0 while loaded rows reach the models: filter changes then load nothing.
    int updateDepth = 0;
    SmartToolBar* toolBar = nullptr;

private:
    using FilterBoxBase<AbstractVisitorsTab>::resetFilters;

    // The form exists: its state can be saved.
    bool uiBuilt = false;
    // Only the newest reload's rows are shown.
    core::NewestAnswer newestRows;

    // The selected rows of the table model, in selection order.
    QList<QModelIndex> selectedSourceRows();
    TaskPtr filterCacheLoad(bool repopulate);
    // Card numbers are typed as the list shows them: in the system's format.
    int cardDisplayFormat() const;
    std::optional<QString> noSelection();
    // The failure's own box: refused locks name their holders, anything else
    // says what failed and why.
    void reportFailure(const TaskPtr& task, const QString& text);
};

} // namespace sarvik::client::core
