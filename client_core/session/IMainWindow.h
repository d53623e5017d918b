#pragma once

#include "porvane_client_core_export.h"
#include "session/ITypedClientCoreService.h"
#include "session/details/IMainWindowMeta.h"

#include <QLocale>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <typeindex>

class QWidget;

namespace sarvik::common {
class IPageBase;
struct PageShortcut;
} // namespace sarvik::common

namespace sarvik::db {
class SavedPage;
class SavedPage_TabData;
} // namespace sarvik::db

namespace sarvik::client::core {

class SizeableTableView;

// The session's main window as the components and plug-ins see it; it
// announces log-out, closing and its alert count through its signal object.
// The operations with a body do nothing (or answer "none") for windows that
// have no page area, such as the stand-ins of tests.
class PORVANE_CLIENT_CORE_EXPORT IMainWindow : public ITypedClientCoreService<IMainWindow, details::IMainWindowMeta>
{
public:
    using PageArguments = QMap<QString, QVariant>;

    ~IMainWindow() override;

    // The window itself; never null while it exists. Its destruction ends
    // the session's window.
    virtual QWidget* widget() = 0;
    QWidget* mainWindowWidget() { return widget(); }
    // Drops an action deferred until the current page's tasks end; nothing
    // when none is deferred.
    virtual void cancelDeferredPageAction() = 0;
    virtual bool isForceClosing() = 0;
    // The getting-started hints acknowledged in this session, and those
    // dismissed for good, which the window loads at log-in. By default a
    // window keeps none, so every hint shows.
    virtual bool isInfoAcknowledged(const std::type_index& pageType, const QString& subKey, int index);
    virtual void acknowledgeInfo(const QString& key, int index);
    virtual void acknowledgeInfo(const std::type_index& pageType, const QString& subKey, int index);

    // The page shown; null before the first switch.
    virtual std::shared_ptr<sarvik::common::IPageBase> currentPage();
    virtual void clearCurrentPage();
    // Every page switch goes through here. Without a saved page the page
    // starts from its latest history entry; a new tab is appended to that.
    virtual void changePage(std::type_index pageType, const PageArguments& arguments,
                            const std::optional<sarvik::db::SavedPage>& savedPage, bool registerHistory,
                            const std::optional<sarvik::db::SavedPage_TabData>& newTab);
    virtual void openPageShortcut(const sarvik::common::PageShortcut& shortcut);
    // Takes effect at the next log-in.
    virtual void setLanguage(QLocale::Language language);
    // Keeps the column weighting of tables of the same name in step.
    virtual void registerSizeableTable(SizeableTableView* table);
    virtual void setAdminDisplayname(const QString& name);
    virtual void markServerLost();
    virtual bool isServerLost();
    virtual void setVersionTitle(const QString& version);
    // Opens the operator's password dialog from the event loop; a rejected
    // dialog logs out when logoutIfRejected is set.
    virtual void changePassword(const QString& oldPass, bool logoutIfRejected, bool startOnEmail);
    virtual void refreshHelpState();
};

} // namespace sarvik::client::core
