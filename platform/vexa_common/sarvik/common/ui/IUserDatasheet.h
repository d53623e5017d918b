#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

class QWidget;

namespace sarvik::common {

// A user's datasheet; its arguments carry "userId".
class VEXA_COMMON_EXPORT IUserDatasheet : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>, bool, QWidget*>;
    ~IUserDatasheet() override;
};

} // namespace sarvik::common
