/*
 * Keeps status texts and warnings in two maps keyed by controller id and reads them back when a
 * cell is asked for its data. The entity passed to data() supplies just the id used as the key.
 */
#include "models/columns/ACUUploadStatusColumn.h"

#include "models/CustomRoles.h"

#include "sarvik/db/ACU.h"

#include <QCoreApplication>

namespace sarvik::client::core {

ACUUploadStatusColumn::ACUUploadStatusColumn(const QList<std::shared_ptr<db::ACU>>& controllers, QObject* parent)
    : EntityModelColumn(QCoreApplication::translate("UploadStatusColumn", "Status"), parent)
{
    for (const auto& controller : controllers) {
        if (controller)
            statusMessages.insert(controller->getId(), tr("Starting upload..."));
    }
}

QVariant ACUUploadStatusColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (!entity)
        return QVariant();
    const int id = entity->getId();
    switch (role) {
    case Qt::DisplayRole:
        // The dash appears for a controller that was not listed at construction and has had no
        // message since.
        return statusMessages.value(id, QStringLiteral("-"));
    case WarningTextRole: {
        const QStringList texts = warnings.value(id);
        return texts.isEmpty() ? QVariant() : QVariant(texts.join(QLatin1Char('\n')));
    }
    default:
        return QVariant();
    }
}

void ACUUploadStatusColumn::setStatusMessage(int controllerId, const QString& message)
{
    statusMessages.insert(controllerId, message);
}

void ACUUploadStatusColumn::setWarnings(int controllerId, const QStringList& list)
{
    // Replaces the earlier list, so passing an empty one clears the warnings.
    warnings.insert(controllerId, list);
}

} // namespace sarvik::client::core
