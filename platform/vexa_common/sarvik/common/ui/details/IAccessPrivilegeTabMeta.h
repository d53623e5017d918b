#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

#include <QList>

namespace sarvik::common::details {

// Signal object of the tab of the access privileges page that shows the privileges by subjects or by locations.
class VEXA_COMMON_EXPORT IAccessPrivilegeTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IAccessPrivilegeTabMeta(QObject* parent = nullptr);
    ~IAccessPrivilegeTabMeta() override;

Q_SIGNALS:
    // The tab's "Change privileges" was pressed: the page opens the dialog for the selected entity.
    void changeRequested();
    // The tab revoked these privileges.
    void privilegesRemoved(QList<int> ids);
    // Received: drop these privileges from the table (the other tab revoked them).
    void removePrivileges(QList<int> ids);
    // Received: privileges changed elsewhere; the tab reloads.
    void eventHandler_privilegeChanged();
};

} // namespace sarvik::common::details
