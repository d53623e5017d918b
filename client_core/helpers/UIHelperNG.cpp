#include "helpers/UIHelperNG.h"

#include "models/CustomRoles.h"
#include "models/delegates/IconDelegateWidget.h"

#include <QPixmap>

namespace sarvik::client {

core::DelegateWidget* UIHelperNG::createWarningIconDelegateWidget(QObject* parent)
{
    auto* icon = new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/warning.png")), 24, 24,
                                              parent);
    icon->setTooltipRole(WarningTextRole);
    return icon->setVisibilityRule(
        [](const QModelIndex& index) { return index.data(WarningTextRole).isValid(); });
}

} // namespace sarvik::client
