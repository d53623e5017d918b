#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAddTimeProfileDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <tuple>

namespace sarvik::db {
class TimeProfile;
}

namespace sarvik::common {

// The dialog that adds or edits a time profile.
class VEXA_COMMON_EXPORT IAddTimeProfileDialog : public virtual IDialogBase
{
public:
    // What the opener passes: the stored time profile to edit (none for a new one
    // or a copy), and the page arguments, "cloneProfileId" naming the
    // profile to copy.
    using Arguments = std::tuple<std::shared_ptr<db::TimeProfile>, QMap<QString, QVariant>>;

    ~IAddTimeProfileDialog() override;
};

} // namespace sarvik::common
