#include "chrome/SettingsFinderProxy.h"

#include "chrome/SettingsFinderModel.h"
#include "session/IAuthContext.h"
#include "ui/MenuRegistry.h"

namespace sarvik::client {

SettingsFinderProxy::SettingsFinderProxy(std::shared_ptr<core::IAuthContext> authContext, QObject* parent)
    : QSortFilterProxyModel(parent), authContext(std::move(authContext))
{
    setSortRole(SettingsFinderModel::SortScoreRole);
    setDynamicSortFilter(true);
}

bool SettingsFinderProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const QModelIndex source = sourceModel()->index(sourceRow, 0);
    const int score = source.data(SettingsFinderModel::ScoreRole).toInt();
    const auto page = source.data(SettingsFinderModel::PageRole).value<std::optional<std::type_index>>();
    const int patternLength = source.data(SettingsFinderModel::PatternLengthRole).toInt();
    // Longer texts may carry more typing errors: 1 + 2L/5 of them.
    const int allowed = 1 - int(float(patternLength) / -2.5f);
    if (score >= SettingsFinderModel::maxValue || score > allowed || !page)
        return false;
    // Asked on every row: the operator's privileges may change meanwhile.
    return authContext->requirePrivilege(core::MenuRegistry::getSubMenuData(*page).privilege,
                                         db::AdminPrivilegeAccessLevel::ReadAccess);
}

} // namespace sarvik::client
