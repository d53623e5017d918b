/*
 * Anchors the banned operators dialog interface with its out-of-line destructor.
 */
#include "sarvik/common/ui/IBruteforceBannedOperatorsDialog.h"

namespace sarvik::common {

IBruteforceBannedOperatorsDialog::~IBruteforceBannedOperatorsDialog() = default;

} // namespace sarvik::common
