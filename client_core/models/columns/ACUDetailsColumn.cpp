/*
 * Turns a controller entity into one line of text for the display role and gives an empty variant
 * for every other role.
 */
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
    // The cast of a null pointer is null, so a missing entity and one of another class both show a
    // dash.
    if (!controller)
        return QStringLiteral("-");
    // A discovered controller is named by its serial until the operator names it.
    const QString name = controller->getName();
    const QString serial = controller->getSerial();
    // With both name and serial empty, this returns an empty text.
    if (name.isEmpty() || name == serial)
        return serial;
    if (serial.isEmpty())
        return name;
    return QString(name + QStringLiteral(" - ") + serial);
}

} // namespace sarvik::client::core
