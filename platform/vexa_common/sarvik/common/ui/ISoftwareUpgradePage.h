#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The software upgrade page.
class VEXA_COMMON_EXPORT ISoftwareUpgradePage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~ISoftwareUpgradePage() override;

    // Takes the text as the server's version and compares it with this client's again.
    virtual void setVersion(const QString& version) = 0;
};

} // namespace sarvik::common
