#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/ui/PageShortcut.h"

#include <QObject>

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace sarvik::common {
class IPageBase;
}

namespace sarvik::client {

// The pages the operator can go back and forward to, each with the state he
// left it in, most recent first. Registering a page clears the forward list
// and each step moves one entry across, so both lists together never hold
// more than MaxHistorySize entries. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT NavigationHistory : public QObject
{
    Q_OBJECT

public:
    using Shortcut = std::optional<sarvik::common::PageShortcut>;

    static const int MaxHistorySize;

    explicit NavigationHistory(QObject* parent = nullptr);
    ~NavigationHistory() override;

    // Records the page being left; an empty pointer changes nothing.
    void registerNewNavigation(const std::shared_ptr<sarvik::common::IPageBase>& page);
    // The entry to open; the current page goes to the other list. Nothing
    // when there is nowhere to go. Neither step emits historyChanged.
    Shortcut popBackNavigation(const std::shared_ptr<sarvik::common::IPageBase>& currentPage);
    Shortcut popForwardNavigation(const std::shared_ptr<sarvik::common::IPageBase>& currentPage);

    Shortcut getLastPage() const;
    Shortcut getForwardPage() const;
    bool hasLastPage() const;
    bool hasForwardPage() const;
    // The most recent back entry of that page type.
    Shortcut getLastPageArgs(std::type_index pageType) const;

signals:
    void historyChanged();

private:
    using Stack = std::vector<sarvik::common::PageShortcut>;

    static Shortcut pop(Stack& from, Stack& to, const std::shared_ptr<sarvik::common::IPageBase>& currentPage);

    Stack backPages;
    Stack forwardPages;
};

} // namespace sarvik::client
