#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IMulticardGroupsDialogMeta.h"

#include <memory>
#include <tuple>

class QWidget;

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::db {
class MulticardConfig;
class MulticardRuleGroupMinimum;
} // namespace sarvik::db

namespace sarvik::common {

// The dialog that edits one group rule of a location's multicard settings.
class VEXA_COMMON_EXPORT IMulticardGroupsDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<std::shared_ptr<client::EntityManager>, std::shared_ptr<db::MulticardConfig>,
                                 std::shared_ptr<db::MulticardRuleGroupMinimum>, QWidget*>;
    ~IMulticardGroupsDialog() override;

    // The edited rule's id, once the dialog was accepted (a temporary one
    // for a rule the dialog created).
    virtual int getRuleId() const = 0;
};

} // namespace sarvik::common
