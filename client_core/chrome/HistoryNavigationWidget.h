#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/ui/PageShortcut.h"

#include <QWidget>

#include <memory>

namespace sarvik::common {
class IPageBase;
}

namespace sarvik::client {

namespace Ui {
class HistoryNavigationWidget;
}

class NavigationHistory;

// The back and forward control of the main window's top bar; it names the
// page "back" would reopen. It holds the current page weakly, so it never
// keeps a page alive.
class PORVANE_CLIENT_CORE_EXPORT HistoryNavigationWidget : public QWidget
{
    Q_OBJECT

public:
    HistoryNavigationWidget(std::shared_ptr<NavigationHistory> history, QWidget* parent = nullptr);
    ~HistoryNavigationWidget() override;

    void setCurrentPage(const std::shared_ptr<sarvik::common::IPageBase>& page);
    // Empty when the page is gone.
    std::shared_ptr<sarvik::common::IPageBase> getCurrentPage() const;
    // A step back or forward, as the buttons take it (the main window's
    // history requests too): the entry is asked for and the buttons follow.
    void onBackClicked();
    void onForwardClicked();

signals:
    void requestNavigation(sarvik::common::PageShortcut page);

private:
    void refreshButtons();

    Ui::HistoryNavigationWidget* ui;
    std::shared_ptr<NavigationHistory> history;
    std::weak_ptr<sarvik::common::IPageBase> currentPage;
};

} // namespace sarvik::client
