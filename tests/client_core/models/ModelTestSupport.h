#pragma once

// Entities, columns and filters the entity model tests share.

#include "models/EntityModelColumn.h"
#include "models/EntityModelFilter.h"

#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

namespace modeltest {

// Shows a field of the entity by its name: a user's display name, a
// department's name.
class NameColumn : public sarvik::client::core::EntityModelColumn
{
public:
    explicit NameColumn(const QString& header = QStringLiteral("Name"), bool numeric = false, bool sortable = true);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
    bool isNumeric() const override { return numeric; }
    bool isSortable() const override { return sortable; }

    int calls = 0;

private:
    bool numeric;
    bool sortable;
};

// Hides the entities whose name holds the text.
class TextFilter : public sarvik::client::core::EntityModelFilter
{
public:
    void setText(const QString& value);

    bool filterAcceptsEntity(const std::shared_ptr<sarvik::db::Entity>& entity) override;
    bool isFilterEmpty() override { return text.isEmpty(); }

private:
    QString text;
};

// A listener connected after the model's own slots, as a view or a proxy
// is. It notes every signal that reaches it while an insertion or a removal
// is announced and not yet delivered to it: such a listener would map that
// signal with the old row counts.
class LateListener : public QObject
{
public:
    explicit LateListener(QAbstractItemModel* model);

    QStringList faults;

private:
    void expectNothingPending(const char* signal);

    QStringList pending;
};

QString nameOf(const std::shared_ptr<sarvik::db::Entity>& entity);

std::shared_ptr<sarvik::db::User> user(int id, const QString& name);
std::shared_ptr<sarvik::db::Department> department(int id, const QString& name);

// The shown tree, one line per row: its column texts joined by "|",
// indented by two blanks per level.
QStringList dump(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex(), int depth = 0);

} // namespace modeltest
