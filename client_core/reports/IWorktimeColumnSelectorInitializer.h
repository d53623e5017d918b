#pragma once

#include "porvane_client_core_export.h"

#include "reports/WorktimeColumnSelectorModel.h"

#include <QList>

namespace sarvik::client::core {

// Fills a new worktime column tree with categories and columns; plug-ins add
// their own through the factory.
class PORVANE_CLIENT_CORE_EXPORT IWorktimeColumnSelectorInitializer
{
public:
    IWorktimeColumnSelectorInitializer() = default;
    IWorktimeColumnSelectorInitializer(const IWorktimeColumnSelectorInitializer&) = default;
    IWorktimeColumnSelectorInitializer& operator=(const IWorktimeColumnSelectorInitializer&) = default;

    virtual void initColumns(WorktimeColumnSelectorModel* model, QList<common::ReportLevel> levels,
                             WorktimeColumnSelectorModel::SummableRequirements summable) = 0;
    virtual ~IWorktimeColumnSelectorInitializer();
};

} // namespace sarvik::client::core
