/*
 * Answers look-ups from static tables that the registration templates fill, with types identified
 * by std::type_index. A stored key string becomes a type through getIndexByName; that type then
 * leads to its record, its menu, its access check and its creator. Look-ups of unknown types
 * return empty records or the type of void, while createSubmenu throws. Shown and privilege-only
 * menus share the record and structure tables and differ in which order list holds them.
 */
#include "ui/MenuRegistry.h"

#include "CoreLogging.h"
#include "session/IAuthContext.h"

#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/SavedPage.h"

#include <QDebug>

#include <algorithm>

namespace sarvik::client::core {

std::unordered_map<std::type_index, MainMenuData> MenuRegistry::mainMenus;
std::vector<std::type_index> MenuRegistry::mainMenuOrder;
std::vector<std::type_index> MenuRegistry::privilegeOnlyMenuOrder;
std::unordered_map<std::type_index, SubmenuData> MenuRegistry::subMenus;
// Each registered main menu has an entry, even with no pages yet; registerSubMenu relies on it to
// detect an unregistered menu.
std::unordered_map<std::type_index, std::vector<std::type_index>> MenuRegistry::subMenuStructure;
std::unordered_map<std::type_index, MenuRegistry::SubmenuCreator> MenuRegistry::subMenuCreators;
// A page replaces an earlier entry of the same name, a main menu does not.
std::unordered_map<std::string, std::type_index> MenuRegistry::indexMappings;
std::vector<std::type_index> MenuRegistry::subMenusOutsideMenuStructure;

QHash<int, QString> MenuRegistry::defaultAccessLevelNames()
{
    // Stored untranslated; shown in the "MenuRegistry" context.
    return {{0, QStringLiteral(QT_TRANSLATE_NOOP("MenuRegistry", "No access"))},
            {1, QStringLiteral(QT_TRANSLATE_NOOP("MenuRegistry", "Restricted access"))},
            {2, QStringLiteral(QT_TRANSLATE_NOOP("MenuRegistry", "Full access"))}};
}

std::vector<std::type_index> MenuRegistry::getMainMenus()
{
    return mainMenuOrder;
}

std::vector<std::type_index> MenuRegistry::getPrivilegeMenus()
{
    std::vector<std::type_index> menus = mainMenuOrder;
    // Shown menus A and B with privilege-only C give A, B, C.
    menus.insert(menus.end(), privilegeOnlyMenuOrder.begin(), privilegeOnlyMenuOrder.end());
    return menus;
}

bool MenuRegistry::isPrivilegeOnlyMenu(std::type_index menu)
{
    return std::find(privilegeOnlyMenuOrder.begin(), privilegeOnlyMenuOrder.end(), menu)
        != privilegeOnlyMenuOrder.end();
}

MainMenuData MenuRegistry::getMainMenuData(std::type_index menu)
{
    const auto found = mainMenus.find(menu);
    // find is used because operator[] would add an entry for an unknown type.
    return found == mainMenus.end() ? MainMenuData() : found->second;
}

std::vector<std::type_index> MenuRegistry::getSubMenus(std::type_index menu)
{
    const auto found = subMenuStructure.find(menu);
    return found == subMenuStructure.end() ? std::vector<std::type_index>() : found->second;
}

SubmenuData MenuRegistry::getSubMenuData(std::type_index page)
{
    const auto found = subMenus.find(page);
    return found == subMenus.end() ? SubmenuData() : found->second;
}

std::type_index MenuRegistry::getMainMenuForSubMenu(std::type_index page)
{
    for (const std::type_index& menu : getPrivilegeMenus()) {
        // at() finds every menu listed here, since registerMainMenu creates the entry for both
        // kinds. A page registers once, so at most one menu matches.
        const std::vector<std::type_index>& pages = subMenuStructure.at(menu);
        if (std::find(pages.begin(), pages.end(), page) != pages.end())
            return menu;
    }
    return typeid(void);
}

bool MenuRegistry::isSubmenuOutsideMenuStructure(std::type_index page)
{
    return std::find(subMenusOutsideMenuStructure.begin(), subMenusOutsideMenuStructure.end(), page)
        != subMenusOutsideMenuStructure.end();
}

bool MenuRegistry::mayOpen(const IAuthContext& auth, std::type_index page)
{
    if (isSubmenuOutsideMenuStructure(page))
        return true;
    // A page no menu names yields a default record; an empty key then selects the privilege made
    // from the page's own type.
    sarvik::common::Privilege guard = getSubMenuData(page).privilege;
    if (guard.getKey().isEmpty())
        guard = sarvik::common::Privilege(page);
    return auth.requirePrivilege(guard, sarvik::db::AdminPrivilegeAccessLevel::ReadAccess);
}

std::shared_ptr<sarvik::common::IPageBase> MenuRegistry::createSubmenu(std::type_index page,
                                                                       const sarvik::db::SavedPage& savedPage,
                                                                       const QMap<QString, QVariant>& args)
{
    const auto found = subMenuCreators.find(page);
    if (found == subMenuCreators.end())
        throw std::runtime_error("Submenu not registered: " + typeNameOf(page));
    // The creator takes the arguments by value, so the caller's map stays as it was.
    return found->second(savedPage, args);
}

std::type_index MenuRegistry::getIndexByName(const QString& key)
{
    const auto found = indexMappings.find(key.toStdString());
    if (found != indexMappings.end())
        return found->second;
    qCWarning(lcPorvaneCore).noquote() << "Unknown menu key skipped:" << key;
    return typeid(void);
}

} // namespace sarvik::client::core
