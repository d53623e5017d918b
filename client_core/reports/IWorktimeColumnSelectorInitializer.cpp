/*
 * Holds the interface's destructor, its only function defined out of line.
 */
#include "reports/IWorktimeColumnSelectorInitializer.h"

namespace sarvik::client::core {

IWorktimeColumnSelectorInitializer::~IWorktimeColumnSelectorInitializer() = default;

} // namespace sarvik::client::core
