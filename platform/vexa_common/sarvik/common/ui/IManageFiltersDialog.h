#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QString>

#include <tuple>

namespace sarvik::common {

struct PageShortcut;

// What the filter-management dialog is opened for: picking and managing the
// saved filters (and loading one), or saving the current filter.
enum class ManageFilterDialogMode { Manage = 0, Save = 1 };

// The filter-management dialog a filter box opens to load or save a filter.
class VEXA_COMMON_EXPORT IManageFiltersDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<db::SavedFilterFilterType, PageShortcut, QString, ManageFilterDialogMode>;
    ~IManageFiltersDialog() override;

    // Opened to save the current filter (rather than to load one).
    virtual bool isSave() = 0;
    // The shortcut chosen for loading; its saved page carries the filter.
    virtual const PageShortcut& getFilterToLoad() = 0;
    virtual int getFilterIdToLoad() = 0;
    virtual void setIgnoreShortcut(bool ignore) = 0;
};

} // namespace sarvik::common
