#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/ui/PageShortcut.h"

#include <QString>

namespace sarvik::client {

// One link of the operator's dashboard, as the dashboard lists it: the page
// to open in its stored state, and the name and description it is shown by.
class PORVANE_CLIENT_CORE_EXPORT DashboardShortcut
{
public:
    DashboardShortcut(const QString& name, const QString& description, const sarvik::common::PageShortcut& shortcut);

    const QString& name() const { return _name; }
    const QString& description() const { return _description; }
    const sarvik::common::PageShortcut& shortcut() const { return _shortcut; }

private:
    QString _name;
    QString _description;
    sarvik::common::PageShortcut _shortcut;
};

} // namespace sarvik::client
