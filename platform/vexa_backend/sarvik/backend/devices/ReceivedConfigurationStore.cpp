#include "sarvik/backend/devices/ReceivedConfigurationStore.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/db/EntityType.h"

#include <QDebug>
#include <QJsonDocument>
#include <QSqlQuery>

#include <stdexcept>

namespace sarvik::backend {

ReceivedConfigurationStore::ReceivedConfigurationStore(StoreEntityService& store) : _store(store) {}

void ReceivedConfigurationStore::save(const QString& serial, const std::optional<ControllerConfiguration>& held)
{
    QSqlDatabase db = _store.connections().database();
    Transaction transaction(_store.transactions());
    SqlRunner::run(db, QStringLiteral("DELETE FROM e_received_configuration WHERE serial = ?"), {serial});
    if (held) {
        const QString data = QString::fromUtf8(QJsonDocument(held->toJson()).toJson(QJsonDocument::Compact));
        SqlRunner::run(db,
                       QStringLiteral("INSERT INTO e_received_configuration (entity_type, serial, data) "
                                      "VALUES (?, ?, ?)"),
                       {int(db::EntityType::ReceivedConfiguration), serial, data});
    }
    transaction.commit();
}

QMap<QString, ControllerConfiguration> ReceivedConfigurationStore::load() const
{
    QMap<QString, ControllerConfiguration> out;
    QSqlQuery q = SqlRunner::run(_store.connections().database(),
                                 QStringLiteral("SELECT serial, data FROM e_received_configuration ORDER BY id"));
    while (q.next()) {
        const QString serial = q.value(0).toString();
        const QJsonDocument document = QJsonDocument::fromJson(q.value(1).toString().toUtf8());
        try {
            if (!document.isObject())
                throw std::invalid_argument("not an object");
            out.insert(serial, ControllerConfiguration::fromJson(document.object()));
        } catch (const std::invalid_argument& error) {
            qCWarning(lcVexaBackend) << "The stored configuration of the controller" << serial
                                     << "is damaged:" << error.what();
        }
    }
    return out;
}

} // namespace sarvik::backend
