#pragma once

#include "helpers/DashboardShortcut.h"

#include "sarvik/db/EntityType.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace sarvik::client {

// The rows each dashboard notification result calls for (none, one or two),
// each with its title, its sentence and the page it opens. Texts are the
// dashboard page's.
struct DashboardNotices
{
    static QList<DashboardShortcut> pendingUploads(int count);
    // (expired, expiring within a month)
    static QList<DashboardShortcut> expiredUsers(const QPair<int, int>& counts);
    // (temporary, visitor)
    static QList<DashboardShortcut> expiredCards(const QPair<int, int>& counts);
    static QList<DashboardShortcut> softwareUpgrade(const QString& version);
    static QList<DashboardShortcut> firmwareUpgrade(const QMap<db::EntityType, int>& counts);
    static QList<DashboardShortcut> communicationIssues(const QMap<db::EntityType, int>& counts);
    // Per folder setting: (writable, path).
    static QList<DashboardShortcut> invalidFolders(const QMap<db::SettingsDataKey, QPair<bool, QString>>& folders);
};

} // namespace sarvik::client
