/*
 * Builds a column selector model in two steps: a createModel overload constructs it, then
 * initialized() hands it to each registered initializer. The overloads differ in the constructor
 * they call and in the levels and summable filter they pass on; only the one without a level list
 * also checks columns. The initializer list is the only state a factory object holds. An
 * initializer has to be registered before a model is created to contribute to it, since finished
 * models are not visited again.
 */
#include "reports/WorktimeColumnSelectorModelFactory.h"

#include "reports/IWorktimeColumnSelectorInitializer.h"
#include "reports/WorktimeColumnSelectorDefaultInitializer.h"

#include <utility>

namespace sarvik::client::core {

std::shared_ptr<WorktimeColumnSelectorModelFactory> WorktimeColumnSelectorModelFactory::instance_;

WorktimeColumnSelectorModelFactory::WorktimeColumnSelectorModelFactory() = default;
// The copy gets its own list but shares the initializer objects, so adding to one factory later
// does not change the other.
WorktimeColumnSelectorModelFactory::WorktimeColumnSelectorModelFactory(
    const WorktimeColumnSelectorModelFactory& other) = default;
// The exchange leaves the source with an empty list, so a moved-from factory can still be used but
// adds no columns.
WorktimeColumnSelectorModelFactory::WorktimeColumnSelectorModelFactory(
    WorktimeColumnSelectorModelFactory&& other) noexcept
    : initializers(std::exchange(other.initializers, {}))
{
}
WorktimeColumnSelectorModelFactory&
WorktimeColumnSelectorModelFactory::operator=(const WorktimeColumnSelectorModelFactory& other) = default;
WorktimeColumnSelectorModelFactory&
WorktimeColumnSelectorModelFactory::operator=(WorktimeColumnSelectorModelFactory&& other) noexcept
{
    // Moving a factory onto itself keeps its initializers: the list is taken out first and then
    // assigned back.
    initializers = std::exchange(other.initializers, {});
    return *this;
}
WorktimeColumnSelectorModelFactory::~WorktimeColumnSelectorModelFactory() = default;

std::shared_ptr<WorktimeColumnSelectorModelFactory> WorktimeColumnSelectorModelFactory::getInstance()
{
    if (!instance_) {
        instance_ = std::make_shared<WorktimeColumnSelectorModelFactory>();
        // Registered before the instance is first returned, so the default initializer runs ahead
        // of those that callers add through getInstance().
        instance_->addInitializer(std::make_shared<WorktimeColumnSelectorDefaultInitializer>());
    }
    return instance_;
}

void WorktimeColumnSelectorModelFactory::addInitializer(std::shared_ptr<IWorktimeColumnSelectorInitializer> initializer)
{
    initializers.append(std::move(initializer));
}

WorktimeColumnSelectorModel*
WorktimeColumnSelectorModelFactory::createModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                                QObject* parent,
                                                WorktimeColumnSelectorModel::UserDataRequirements userData)
{
    auto* model = initialized(new WorktimeColumnSelectorModel(std::move(manager), columnParameter, parent, userData),
                              WorktimeColumnSelectorModel::AllLevels, WorktimeColumnSelectorModel::AnyColumn);
    // This has to wait until the initializers have run, because they create the rows that the
    // default selection checks.
    model->setDefaultSelection();
    return model;
}

WorktimeColumnSelectorModel*
WorktimeColumnSelectorModelFactory::createModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                                const QList<common::ReportLevel>& levels, QObject* parent,
                                                WorktimeColumnSelectorModel::UserDataRequirements userData)
{
    return initialized(new WorktimeColumnSelectorModel(std::move(manager), columnParameter, levels, parent, userData),
                       levels, WorktimeColumnSelectorModel::AnyColumn);
}

WorktimeColumnSelectorModel*
WorktimeColumnSelectorModelFactory::createModel(std::shared_ptr<EntityManager> manager, int columnParameter,
                                                WorktimeColumnSelectorModel::SummableRequirements summable,
                                                const QList<common::ReportLevel>& levels, QObject* parent,
                                                WorktimeColumnSelectorModel::UserDataRequirements userData)
{
    // The summable choice goes both to the model and to its initializers, so the two work from the
    // same restriction.
    return initialized(
        new WorktimeColumnSelectorModel(std::move(manager), columnParameter, summable, levels, parent, userData),
        levels, summable);
}

WorktimeColumnSelectorModel*
WorktimeColumnSelectorModelFactory::initialized(WorktimeColumnSelectorModel* model,
                                                const QList<common::ReportLevel>& levels,
                                                WorktimeColumnSelectorModel::SummableRequirements summable) const
{
    for (const auto& initializer : initializers) {
        // An empty entry (a plug-in that handed over nothing) adds nothing.
        if (initializer)
            initializer->initColumns(model, levels, summable);
    }
    return model;
}

} // namespace sarvik::client::core
