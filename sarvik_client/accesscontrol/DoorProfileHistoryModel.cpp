#include "accesscontrol/DoorProfileHistoryModel.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"

#include <QColor>

namespace sarvik::client {

namespace {

enum Cell { ProfileCell, FromCell, ToCell, IdCell, ColorCell };
constexpr int ToColumn = 2;
constexpr int EntityIdRole = Qt::UserRole + 1;
constexpr int HistorySortRole = Qt::UserRole + 31;
const QString HistoryTimeFormat = QStringLiteral("yyyy.MM.dd. HH:mm:ss");

} // namespace

DoorProfileHistoryModel::DoorProfileHistoryModel(QObject* parent)
    : TableModelBase({tr("Profile"), tr("From"), tr("To")}, parent)
{
}

void DoorProfileHistoryModel::setDoor(std::shared_ptr<db::Door> shown)
{
    if (shown == door)
        return;
    door = std::move(shown);
    emit layoutAboutToBeChanged();
    rows.clear();
    if (door) {
        for (const auto& [profile, relation] : door->getDoorProfiles<1>(common::EntityQueryMethod::Current)) {
            const QString name =
                profile->getIsBuiltIn() ? QStringLiteral("(%1)").arg(profile->getName()) : profile->getName();
            const QDateTime to = relation->getValidTo();
            rows << QList<QVariant>{common::Localizer::localize(name, QStringLiteral("Door profiles")),
                                    relation->getValidFrom().toString(HistoryTimeFormat),
                                    to.isNull() ? QString() : to.toString(HistoryTimeFormat), profile->getId(),
                                    QVariant::fromValue(QColor::fromRgb(QRgb(profile->getColor())))};
        }
    }
    emit layoutChanged();
}

int DoorProfileHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

QVariant DoorProfileHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size() || index.column() > ToColumn)
        return {};
    const QList<QVariant>& row = rows.at(index.row());
    const bool openEnded = index.column() == ToColumn && row.at(ToCell).toString().isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        return openEnded ? QVariant(tr("(Unlimited)")) : row.at(index.column());
    case Qt::DecorationRole:
    case Qt::BackgroundRole:
        return row.at(ColorCell);
    case EntityIdRole:
        return row.at(IdCell);
    case HistorySortRole:
        // After every date in ascending order.
        return openEnded ? QVariant(QStringLiteral("\u03A9")) : row.at(index.column());
    default:
        return {};
    }
}

} // namespace sarvik::client
