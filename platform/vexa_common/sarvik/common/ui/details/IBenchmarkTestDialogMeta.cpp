/*
 * Constructs the benchmark dialog's signal object; a given parent deletes it along with itself.
 */
#include "sarvik/common/ui/details/IBenchmarkTestDialogMeta.h"

namespace sarvik::common::details {

IBenchmarkTestDialogMeta::IBenchmarkTestDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IBenchmarkTestDialogMeta::~IBenchmarkTestDialogMeta() = default;

} // namespace sarvik::common::details
