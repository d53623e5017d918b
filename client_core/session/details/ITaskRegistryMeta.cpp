/*
 * Registers the shared TaskEntry pointer with Qt's meta-type system on construction, so that
 * queued connections can carry it.
 */
#include "session/details/ITaskRegistryMeta.h"

#include "session/TaskEntry.h"

namespace sarvik::client::core::details {

ITaskRegistryMeta::ITaskRegistryMeta(QObject* parent) : IServiceMeta(parent)
{
    qRegisterMetaType<std::shared_ptr<TaskEntry>>();
}

ITaskRegistryMeta::~ITaskRegistryMeta() = default;

} // namespace sarvik::client::core::details
