/*
 * Defines the filter dialog's destructor; implementers own the shortcut returned by reference.
 */
#include "sarvik/common/ui/IManageFiltersDialog.h"

namespace sarvik::common {

IManageFiltersDialog::~IManageFiltersDialog() = default;

} // namespace sarvik::common
