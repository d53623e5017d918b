#include "pages/AbstractVisitorsTab.h"

#include "entitymanager/EntityManager.h"
#include "pages/FilterBoxBaseImpl.h"
#include "ui/UIFactory.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/ui/ICardHistoryDialog.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QHash>

#include <tuple>

namespace sarvik::client::core {

namespace {

constexpr auto VisitorsFilter = db::SavedFilterFilterType(4);

bool alwaysTrue(const common::Predicate& predicate)
{
    return predicate.isConstant() && predicate.getSqlConstValue();
}

bool alwaysFalse(const common::Predicate& predicate)
{
    return predicate.isConstant() && !predicate.getSqlConstValue();
}

} // namespace

AbstractVisitorsTab::AbstractVisitorsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<common::IUsersAPIService> usersService,
                                         std::shared_ptr<common::IMonitorAPIService> monitorService,
                                         std::shared_ptr<common::IEntitySignalService> entitySignalService,
                                         std::shared_ptr<common::IAdditionalAPIService> additionalService,
                                         std::shared_ptr<IFilterCacheClientService> filterCacheService,
                                         common::ITabPageBase* tabPage, const db::SavedComponent& savedComponent)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), FilterBoxBase<AbstractVisitorsTab>(
                                                                       entityManager, VisitorsFilter,
                                                                       [this] { return makePageShortcut(); },
                                                                       QStringLiteral("Visitors")),
      usersService(std::move(usersService)), monitorService(std::move(monitorService)),
      entitySignalService(std::move(entitySignalService)), additionalService(std::move(additionalService)),
      savedComponent(savedComponent)
{
    signalObject();
    filterCacheClientService = std::move(filterCacheService);
}

AbstractVisitorsTab::~AbstractVisitorsTab() = default;

AbstractVisitorsTab* AbstractVisitorsTab::getContext()
{
    return this;
}

QList<AbstractVisitorsTab::Ordering> AbstractVisitorsTab::orderingOfColumn(int column, Qt::SortOrder order,
                                                                           const QList<Ordering>& current)
{
    static const QHash<int, QPair<Ordering, Ordering>> byColumn{
        {0, {Ordering::user_userId_Ascending, Ordering::user_userId_Descending}},
        {1, {Ordering::user_displayName_Ascending, Ordering::user_displayName_Descending}},
        {2, {Ordering::user_company_name_Ascending, Ordering::user_company_name_Descending}},
        {4, {Ordering::user_validFrom_Ascending, Ordering::user_validFrom_Descending}},
        {5, {Ordering::user_validTo_Ascending, Ordering::user_validTo_Descending}},
        {6, {Ordering::user_isActive_Ascending, Ordering::user_isActive_Descending}},
        {7, {Ordering::user_cards_formattedNumberData_Ascending, Ordering::user_cards_formattedNumberData_Descending}},
    };
    const auto found = byColumn.constFind(column);
    if (found == byColumn.constEnd())
        return current;
    return {order == Qt::AscendingOrder ? found->first : found->second};
}

common::SubjectPredicate<db::User> AbstractVisitorsTab::conjunction(const common::SubjectPredicate<db::User>& a,
                                                                    const common::SubjectPredicate<db::User>& b)
{
    if (alwaysTrue(a))
        return b;
    if (alwaysTrue(b))
        return a;
    if (!alwaysFalse(a) && !alwaysFalse(b))
        return common::SubjectPredicate<db::User>(
            common::Predicate::makeNode(common::Predicate::NodeKind::And, {a, b}));
    return common::SubjectPredicate<db::User>(common::Predicate(common::ConstantPredicate::AlwaysFalse));
}

void AbstractVisitorsTab::openCardHistoryAfterSaveOrDiscard(TabBase* tab,
                                                            std::function<void(common::ICardHistoryDialog*)> callback,
                                                            db::EntityType type, int id)
{
    const bool runs = tab->doAfterSaveOrDiscard([tab, callback, type, id] {
        UIFactory::openDialog<common::ICardHistoryDialog>(tab, {type, id}, callback);
    });
    if (!runs)
        UIFactory::openedDialogs.removeAll(typeid(common::ICardHistoryDialog));
}

} // namespace sarvik::client::core

template class sarvik::client::FilterBoxBase<sarvik::client::core::AbstractVisitorsTab>;
