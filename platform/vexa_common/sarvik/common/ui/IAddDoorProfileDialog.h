#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAddDoorProfileDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <tuple>

namespace sarvik::db {
class DoorProfile;
}

namespace sarvik::common {

// The dialog that adds or edits a door profile.
class VEXA_COMMON_EXPORT IAddDoorProfileDialog : public virtual IDialogBase
{
public:
    // What the opener passes: the stored door profile to edit (none for a new one
    // or a copy), and the page arguments, "cloneProfileId" naming the
    // profile to copy.
    using Arguments = std::tuple<std::shared_ptr<db::DoorProfile>, QMap<QString, QVariant>>;

    ~IAddDoorProfileDialog() override;
};

} // namespace sarvik::common
