#pragma once

#include "vexa_entity_export.h"

#include <QMetaType>
#include <QString>

#include <memory>

namespace sarvik::common {

// Marks where a change came from, so a listener can skip its own changes.
class VEXA_ENTITY_EXPORT SignalTag
{
public:
    explicit SignalTag(const QString& origin = QString());
    virtual ~SignalTag();

    const QString& getOrigin() const { return _origin; }

private:
    QString _origin;
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(std::shared_ptr<sarvik::common::SignalTag>)
