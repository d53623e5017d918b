#pragma once

#include "vexa_entity_export.h"

#include <QObject>

namespace sarvik::common::details {

// Signal object of IEntityService.
class VEXA_ENTITY_EXPORT IEntityServiceMeta : public QObject
{
    Q_OBJECT
public:
    IEntityServiceMeta();
    ~IEntityServiceMeta() override;
};

} // namespace sarvik::common::details
