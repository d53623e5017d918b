#pragma once

#include <QList>
#include <QString>

namespace sarvik::client {

namespace core {
class IAdminPreferenceCache;
}

// Tile kinds, the value stored as a tile's WidgetType.
enum class DashboardWidgetType : int {
    PendingUploads = 0,
    PeopleInside = 1,
    PeopleOutside = 2,
    LastUpload = 3,
    Tutorial = 4,
    Alerts = 5,
    PeopleInsideSummary = 6,
};

// Notification kinds, one flag each in the operator's settings.
enum class DashboardNotificationType : int {
    ExpiredUsers = 0,
    ExpiredCards = 1,
    PendingUploads = 2,
    SoftwareUpgrade = 3,
    FirmwareUpgrade = 4,
    DatabaseBackupError = 5,
    InvalidFolders = 6,
};

struct DashboardWidgetEntry
{
    int type = 0; // a DashboardWidgetType value
    bool expanded = false;

    bool operator==(const DashboardWidgetEntry& other) const
    {
        return type == other.type && expanded == other.expanded;
    }
};

// The operator's dashboard settings are read afresh from the preference
// cache on every call; an unset member is replaced by the default and
// written back on first read.
QList<DashboardWidgetEntry> getDashboardWidgetEntries(core::IAdminPreferenceCache& cache);
void saveDashboardWidgetEntries(core::IAdminPreferenceCache& cache, const QList<DashboardWidgetEntry>& entries);
QList<int> getDashboardNotificationTypes(core::IAdminPreferenceCache& cache);
void saveDashboardNotificationTypes(core::IAdminPreferenceCache& cache, const QList<int>& types);
// Both in one write: a reload told of the first of two writes would bring
// back the other's old value.
void saveDashboardChoices(core::IAdminPreferenceCache& cache, const QList<DashboardWidgetEntry>& entries,
                          const QList<int>& types);

QList<int> getSupportedDashboardWidgetTypes();
QList<int> getDefaultDashboardNotificationTypes();
QString dashboardWidgetTypeName(int type);
QString dashboardNotificationTypeName(int type);

} // namespace sarvik::client
