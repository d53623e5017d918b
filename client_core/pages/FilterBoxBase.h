#pragma once

#include "pages/AbstractFilterBoxBase.h"

namespace sarvik::client {

// The filter box of a concrete page or tab View (a QObject offering
// doAfterSaveOrDiscard, as PageBase and TabBase do). Its buttons'
// connections end with the view, and the filter-management dialog opens
// only once the view's pending changes are saved or discarded.
//
// The member definitions live in FilterBoxBaseImpl.h: include that in the
// one source that instantiates the template for the view
// (template class FilterBoxBase<View>;).
template <typename View>
class FilterBoxBase : public AbstractFilterBoxBase
{
public:
    FilterBoxBase(std::shared_ptr<sarvik::common::IEntityService> entityService,
                  sarvik::db::SavedFilterFilterType filterType, PageShortcutProvider pageShortcut, QString name)
        : AbstractFilterBoxBase(std::move(entityService), filterType, std::move(pageShortcut), std::move(name))
    {
    }

    // The view itself.
    virtual View* getContext() = 0;

protected:
    // Styles and wires the buttons; call once, after they exist.
    void initFilterBox();

private:
    void openManageFiltersDialog(sarvik::common::ManageFilterDialogMode mode);
};

} // namespace sarvik::client
