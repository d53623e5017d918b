/*
 * Declares the signals that announce task entries as added, removed or progressing, and a separate
 * on/off state for automated reports that carries no entry.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/details/IServiceMeta.h"

#include <memory>

namespace sarvik::client::core {
// A forward declaration is enough for the signals; the source file includes the full type before
// registering its pointer.
class TaskEntry;
}

namespace sarvik::client::core::details {

// Signal object of the task registry; emitted on the main thread.
class PORVANE_CLIENT_CORE_EXPORT ITaskRegistryMeta : public qorb::common::details::IServiceMeta
{
    Q_OBJECT

public:
    explicit ITaskRegistryMeta(QObject* parent = nullptr);
    ~ITaskRegistryMeta() override;

signals:
    void taskAdded(std::shared_ptr<sarvik::client::core::TaskEntry> entry);
    void taskRemoved(std::shared_ptr<sarvik::client::core::TaskEntry> entry);
    void taskUpdated(std::shared_ptr<sarvik::client::core::TaskEntry> entry, int progress);
    void automatedReportStateChanged(bool state);
};

} // namespace sarvik::client::core::details
