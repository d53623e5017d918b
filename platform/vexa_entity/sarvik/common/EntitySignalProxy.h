/*
 * Declares a QObject whose one signal hands whole entities, not ids, to its listeners along with a
 * tag.
 */
#pragma once

#include "vexa_entity_export.h"

#include <QList>
#include <QObject>

#include <memory>

namespace sarvik::db {
class Entity;
}

namespace sarvik::common {

class SignalTag;

// Carries entities of one type (persisting, updating).
class VEXA_ENTITY_EXPORT EntitySignalProxy : public QObject
{
    Q_OBJECT
public:
    EntitySignalProxy();
    ~EntitySignalProxy() override;

    void emitDirectSignal(const QList<std::shared_ptr<db::Entity>>& entities, std::shared_ptr<SignalTag> tag);

signals:
    // The types are spelled with full namespaces because moc records a signal's signature as text.
    void directSignal(QList<std::shared_ptr<sarvik::db::Entity>> entities,
                      std::shared_ptr<sarvik::common::SignalTag> tag);
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(std::shared_ptr<sarvik::db::Entity>)
