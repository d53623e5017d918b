#pragma once

#include "porvane_client_core_export.h"
#include "ui/MainMenuData.h"
#include "ui/SubmenuData.h"
#include "text/TypeNameOf.h"
#include "ui/UIFactory.h"

#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QObject>
#include <QVariant>

#include <stdexcept>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sarvik::client::core {

class IAuthContext;

// The main menu: its main menus in order, the pages under each, their
// names, images and privileges, and how each page is made. Filled once by
// the program at start-up; every look-up hands out copies. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT MenuRegistry : public QObject
{
public:
    using SubmenuCreator = std::function<std::shared_ptr<sarvik::common::IPageBase>(const sarvik::db::SavedPage&,
                                                                                    QMap<QString, QVariant>)>;

    static QHash<int, QString> defaultAccessLevelNames();

    template <typename Menu>
    static void registerMainMenu(const QString& name, const QString& icon, const QString& disabledIcon)
    {
        const std::type_index menu = typeid(Menu);
        if (mainMenus.count(menu))
            throw std::runtime_error("Main menu already registered");
        mainMenus.emplace(menu, MainMenuData{name, icon, disabledIcon});
        mainMenuOrder.push_back(menu);
        subMenuStructure.try_emplace(menu);
        indexMappings.try_emplace(typeNameOf<Menu>(), menu);
    }

    // A main menu whose pages exist only as privilege keys (their pages are
    // not built yet): the privilege matrix lists them, the main menu and the
    // settings finder never do.
    template <typename Menu>
    static void registerPrivilegeOnlyMenu(const QString& name, const QString& icon, const QString& disabledIcon)
    {
        registerMainMenu<Menu>(name, icon, disabledIcon);
        mainMenuOrder.pop_back();
        privilegeOnlyMenuOrder.push_back(typeid(Menu));
    }

    // Page becomes the next submenu of the registered main menu Menu.
    template <typename Menu, typename Page>
    static void registerSubMenu(const QString& name, const QString& icon, const QString& selectedIcon,
                                const QHash<int, QString>& accessLevelNames = defaultAccessLevelNames())
    {
        const std::type_index page = typeid(Page);
        if (subMenus.count(page))
            throw std::runtime_error("Submenu already registered");
        const auto structure = subMenuStructure.find(typeid(Menu));
        if (structure == subMenuStructure.end())
            throw std::runtime_error("Main menu not registered");
        subMenus.emplace(
            page, SubmenuData{name, icon, selectedIcon, sarvik::common::Privilege::of<Page>(), accessLevelNames});
        structure->second.push_back(page);
        subMenuCreators[page] = [](const sarvik::db::SavedPage& savedPage,
                                   QMap<QString, QVariant> args) -> std::shared_ptr<sarvik::common::IPageBase> {
            // Page providers take their arguments as a one-element tuple.
            return UIFactory::createPage<Page>(savedPage, {std::move(args)});
        };
        indexMappings.insert_or_assign(typeNameOf<Page>(), page);
    }

    // The main menus the program shows, in order.
    static std::vector<std::type_index> getMainMenus();
    // Every main menu that carries privileges: the shown ones, then the
    // privilege-only ones, each in registration order.
    static std::vector<std::type_index> getPrivilegeMenus();
    static bool isPrivilegeOnlyMenu(std::type_index menu);
    // Empty records and lists for types never registered.
    static MainMenuData getMainMenuData(std::type_index menu);
    static std::vector<std::type_index> getSubMenus(std::type_index menu);
    static SubmenuData getSubMenuData(std::type_index page);
    // The type of void when no main menu holds the page.
    static std::type_index getMainMenuForSubMenu(std::type_index page);
    static bool isSubmenuOutsideMenuStructure(std::type_index page);
    // Whether the operator may open the page: at restricted access to its
    // menu entry's privilege (its own for a page no menu names); a page
    // outside the menu structure is open to every operator.
    static bool mayOpen(const IAuthContext& auth, std::type_index page);
    // The page made by the page's creator; empty when the page the factory
    // made is not of that type. An unregistered type is an error.
    static std::shared_ptr<sarvik::common::IPageBase>
    createSubmenu(std::type_index page, const sarvik::db::SavedPage& savedPage, const QMap<QString, QVariant>& args);
    // The type registered under a menu key; the type of void, with a
    // warning, for a key nobody registered (stored pages may outlive it).
    static std::type_index getIndexByName(const QString& key);

private:
    static std::unordered_map<std::type_index, MainMenuData> mainMenus;
    static std::vector<std::type_index> mainMenuOrder;
    static std::vector<std::type_index> privilegeOnlyMenuOrder;
    static std::unordered_map<std::type_index, SubmenuData> subMenus;
    static std::unordered_map<std::type_index, std::vector<std::type_index>> subMenuStructure;
    static std::unordered_map<std::type_index, SubmenuCreator> subMenuCreators;
    static std::unordered_map<std::string, std::type_index> indexMappings;
    static std::vector<std::type_index> subMenusOutsideMenuStructure;
};

} // namespace sarvik::client::core
