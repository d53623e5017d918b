#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IUploadDialogMeta.h"

#include <QList>
#include <QPair>
#include <QUuid>

#include <optional>

namespace sarvik::common {

// The dialog that follows uploads controller by controller.
class VEXA_COMMON_EXPORT IUploadDialog : public virtual IDialogBase
{
public:
    // The upload request and its controllers; both empty to follow
    // whatever runs.
    using Request = QPair<std::optional<QUuid>, QList<int>>;

    ~IUploadDialog() override;
};

} // namespace sarvik::common
