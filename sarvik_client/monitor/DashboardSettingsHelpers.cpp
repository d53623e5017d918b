#include "monitor/DashboardSettingsHelpers.h"

#include "session/IAdminPreferenceCache.h"

#include "sarvik/db/DashboardSettings.h"

#include <QCoreApplication>

#include <array>
#include <optional>

namespace sarvik::client {

namespace {

using Notifications = db::DashboardNotifications;
using FlagGetter = std::optional<bool> (Notifications::*)() const;
using FlagSetter = void (Notifications::*)(const std::optional<bool>&);

struct NotificationFlag
{
    DashboardNotificationType type;
    FlagGetter get;
    FlagSetter set;
};

// In value order, 0 to 6.
const std::array<NotificationFlag, 7> notificationFlags{{
    {DashboardNotificationType::ExpiredUsers, &Notifications::getExpiredUsers, &Notifications::setExpiredUsers},
    {DashboardNotificationType::ExpiredCards, &Notifications::getExpiredCards, &Notifications::setExpiredCards},
    {DashboardNotificationType::PendingUploads, &Notifications::getPendingUploads, &Notifications::setPendingUploads},
    {DashboardNotificationType::SoftwareUpgrade, &Notifications::getSoftwareUpgrade,
     &Notifications::setSoftwareUpgrade},
    {DashboardNotificationType::FirmwareUpgrade, &Notifications::getFirmwareUpgrade,
     &Notifications::setFirmwareUpgrade},
    {DashboardNotificationType::DatabaseBackupError, &Notifications::getDatabaseBackupError,
     &Notifications::setDatabaseBackupError},
    {DashboardNotificationType::InvalidFolders, &Notifications::getInvalidFolders, &Notifications::setInvalidFolders},
}};

QString translated(const char* text)
{
    return QCoreApplication::translate("Dashboard", text);
}

QList<DashboardWidgetEntry> defaultWidgetEntries()
{
    QList<DashboardWidgetEntry> entries{{int(DashboardWidgetType::Tutorial), true}};
    for (const int type : getSupportedDashboardWidgetTypes()) {
        if (type != int(DashboardWidgetType::Tutorial))
            entries.append({type, false});
    }
    return entries;
}

void applyWidgetEntries(db::DashboardSettings& settings, const QList<DashboardWidgetEntry>& entries)
{
    QList<db::DashboardWidgets_Widgets> items;
    for (const auto& entry : entries) {
        db::DashboardWidgets_Widgets item;
        item.setWidgetType(entry.type);
        item.setIsExpanded(entry.expanded);
        items.append(item);
    }
    db::DashboardWidgets widgets;
    widgets.setWidgets(items);
    settings.setWidgets(widgets);
}

void applyNotificationTypes(db::DashboardSettings& settings, const QList<int>& types)
{
    db::DashboardNotifications notifications;
    for (const auto& flag : notificationFlags)
        (notifications.*flag.set)(types.contains(int(flag.type)));
    settings.setNotifications(notifications);
}

} // namespace

QList<DashboardWidgetEntry> getDashboardWidgetEntries(core::IAdminPreferenceCache& cache)
{
    const auto settings = cache.dashboardSettings();
    const auto widgets = settings->getWidgets();
    if (!widgets || widgets->getWidgets().isNull()) {
        const auto entries = defaultWidgetEntries();
        saveDashboardWidgetEntries(cache, entries);
        return entries;
    }
    const auto supported = getSupportedDashboardWidgetTypes();
    QList<DashboardWidgetEntry> entries;
    const auto items = widgets->getWidgets();
    for (int i = 0; i < items.size(); ++i) {
        const auto item = items.at(i);
        const int type = item.getWidgetType().value_or(-1);
        if (supported.contains(type))
            entries.append({type, item.getIsExpanded().value_or(false)});
    }
    return entries;
}

void saveDashboardWidgetEntries(core::IAdminPreferenceCache& cache, const QList<DashboardWidgetEntry>& entries)
{
    const auto settings = cache.dashboardSettings();
    applyWidgetEntries(*settings, entries);
    cache.setDashboardSettings(*settings);
}

QList<int> getDashboardNotificationTypes(core::IAdminPreferenceCache& cache)
{
    const auto settings = cache.dashboardSettings();
    const auto notifications = settings->getNotifications();
    if (!notifications) {
        const auto types = getDefaultDashboardNotificationTypes();
        saveDashboardNotificationTypes(cache, types);
        return types;
    }
    QList<int> types;
    for (const auto& flag : notificationFlags) {
        if (((*notifications).*flag.get)().value_or(false))
            types.append(int(flag.type));
    }
    return types;
}

void saveDashboardNotificationTypes(core::IAdminPreferenceCache& cache, const QList<int>& types)
{
    const auto settings = cache.dashboardSettings();
    applyNotificationTypes(*settings, types);
    cache.setDashboardSettings(*settings);
}

void saveDashboardChoices(core::IAdminPreferenceCache& cache, const QList<DashboardWidgetEntry>& entries,
                          const QList<int>& types)
{
    const auto settings = cache.dashboardSettings();
    applyWidgetEntries(*settings, entries);
    applyNotificationTypes(*settings, types);
    cache.setDashboardSettings(*settings);
}

QList<int> getSupportedDashboardWidgetTypes()
{
    return {int(DashboardWidgetType::PendingUploads), int(DashboardWidgetType::LastUpload),
            int(DashboardWidgetType::Tutorial), int(DashboardWidgetType::Alerts)};
}

QList<int> getDefaultDashboardNotificationTypes()
{
    return {int(DashboardNotificationType::ExpiredUsers), int(DashboardNotificationType::PendingUploads),
            int(DashboardNotificationType::SoftwareUpgrade), int(DashboardNotificationType::FirmwareUpgrade),
            int(DashboardNotificationType::InvalidFolders)};
}

QString dashboardWidgetTypeName(int type)
{
    switch (DashboardWidgetType(type)) {
    case DashboardWidgetType::PendingUploads:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Pending uploads"));
    case DashboardWidgetType::PeopleInside:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "People inside"));
    case DashboardWidgetType::PeopleOutside:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "People outside"));
    case DashboardWidgetType::LastUpload:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Last upload"));
    case DashboardWidgetType::Tutorial:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Tutorial"));
    case DashboardWidgetType::Alerts:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Alerts"));
    case DashboardWidgetType::PeopleInsideSummary:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "People inside summary"));
    }
    return QStringLiteral("unknown widget type");
}

QString dashboardNotificationTypeName(int type)
{
    switch (DashboardNotificationType(type)) {
    case DashboardNotificationType::ExpiredUsers:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Expired users"));
    case DashboardNotificationType::ExpiredCards:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Expired cards"));
    case DashboardNotificationType::PendingUploads:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Pending uploads"));
    case DashboardNotificationType::SoftwareUpgrade:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Software upgrade"));
    case DashboardNotificationType::FirmwareUpgrade:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Firmware upgrade"));
    case DashboardNotificationType::DatabaseBackupError:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Database backup error"));
    case DashboardNotificationType::InvalidFolders:
        return translated(QT_TRANSLATE_NOOP("Dashboard", "Invalid folders"));
    }
    return QStringLiteral("Unknown notification type");
}

} // namespace sarvik::client
