/*
 * Declares a QObject that hands batches of relation records to listeners through two signals, one
 * for plain records and one for before and after pairs. Each batch travels with a shared tag that
 * describes the whole call.
 */
#pragma once

#include "vexa_entity_export.h"

#include <QList>
#include <QObject>
#include <QPair>

#include <memory>

namespace sarvik::db {
class Entity;
class Relation;
} // namespace sarvik::db

namespace sarvik::common {

class SignalTag;

// Carries relation records of one relation type.
class VEXA_ENTITY_EXPORT RelationSignalProxy : public QObject
{
    Q_OBJECT
public:
    // Copying this shares the three objects, so a listener sees the same instances as the emitter.
    struct Data
    {
        std::shared_ptr<db::Entity> first;
        std::shared_ptr<db::Entity> second;
        std::shared_ptr<db::Relation> relation;
    };

    RelationSignalProxy();
    ~RelationSignalProxy() override;

    void emitDirectSignal(const QList<Data>& data, std::shared_ptr<SignalTag> tag);
    // Pairs of (before, after) for changed records.
    void emitDirectChangeSignal(const QList<QPair<Data, Data>>& changes, std::shared_ptr<SignalTag> tag);

signals:
    void directSignal(QList<sarvik::common::RelationSignalProxy::Data> data,
                      std::shared_ptr<sarvik::common::SignalTag> tag);
    void directChangeEmission(
        QList<QPair<sarvik::common::RelationSignalProxy::Data, sarvik::common::RelationSignalProxy::Data>> changes,
        std::shared_ptr<sarvik::common::SignalTag> tag);
};

} // namespace sarvik::common

// Has to stand outside the namespace, and lets Data be stored in a QVariant.
Q_DECLARE_METATYPE(sarvik::common::RelationSignalProxy::Data)
