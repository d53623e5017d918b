#pragma once

#include "sarvik/db/EntityType.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QString>

#include <memory>
#include <mutex>

class QObject;

namespace sarvik::db {
class Entity;
}

namespace sarvik::client {

class EntityManager;

namespace core {
class EntityModel;
}

// The device list of the password and time tools: every active, initialised
// controller, then terminal, of the entity manager, each with its status.
// Each send tags the rows it marks, so that its time-out fails only rows
// still waiting for that send, not the ones a later send marked again.
class DeviceCommandRows
{
public:
    struct Texts
    {
        QString idle;
        QString sending;
        QString done;
        QString failed;
    };

    DeviceCommandRows(std::shared_ptr<EntityManager> devices, const QStringList& headers, Texts texts, QObject* parent);

    core::EntityModel* model() const { return _model; }
    // Every row waits for a new send; the send's tag.
    quint64 markSending();
    // The device's row, while it waits, is done.
    void confirm(db::EntityType type, int id);
    // The rows still waiting for that send have failed.
    void expire(quint64 send);

private:
    struct Row
    {
        std::shared_ptr<db::Entity> entity;
        QPersistentModelIndex index;
        quint64 waitsFor = 0; // the send it waits for; 0 when it waits for none
    };
    // Announced by announce(), all rows changed since at once.
    void setStatus(Row& row, const QString& status);
    void announce();
    // Confirmations come one by one, many in a turn of the event loop: their
    // rows are announced together once the turn's events have run.
    void announceLater();

    std::shared_ptr<EntityManager> _devices;
    const Texts _texts;
    core::EntityModel* _model;
    std::mutex _mutex;
    QList<Row> _rows; // in listing order
    QHash<const db::Entity*, int> _rowOf; // into _rows
    quint64 _lastSend = 0;
    int _firstChanged = -1; // the rows changed and not yet announced, -1 for none
    int _lastChanged = -1;
    bool _announcing = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace sarvik::client
