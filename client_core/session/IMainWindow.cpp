/*
 * Gives the main-window interface neutral defaults, so a subclass must implement only the pure
 * virtual operations and overrides the others as it needs them.
 */
#include "session/IMainWindow.h"

#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/SavedPage.h"

namespace sarvik::client::core {

IMainWindow::~IMainWindow() = default;

bool IMainWindow::isInfoAcknowledged(const std::type_index&, const QString&, int)
{
    // Nothing is recorded by the defaults, so this stays false after acknowledgeInfo().
    return false;
}

void IMainWindow::acknowledgeInfo(const QString&, int) {}

void IMainWindow::acknowledgeInfo(const std::type_index&, const QString&, int) {}

std::shared_ptr<sarvik::common::IPageBase> IMainWindow::currentPage()
{
    // Empty pointer: callers must test it.
    return {};
}

void IMainWindow::clearCurrentPage() {}

// Drops the request altogether; registerHistory has no effect either.
void IMainWindow::changePage(std::type_index, const PageArguments&, const std::optional<sarvik::db::SavedPage>&, bool,
                             const std::optional<sarvik::db::SavedPage_TabData>&)
{
}

void IMainWindow::openPageShortcut(const sarvik::common::PageShortcut&) {}

void IMainWindow::setLanguage(QLocale::Language) {}

void IMainWindow::registerSizeableTable(SizeableTableView*) {}

void IMainWindow::setAdminDisplayname(const QString&) {}

void IMainWindow::markServerLost() {}

bool IMainWindow::isServerLost()
{
    // Stays false even after markServerLost().
    return false;
}

void IMainWindow::setVersionTitle(const QString&) {}

void IMainWindow::changePassword(const QString&, bool, bool) {}

void IMainWindow::refreshHelpState() {}

} // namespace sarvik::client::core
