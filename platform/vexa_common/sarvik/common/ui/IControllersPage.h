/*
 * Declares the controllers page's interface, an IPageBase whose opener passes one map of named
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

// The controllers page.
class VEXA_COMMON_EXPORT IControllersPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    // The out-of-line definition keeps the vtable in one place.
    ~IControllersPage() override;
};

} // namespace sarvik::common
