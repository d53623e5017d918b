/*
 * Declares the access map's page interface, which adds an argument tuple of one named-value map to
 * the page base.
 */
#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The access map page.
class VEXA_COMMON_EXPORT IAccessMapPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IAccessMapPage() override;
};

} // namespace sarvik::common
