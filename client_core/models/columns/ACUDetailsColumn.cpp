#include "models/columns/ACUDetailsColumn.h"

#include "sarvik/db/ACU.h"

#include <QCoreApplication>

namespace sarvik::client::core {

ACUDetailsColumn::ACUDetailsColumn(QObject* parent)
    : EntityModelColumn(QCoreApplication::translate("UploadDetailsColumn", "Uploads"), parent)
{
}

QVariant ACUDetailsColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole)
        return QVariant();
    const auto* controller = dynamic_cast<const db::ACU*>(entity.get());
    if (!controller)
        return QStringLiteral("-");
    return QString(controller->getName() + QStringLiteral(" - ") + controller->getSerial());
}

} // namespace sarvik::client::core
