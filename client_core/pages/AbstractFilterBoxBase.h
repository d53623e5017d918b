#pragma once

#include "porvane_client_core_export.h"

#include "pages/CollapsibleBoxBase.h"

#include <QString>

#include <functional>
#include <memory>
#include <tuple>

class QFrame;
class QPushButton;
class QWidget;

namespace sarvik::common {
class IEntityService;
class IManageFiltersDialog;
struct PageShortcut;
enum class ManageFilterDialogMode;
} // namespace sarvik::common

namespace sarvik::db {
class SavedComponent;
class SavedFilterFilter;
class SavedPage;
enum class SavedFilterFilterType : int;
} // namespace sarvik::db

namespace sarvik::client {

// The filter area above a list: folds away and back (remembered per
// context), and its filters can be reset, saved under a name and loaded
// again through the filter-management dialog. A page or tab mixes it in
// through FilterBoxBase<View>; the view supplies the buttons and frames and
// shows a given filter in its widgets (resetFilters).
class PORVANE_CLIENT_CORE_EXPORT AbstractFilterBoxBase : public CollapsibleBoxBase
{
public:
    // The view's current state, which a saved filter is made from.
    using PageShortcutProvider = std::function<sarvik::common::PageShortcut()>;
    // What the filter-management dialog is created from, in this order.
    using ManageFiltersArguments = std::tuple<sarvik::db::SavedFilterFilterType, sarvik::common::PageShortcut, QString,
                                              sarvik::common::ManageFilterDialogMode>;

    // The entity service reads the saved filters a stored page refers to;
    // the name (for example "Visitors") is shown in the dialog.
    AbstractFilterBoxBase(std::shared_ptr<sarvik::common::IEntityService> entityService,
                          sarvik::db::SavedFilterFilterType filterType, PageShortcutProvider pageShortcut,
                          QString name);
    ~AbstractFilterBoxBase() override;

    QFrame* getWidgetsWrapper() override;
    QWidget* getToggleWidget() override;

    virtual QPushButton* getLoadFilterButton() = 0;
    virtual QPushButton* getSaveFilterButton() = 0;
    virtual QPushButton* getResetFiltersButton() = 0;
    virtual QPushButton* getHideFiltersButton() = 0;
    // Styled with the fold state, like the hide button.
    virtual QFrame* getFilterManagementWrapper() = 0;
    // The frame that folds.
    virtual QFrame* getFilterWrapper() = 0;
    // Shows the filter in the view's widgets.
    virtual void resetFilters(const sarvik::db::SavedFilterFilter& filter) = 0;
    // After a filter was loaded from the dialog, for example to reload.
    virtual void onFilterLoaded();

    // The filter stored in a saved page or component: its own, or the
    // stored filter it refers to; empty when there is none.
    sarvik::db::SavedFilterFilter getPageFilter(const sarvik::db::SavedPage& page) const;
    sarvik::db::SavedFilterFilter getComponentFilter(const sarvik::db::SavedComponent& component) const;

protected:
    void onExpanding() override;
    void onCollapsing() override;

    void collapseFilters();
    void expandFilters();
    void resetFilters(const sarvik::db::SavedPage& page);
    void resetFilters(const sarvik::db::SavedComponent& component);
    // Runs the opened dialog modally; a filter chosen for loading is shown.
    void onManageFiltersDialogInitialized(sarvik::common::IManageFiltersDialog* dialog);

    // The parts of FilterBoxBase<View>::initFilterBox that need no view.
    void styleFilterBox();
    // Folds or unfolds after the hide button's "state"; any other state
    // ignores the click.
    void onHideFiltersClicked();
    void onResetFiltersClicked();
    ManageFiltersArguments manageFiltersArguments(sarvik::common::ManageFilterDialogMode mode) const;

private:
    void setFoldState(const QString& state, const QString& buttonText);

    std::shared_ptr<sarvik::common::IEntityService> entityService;
    PageShortcutProvider pageShortcut;
    QString name;
    sarvik::db::SavedFilterFilterType filterType;
};

} // namespace sarvik::client
