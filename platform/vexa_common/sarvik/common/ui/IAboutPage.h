#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The about page.
class VEXA_COMMON_EXPORT IAboutPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IAboutPage() override;

    // Shows the text as the installed version.
    virtual void setVersion(const QString& version) = 0;
};

} // namespace sarvik::common
