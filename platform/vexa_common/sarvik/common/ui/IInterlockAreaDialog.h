#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IInterlockAreaDialogMeta.h"

#include <QtPlugin>

#include <memory>
#include <tuple>

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::db {
class ACU;
class InterlockConfig;
} // namespace sarvik::db

namespace sarvik::common {

// The dialog that adds or edits one interlock area of a controller, in the
// entity manager of its opener.
class VEXA_COMMON_EXPORT IInterlockAreaDialog : public virtual IDialogBase
{
public:
    // The opener's working manager, the controller, and the area (null for a new one).
    using Arguments = std::tuple<std::shared_ptr<client::EntityManager>, std::shared_ptr<db::ACU>,
                                 std::shared_ptr<db::InterlockConfig>>;

    ~IInterlockAreaDialog() override;

    // The id of the area; meaningful once the dialog was accepted.
    virtual int getInterlockConfigId() const = 0;
};

} // namespace sarvik::common

Q_DECLARE_INTERFACE(sarvik::common::IInterlockAreaDialog, "common::IInterlockAreaDialog")
