#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>
#include <tuple>

class QWidget;

namespace sarvik::common {

// The dialog that adds or edits an access group, or moves given users into
// another group (or out of every group).
class VEXA_COMMON_EXPORT IAddAccessGroupDialog : public virtual IDialogBase
{
public:
    // Present only for moving users.
    struct IDParameters
    {
        // The group all the users share; 0 when they share none.
        int accessGroupId = 0;
        QList<int> userIds;
    };
    using Arguments = std::tuple<std::optional<IDParameters>, QMap<QString, QVariant>, QWidget*>;

    ~IAddAccessGroupDialog() override;
};

} // namespace sarvik::common
