/*
 * Declares the dashboard page's interface, an IPageBase whose opener passes one map of named
 * values.
 */
#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The dashboard page.
class VEXA_COMMON_EXPORT IDashboardPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    // Overrides a virtual base destructor, so deletion through IPageBase reaches the
    // implementation.
    ~IDashboardPage() override;
};

} // namespace sarvik::common
