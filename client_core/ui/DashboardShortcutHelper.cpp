/*
 * Edits the stored shortcuts in place: itemsOf gives access to the list inside the settings
 * object, removeFrom and putInto change it, and handing that same object to setDashboardSettings
 * stores the result. Adding is a move of a shortcut onto its own key. Looking up and listing end
 * without a write; listing also turns stored pages back into page shortcuts through the menu
 * registry, so a page whose menu is not registered yet is skipped. The key builders touch no
 * settings.
 */
#include "ui/DashboardShortcutHelper.h"

#include "CoreLogging.h"

#include "session/IAdminPreferenceCache.h"
#include "ui/MenuRegistry.h"
#include "text/TypeNameOf.h"

#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/PageShortcuts.h"
#include "sarvik/db/SavedFilter.h"

#include <QDebug>

namespace sarvik::client {

namespace {

using Items = db::ObservedList<db::PageShortcuts_Items>;

// The settings' shortcut list, null when they hold none; a list never
// written counts as empty. Valid while the holder and the settings live.
Items itemsOf(const db::ComplexTypeObserverHolder<db::PageShortcuts>& shortcuts)
{
    if (!shortcuts)
        return Items();
    // Filling in an empty list keeps a null result for a missing holder alone, and gives putInto
    // something to append to.
    if (shortcuts->getItems().isNull())
        shortcuts->setItems({});
    return shortcuts->getItems();
}

// An item stored without a key matches no key, since an empty optional never equals a string.
bool holdsKey(const db::PageShortcuts_Items& item, const QString& key)
{
    return item.getKey() == key;
}

// Every item under the key, from the last to the first; whether any was.
bool removeFrom(Items& items, const QString& key)
{
    bool removed = false;
    // Going backwards, a removal shifts only items already visited: with keys A, B, A, removing A
    // drops index 2, keeps 1, drops 0 and leaves B.
    for (int i = items.size() - 1; i >= 0; --i) {
        if (holdsKey(items.at(i), key)) {
            items.removeAt(i);
            removed = true;
        }
    }
    return removed;
}

// Replaces the page of the last item under the key, else appends an item.
void putInto(Items& items, const QString& key, const db::SavedPage& page)
{
    for (int i = items.size() - 1; i >= 0; --i) {
        db::PageShortcuts_Items item = items.at(i);
        if (holdsKey(item, key)) {
            item.setPage(page);
            // The item was changed as a local copy, so it has to be put back at its index; its
            // place in the list stays the same.
            items.replace(i, item);
            return;
        }
    }
    db::PageShortcuts_Items item(0);
    item.setKey(key);
    item.setPage(page);
    items.append(item);
}

// The page of a listable item: named, described and typed.
std::optional<db::SavedPage> listablePage(const db::PageShortcuts_Items& item)
{
    const auto page = item.getPage();
    // getShortcuts dereferences the name, description and page type without testing them again, so
    // all three checks must stay here.
    if (!page || !page->getName() || !page->getDescription() || !page->getPageType())
        return std::nullopt;
    return *page;
}

} // namespace

void DashboardShortcutHelper::addShortcut(core::IAdminPreferenceCache& preferences, const QString& key,
                                          const QString& name, const QString& description,
                                          const common::PageShortcut& shortcut)
{
    moveShortcut(preferences, key, key, name, description, shortcut);
}

void DashboardShortcutHelper::moveShortcut(core::IAdminPreferenceCache& preferences, const QString& oldKey,
                                           const QString& key, const QString& name, const QString& description,
                                           const common::PageShortcut& shortcut)
{
    const auto settings = preferences.dashboardSettings();
    db::SavedPage page(shortcut.savedPage);
    page.setName(name);
    page.setDescription(description);
    // Unlike the other calls, this one uses initShortcuts and goes on without a null test, because
    // putInto needs a list.
    const auto shortcuts = settings->initShortcuts();
    Items items = itemsOf(shortcuts);
    // With equal keys nothing is removed first, so putInto finds the existing item and replaces
    // its page where it stands instead of appending at the end.
    if (oldKey != key)
        removeFrom(items, oldKey);
    putInto(items, key, page);
    preferences.setDashboardSettings(*settings);
}

void DashboardShortcutHelper::removeShortcut(core::IAdminPreferenceCache& preferences, const QString& key)
{
    const auto settings = preferences.dashboardSettings();
    const auto shortcuts = settings->getShortcuts();
    Items items = itemsOf(shortcuts);
    // The null test must come first, as removeFrom reads the list's size at once.
    if (!items.isNull() && removeFrom(items, key))
        preferences.setDashboardSettings(*settings);
}

bool DashboardShortcutHelper::hasShortcut(core::IAdminPreferenceCache& preferences, const QString& key)
{
    const auto settings = preferences.dashboardSettings();
    const auto shortcuts = settings->getShortcuts();
    const Items items = itemsOf(shortcuts);
    if (items.isNull())
        return false;
    for (int i = 0; i < items.size(); ++i) {
        if (holdsKey(items.at(i), key))
            return true;
    }
    return false;
}

std::map<QString, DashboardShortcut> DashboardShortcutHelper::getShortcuts(core::IAdminPreferenceCache& preferences)
{
    std::map<QString, DashboardShortcut> listed;
    const auto settings = preferences.dashboardSettings();
    const auto shortcuts = settings->getShortcuts();
    const Items items = itemsOf(shortcuts);
    if (items.isNull())
        return listed;
    for (const db::PageShortcuts_Items& item : items.toList()) {
        const QString key = item.getKey().value_or(QString());
        const std::optional<db::SavedPage> page = listablePage(item);
        // A key counts as taken once an item under it was listed, so an incomplete or unregistered
        // first item gives way to a later one with the same key.
        if (!page || listed.count(key))
            continue;
        const auto shortcut = common::PageShortcut::fromState(*page, &core::MenuRegistry::getIndexByName);
        if (!shortcut) {
            qCWarning(lcPorvaneCore).noquote()
                << "Dashboard shortcut" << key << "skipped: no page is registered as" << *page->getPageType();
            continue;
        }
        listed.emplace(key, DashboardShortcut(*page->getName(), *page->getDescription(), *shortcut));
    }
    return listed;
}

QString DashboardShortcutHelper::createFilterShortcutKey(std::shared_ptr<db::SavedFilter> filter, const QString& name)
{
    if (!filter)
        return QStringLiteral("No-Filter");
    // Both values go into one arg call, so a name that itself contains %1 is not substituted
    // again; type 3 with the name Open gives Filter-3-Open.
    return QStringLiteral("Filter-%1-%2")
        .arg(QString::number(int(filter->getFilterType())), name.isEmpty() ? filter->getName() : name);
}

QString DashboardShortcutHelper::createPageShortcutKey(std::type_index type)
{
    return QStringLiteral("PageShortcut-%1").arg(QString::fromStdString(typeNameOf(type)));
}

} // namespace sarvik::client
