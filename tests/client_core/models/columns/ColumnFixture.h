#pragma once

#include "entitymanager/EntityManager.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace columntest {

using sarvik::client::EntityManager;
using EntityPtr = std::shared_ptr<sarvik::db::Entity>;

// A small real entity manager; entities made here are stored and linked
// through it, so the columns' relation reads go through the manager.
struct ColumnFixture
{
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    int nextId = 1;

    template <typename T>
    std::shared_ptr<T> make()
    {
        auto entity = std::make_shared<T>(true, nullptr, nextId++);
        manager->add(int(entity->getType()), entity);
        return entity;
    }
};

// Builds the row entity of a table case inside the case's own fixture.
using Build = std::function<EntityPtr(ColumnFixture&)>;

// Resource icons are compared by what they draw.
inline QImage drawn(const QVariant& icon)
{
    return icon.value<QIcon>().pixmap(16, 16).toImage();
}

inline QImage drawn(const QString& fileName)
{
    return QIcon(QStringLiteral(":/images/common-icons/") + fileName).pixmap(16, 16).toImage();
}

} // namespace columntest

Q_DECLARE_METATYPE(columntest::Build)
