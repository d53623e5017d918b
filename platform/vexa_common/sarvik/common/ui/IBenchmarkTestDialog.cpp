/*
 * Defines the benchmark dialog interface's destructor, the one function it implements itself.
 */
#include "sarvik/common/ui/IBenchmarkTestDialog.h"

namespace sarvik::common {

IBenchmarkTestDialog::~IBenchmarkTestDialog() = default;

} // namespace sarvik::common
