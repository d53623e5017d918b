#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAntiPassbackAreaDialogMeta.h"

#include <memory>
#include <tuple>

class QWidget;

namespace sarvik::db {
class ACU;
class AntiPassbackAreaACU;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;

// The dialog that creates or edits one anti-passback area of a controller:
// its name and its "in" and "out" readers.
class VEXA_COMMON_EXPORT IAntiPassbackAreaDialog : public virtual IDialogBase
{
public:
    // What the opener passes: the controller, the area to edit (none for a
    // new one), the store the dialog changes, and the dialog's parent.
    using Arguments = std::tuple<std::shared_ptr<db::ACU>, std::shared_ptr<db::AntiPassbackAreaACU>,
                                 std::shared_ptr<IEntityService>, QWidget*>;

    ~IAntiPassbackAreaDialog() override;

    // The id of the area the dialog saved; 0 before it was accepted.
    virtual int getAreaId() const = 0;
};

} // namespace sarvik::common
