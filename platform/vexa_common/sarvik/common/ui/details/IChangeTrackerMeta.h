#pragma once

#include "vexa_common_export.h"

#include <QObject>

namespace sarvik::common::details {

// Signal object of a change tracker; the component interfaces' own signal
// objects derive from it, so hasChangesUpdated comes through theirs.
class VEXA_COMMON_EXPORT IChangeTrackerMeta : public QObject
{
    Q_OBJECT

public:
    explicit IChangeTrackerMeta(QObject* parent = nullptr);
    ~IChangeTrackerMeta() override;

signals:
    void hasChangesUpdated(bool hasChanges);
};

} // namespace sarvik::common::details
