#include "sarvik/db/IHistoric.h"

namespace sarvik::db {

IHistoric::~IHistoric() = default;

} // namespace sarvik::db
