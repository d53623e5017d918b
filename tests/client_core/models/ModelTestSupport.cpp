#include "ModelTestSupport.h"

namespace modeltest {

using namespace sarvik;

NameColumn::NameColumn(const QString& header, bool numeric, bool sortable)
    : EntityModelColumn(header), numeric(numeric), sortable(sortable)
{
}

QVariant NameColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    ++calls;
    if (!entity || role != Qt::DisplayRole)
        return QVariant();
    return nameOf(entity);
}

void TextFilter::setText(const QString& value)
{
    text = value;
    Q_EMIT invalidated();
}

bool TextFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    return text.isEmpty() || !nameOf(entity).contains(text, Qt::CaseInsensitive);
}

LateListener::LateListener(QAbstractItemModel* model)
{
    const auto announce = [this](const char* what) {
        return [this, what] {
            expectNothingPending(what);
            pending.append(QString::fromLatin1(what));
        };
    };
    const auto deliver = [this] {
        if (!pending.isEmpty())
            pending.removeLast();
    };
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, announce("an insertion"));
    connect(model, &QAbstractItemModel::rowsInserted, this, deliver);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, announce("a removal"));
    connect(model, &QAbstractItemModel::rowsRemoved, this, deliver);
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { expectNothingPending("dataChanged"); });
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this] { expectNothingPending("layoutAboutToBeChanged"); });
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { expectNothingPending("modelAboutToBeReset"); });
}

void LateListener::expectNothingPending(const char* signal)
{
    if (!pending.isEmpty())
        faults.append(QStringLiteral("%1 inside %2").arg(QString::fromLatin1(signal), pending.last()));
}

QString nameOf(const std::shared_ptr<db::Entity>& entity)
{
    if (!entity)
        return QString();
    const QVariant name = entity->getField(entity->getType() == db::EntityType::User ? QStringLiteral("displayName")
                                                                                     : QStringLiteral("name"));
    return name.toString();
}

std::shared_ptr<db::User> user(int id, const QString& name)
{
    auto entity = std::make_shared<db::User>(true, nullptr, id);
    entity->setDisplayName(name);
    entity->clearDirty();
    return entity;
}

std::shared_ptr<db::Department> department(int id, const QString& name)
{
    auto entity = std::make_shared<db::Department>(true, nullptr, id);
    entity->setName(name);
    entity->clearDirty();
    return entity;
}

QStringList dump(const QAbstractItemModel& model, const QModelIndex& parent, int depth)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(parent); ++column)
            cells << model.index(row, column, parent).data().toString();
        lines << QString(depth * 2, u' ') + cells.join(u'|');
        lines << dump(model, model.index(row, 0, parent), depth + 1);
    }
    return lines;
}

} // namespace modeltest
