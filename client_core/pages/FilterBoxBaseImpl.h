#pragma once

// The member definitions of FilterBoxBase<View>, for the source that
// instantiates it.

#include "pages/FilterBoxBase.h"
#include "ui/UIFactory.h"

#include "sarvik/common/ui/IManageFiltersDialog.h"

#include <QPushButton>

namespace sarvik::client {

template <typename View>
void FilterBoxBase<View>::initFilterBox()
{
    styleFilterBox();
    View* view = getContext();
    Q_ASSERT(view);
    QObject::connect(getHideFiltersButton(), &QPushButton::clicked, view, [this] { onHideFiltersClicked(); });
    QObject::connect(getResetFiltersButton(), &QPushButton::clicked, view, [this] { onResetFiltersClicked(); });
    QObject::connect(getLoadFilterButton(), &QPushButton::clicked, view,
                     [this] { openManageFiltersDialog(sarvik::common::ManageFilterDialogMode::Manage); });
    QObject::connect(getSaveFilterButton(), &QPushButton::clicked, view,
                     [this] { openManageFiltersDialog(sarvik::common::ManageFilterDialogMode::Save); });
}

template <typename View>
void FilterBoxBase<View>::openManageFiltersDialog(sarvik::common::ManageFilterDialogMode mode)
{
    UIFactory::openDialogAfterSaveOrDiscard<sarvik::common::IManageFiltersDialog>(
        getContext(), manageFiltersArguments(mode),
        [this](sarvik::common::IManageFiltersDialog* dialog) { onManageFiltersDialogInitialized(dialog); });
}

} // namespace sarvik::client
