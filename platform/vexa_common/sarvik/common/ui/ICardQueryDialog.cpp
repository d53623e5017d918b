/*
 * Supplies the card query dialog interface's destructor to code linking the library.
 */
#include "sarvik/common/ui/ICardQueryDialog.h"

namespace sarvik::common {

ICardQueryDialog::~ICardQueryDialog() = default;

} // namespace sarvik::common
