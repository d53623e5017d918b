#pragma once

#include "vexa_entity_export.h"

#include <QList>
#include <QObject>

#include <memory>

namespace sarvik::common {

class SignalTag;

// Carries ids of one entity type (persisted, updated, removed, historic-changed).
class VEXA_ENTITY_EXPORT IDSignalProxy : public QObject
{
    Q_OBJECT
public:
    IDSignalProxy();
    ~IDSignalProxy() override;

    void emitDirectSignal(const QList<int>& ids, std::shared_ptr<SignalTag> tag);

signals:
    void directSignal(QList<int> ids, std::shared_ptr<sarvik::common::SignalTag> tag);
};

} // namespace sarvik::common
