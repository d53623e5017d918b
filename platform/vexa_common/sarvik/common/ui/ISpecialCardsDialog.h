#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/ISpecialCardsDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The dialog of the emergency and disaster cards.
class VEXA_COMMON_EXPORT ISpecialCardsDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~ISpecialCardsDialog() override;
};

} // namespace sarvik::common
