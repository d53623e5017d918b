#pragma once

#include "porvane_client_core_export.h"

#include "helpers/DashboardShortcut.h"

#include <QString>

#include <map>
#include <memory>
#include <typeindex>

namespace sarvik::db {
class SavedFilter;
}

namespace sarvik::client {

namespace core {
class IAdminPreferenceCache;
}

// The logged-in operator's dashboard shortcuts, kept under their keys in the
// operator's dashboard settings. Every call reads the settings afresh from
// the given preference cache and writes them back whole when it changed them, so
// the last writer wins. Main thread only, inside a log-in session.
struct PORVANE_CLIENT_CORE_EXPORT DashboardShortcutHelper
{
    // Replaces the shortcut stored under the key (the last one, when the
    // key is stored twice), else appends it. The name and the description
    // are kept in the stored page.
    static void addShortcut(core::IAdminPreferenceCache& preferences, const QString& key, const QString& name,
                            const QString& description, const sarvik::common::PageShortcut& shortcut);
    // Removes every shortcut under the old key and adds the shortcut under
    // the new one, in one write of the settings: two writes in a row may be
    // stored out of order.
    static void moveShortcut(core::IAdminPreferenceCache& preferences, const QString& oldKey, const QString& key,
                             const QString& name, const QString& description,
                             const sarvik::common::PageShortcut& shortcut);
    // Removes every shortcut under the key; writes nothing when none is.
    static void removeShortcut(core::IAdminPreferenceCache& preferences, const QString& key);
    // Also for shortcuts that getShortcuts leaves out.
    static bool hasShortcut(core::IAdminPreferenceCache& preferences, const QString& key);
    // By key, the first one of a key stored twice. Shortcuts whose page
    // lacks a name, a description or a page type are left out, and so,
    // with a warning, are those of a page type no menu registered.
    static std::map<QString, DashboardShortcut> getShortcuts(core::IAdminPreferenceCache& preferences);

    // "Filter-<filter type>-<name>", with the filter's own name when name is
    // empty; "No-Filter" without a filter.
    static QString createFilterShortcutKey(std::shared_ptr<sarvik::db::SavedFilter> filter, const QString& name);
    // "PageShortcut-<type name>", the name as typeNameOf gives it, so that the
    // key is the same whatever compiler built the program.
    static QString createPageShortcutKey(std::type_index type);
};

} // namespace sarvik::client
