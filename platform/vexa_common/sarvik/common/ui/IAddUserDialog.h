#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAddUserDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <tuple>

namespace sarvik::db {
class User;
}

namespace sarvik::common {

// The dialog that adds, edits or shows a user.
class VEXA_COMMON_EXPORT IAddUserDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IAddUserDialog() override;

    // The user the dialog edited; after a save, with the values written back.
    virtual std::shared_ptr<db::User> getEditedUser() const = 0;
    // Whether the operator asked to add another user next.
    virtual bool isNextSet() const = 0;
};

} // namespace sarvik::common
