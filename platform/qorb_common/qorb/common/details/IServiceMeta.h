#pragma once

#include "qorb_common_export.h"

#include <QObject>

namespace qorb::common::details {

// Base of every service's signal object: a plain QObject that declares only
// signals, owned by its service.
class QORB_COMMON_EXPORT IServiceMeta : public QObject
{
    Q_OBJECT

public:
    explicit IServiceMeta(QObject* parent = nullptr);
    ~IServiceMeta() override;
};

} // namespace qorb::common::details
