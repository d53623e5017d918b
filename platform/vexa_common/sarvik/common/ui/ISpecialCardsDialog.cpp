#include "sarvik/common/ui/ISpecialCardsDialog.h"

namespace sarvik::common {

ISpecialCardsDialog::~ISpecialCardsDialog() = default;

} // namespace sarvik::common
