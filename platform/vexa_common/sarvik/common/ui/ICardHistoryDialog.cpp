/*
 * Defines the card history dialog interface's destructor outside the header.
 */
#include "sarvik/common/ui/ICardHistoryDialog.h"

namespace sarvik::common {

ICardHistoryDialog::~ICardHistoryDialog() = default;

} // namespace sarvik::common
