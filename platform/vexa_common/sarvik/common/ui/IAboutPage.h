#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QString>

namespace sarvik::common {

// The about page.
class VEXA_COMMON_EXPORT IAboutPage : public virtual IPageBase
{
public:
    ~IAboutPage() override;

    // Shows the text as the installed version.
    virtual void setVersion(const QString& version) = 0;
};

} // namespace sarvik::common
