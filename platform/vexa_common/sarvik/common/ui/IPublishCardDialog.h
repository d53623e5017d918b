#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IPublishCardDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <tuple>

namespace sarvik::db {
class GuestType;
}

namespace sarvik::common {

// The dialog that hands a temporary card to a user or a card to a visitor.
class VEXA_COMMON_EXPORT IPublishCardDialog : public virtual IDialogBase
{
public:
    enum class PublishContext : int {
        TemporaryCard = 0, // for a user who is no guest
        NewVisitor = 1,
        EditVisitor = 2,
        ChooseVisitor = 3,
    };
    using Arguments = std::tuple<PublishContext, QMap<QString, QVariant>>;
    using GuestTypeFilter = std::function<bool(std::shared_ptr<db::GuestType>)>;

    ~IPublishCardDialog() override;
    // The operator asked to publish another card after this one.
    virtual bool getSaveAndContinue() const = 0;
    virtual PublishContext getContext() const = 0;
    // Guest types the filter refuses are left out once the data are in.
    virtual void setGuestTypeFilter(GuestTypeFilter filter) = 0;
};

} // namespace sarvik::common
