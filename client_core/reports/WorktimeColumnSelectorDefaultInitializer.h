#pragma once

#include "porvane_client_core_export.h"

#include "reports/IWorktimeColumnSelectorInitializer.h"

namespace sarvik::client::core {

// The column tree every worktime report offers: the level-independent
// columns, rest days, the columns of each chosen level and the user data.
class PORVANE_CLIENT_CORE_EXPORT WorktimeColumnSelectorDefaultInitializer : public IWorktimeColumnSelectorInitializer
{
public:
    void initColumns(WorktimeColumnSelectorModel* model, QList<common::ReportLevel> levels,
                     WorktimeColumnSelectorModel::SummableRequirements summable) override;
};

} // namespace sarvik::client::core
