#include "chrome/NavigationHistory.h"

#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/db/SavedPage.h"

#include <algorithm>

namespace sarvik::client {

using common::PageShortcut;

namespace {

PageShortcut entryOf(common::IPageBase& page)
{
    return PageShortcut(page.interfaceType(), page.serialize());
}

NavigationHistory::Shortcut frontOf(const std::vector<PageShortcut>& stack)
{
    if (stack.empty())
        return std::nullopt;
    return stack.front();
}

} // namespace

const int NavigationHistory::MaxHistorySize = 20;

NavigationHistory::NavigationHistory(QObject* parent) : QObject(parent) {}

NavigationHistory::~NavigationHistory() = default;

void NavigationHistory::registerNewNavigation(const std::shared_ptr<common::IPageBase>& page)
{
    if (!page)
        return;
    backPages.insert(backPages.begin(), entryOf(*page));
    if (backPages.size() > std::size_t(MaxHistorySize))
        backPages.pop_back();
    forwardPages.clear();
    emit historyChanged();
}

NavigationHistory::Shortcut NavigationHistory::pop(Stack& from, Stack& to,
                                                   const std::shared_ptr<common::IPageBase>& currentPage)
{
    if (from.empty())
        return std::nullopt;
    Shortcut answer = from.front();
    // The main window sets a current page before the history holds anything.
    Q_ASSERT(currentPage);
    if (currentPage)
        to.insert(to.begin(), entryOf(*currentPage));
    from.erase(from.begin());
    return answer;
}

NavigationHistory::Shortcut NavigationHistory::popBackNavigation(const std::shared_ptr<common::IPageBase>& currentPage)
{
    return pop(backPages, forwardPages, currentPage);
}

NavigationHistory::Shortcut
NavigationHistory::popForwardNavigation(const std::shared_ptr<common::IPageBase>& currentPage)
{
    return pop(forwardPages, backPages, currentPage);
}

NavigationHistory::Shortcut NavigationHistory::getLastPage() const
{
    return frontOf(backPages);
}

NavigationHistory::Shortcut NavigationHistory::getForwardPage() const
{
    return frontOf(forwardPages);
}

bool NavigationHistory::hasLastPage() const
{
    return !backPages.empty();
}

bool NavigationHistory::hasForwardPage() const
{
    return !forwardPages.empty();
}

NavigationHistory::Shortcut NavigationHistory::getLastPageArgs(std::type_index pageType) const
{
    const auto found = std::find_if(backPages.begin(), backPages.end(),
                                    [pageType](const PageShortcut& entry) { return entry.pageType == pageType; });
    if (found == backPages.end())
        return std::nullopt;
    return *found;
}

} // namespace sarvik::client
