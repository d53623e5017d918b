#pragma once

#include "porvane_client_core_export.h"

#include "pages/FilterBoxBase.h"
#include "pages/TabBase.h"

#include "sarvik/common/SubjectPredicate.h"
#include "sarvik/common/ui/ITypedTabBase.h"
#include "sarvik/common/ui/IVisitorsTab.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserQuery.h"

#include <QList>

#include <functional>
#include <memory>

namespace sarvik::common {
class IAdditionalAPIService;
class ICardHistoryDialog;
class IEntitySignalService;
class IMonitorAPIService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::client::core {

class IFilterCacheClientService;

// The base of the tab that lists visitors page by page, filtered by company,
// guest type and user. This part holds its services, its filter box and its
// first paging and ordering, and the small routines the rest of the tab
// calls; client plug-ins derive the tab. Main thread only.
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

    ~AbstractVisitorsTab() override;

    AbstractVisitorsTab* getContext() override;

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

    std::shared_ptr<common::IUsersAPIService> usersService;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    std::shared_ptr<common::IAdditionalAPIService> additionalService;
    db::SavedComponent savedComponent;
    QList<Row> visitorRows;
    int totalCount = 0;
    QList<Ordering> orderings{Ordering::user_displayName_Ascending};
    int pageSize = FirstPageSize;
    // Above 0 while loaded rows reach the models: filter changes then load nothing.
    int updateDepth = 0;
};

} // namespace sarvik::client::core
