/*
 * Declares the benchmark dialog's interface, which is opened without arguments and otherwise
 * behaves as any IDialogBase.
 */
#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IBenchmarkTestDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// Times the backend's benchmark queries.
class VEXA_COMMON_EXPORT IBenchmarkTestDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    // Defined in the .cpp file, so includers link to the library's copy.
    ~IBenchmarkTestDialog() override;
};

} // namespace sarvik::common
