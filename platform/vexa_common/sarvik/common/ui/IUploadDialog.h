#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IUploadDialogMeta.h"

#include <QList>
#include <QPair>
#include <QUuid>

#include <optional>
#include <tuple>

namespace sarvik::common {

// The dialog that follows the controllers' uploads and cancels them.
class VEXA_COMMON_EXPORT IUploadDialog : public virtual IDialogBase
{
public:
    // The upload request followed and its controllers; neither when the
    // dialog only monitors.
    using Request = QPair<std::optional<QUuid>, QList<int>>;
    using Arguments = std::tuple<Request>;

    ~IUploadDialog() override;
};

} // namespace sarvik::common
