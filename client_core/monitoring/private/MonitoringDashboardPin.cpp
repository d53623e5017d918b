#include "monitoring/private/MonitoringDashboardPin.h"

#include "helpers/uihelper.h"
#include "session/IAdminPreferenceCache.h"
#include "ui/DashboardShortcutHelper.h"

#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedPage.h"

#include <QPushButton>

namespace sarvik::client::core {

MonitoringDashboardPin::MonitoringDashboardPin(std::shared_ptr<IAdminPreferenceCache> preferences,
                                               QList<QPushButton*> buttons, int monitorProfileId)
    : preferences(std::move(preferences)), buttons(std::move(buttons)), monitorProfileId(monitorProfileId)
{
}

QString MonitoringDashboardPin::key() const
{
    return QStringLiteral("Monitoring-%1").arg(monitorProfileId);
}

void MonitoringDashboardPin::showState()
{
    show(DashboardShortcutHelper::hasShortcut(*preferences, key()));
}

void MonitoringDashboardPin::show(bool pinned)
{
    const QString tip = pinned ? tr("Unpin from dashboard") : tr("Pin to dashboard");
    for (QPushButton* button : buttons) {
        uihelper::setStyleProperty(button, "iconButton", pinned ? QStringLiteral("unpin") : QStringLiteral("pin"),
                                   true);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
    }
}

void MonitoringDashboardPin::toggle(int layout, const QString& profileName)
{
    const QString shortcut = key();
    if (DashboardShortcutHelper::hasShortcut(*preferences, shortcut)) {
        DashboardShortcutHelper::removeShortcut(*preferences, shortcut);
        show(false);
        return;
    }
    db::SavedPage page(0);
    page.setCurrentTab(monitorProfileId);
    page.initPageData()->setLayout(layout);
    DashboardShortcutHelper::addShortcut(*preferences, shortcut, tr("%1 profile").arg(profileName),
                                         tr("Monitor profile: %1").arg(profileName),
                                         common::PageShortcut(typeid(common::IMonitoringPageVexa), page));
    show(true);
}

} // namespace sarvik::client::core
