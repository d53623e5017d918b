#pragma once

#include "qorb_common_export.h"

#include <QObject>

namespace qorb::common {

// The signal object of a task manager (which cannot be a QObject itself,
// as widgets derive from it).
class QORB_COMMON_EXPORT TaskManagerNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // A managed task was added or has ended.
    void tasksUpdated();
};

} // namespace qorb::common
