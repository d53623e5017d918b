#pragma once

#include "porvane_client_core_export.h"

#include "reports/WorktimeColumnSelectorModel.h"

#include <QList>

#include <memory>

namespace sarvik::client::core {

class IWorktimeColumnSelectorInitializer;

// Creates every worktime column tree and fills it through its initializers,
// in the order they were added. The process-wide factory starts with the
// default initializer; plug-ins add theirs.
class PORVANE_CLIENT_CORE_EXPORT WorktimeColumnSelectorModelFactory
{
public:
    WorktimeColumnSelectorModelFactory();
    WorktimeColumnSelectorModelFactory(const WorktimeColumnSelectorModelFactory& other);
    WorktimeColumnSelectorModelFactory(WorktimeColumnSelectorModelFactory&& other) noexcept;
    WorktimeColumnSelectorModelFactory& operator=(const WorktimeColumnSelectorModelFactory& other);
    WorktimeColumnSelectorModelFactory& operator=(WorktimeColumnSelectorModelFactory&& other) noexcept;
    ~WorktimeColumnSelectorModelFactory();

    // Main thread only: the first call creates the factory unguarded.
    static std::shared_ptr<WorktimeColumnSelectorModelFactory> getInstance();

    void addInitializer(std::shared_ptr<IWorktimeColumnSelectorInitializer> initializer);

    // Every level, and the default columns checked.
    WorktimeColumnSelectorModel* createModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                             QObject* parent,
                                             WorktimeColumnSelectorModel::UserDataRequirements userData);
    // Nothing checked: the caller restores its saved choice.
    WorktimeColumnSelectorModel* createModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                             const QList<common::ReportLevel>& levels, QObject* parent,
                                             WorktimeColumnSelectorModel::UserDataRequirements userData);
    WorktimeColumnSelectorModel* createModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                             WorktimeColumnSelectorModel::SummableRequirements summable,
                                             const QList<common::ReportLevel>& levels, QObject* parent,
                                             WorktimeColumnSelectorModel::UserDataRequirements userData);

private:
    WorktimeColumnSelectorModel* initialized(WorktimeColumnSelectorModel* model,
                                             const QList<common::ReportLevel>& levels,
                                             WorktimeColumnSelectorModel::SummableRequirements summable) const;

    static std::shared_ptr<WorktimeColumnSelectorModelFactory> instance_;
    QList<std::shared_ptr<IWorktimeColumnSelectorInitializer>> initializers;
};

} // namespace sarvik::client::core
