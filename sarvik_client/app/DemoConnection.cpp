/*
 * Points this run at a demonstration database beside the ordinary one: its folder is made first,
 * then the simulated traffic and the opened connection are given the same path.
 */
#include "app/DemoConnection.h"

#include "sarvik/backend/simulator/LiveTraffic.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace sarvik::client {

QString DemoConnection::databasePath()
{
    // The default database lives in <data folder>/database/.
    QDir data = QFileInfo(common::DatabaseHelper::defaultDatabasePath()).dir();
    // From the database folder up to the data folder, so that demo/ becomes its sibling.
    data.cdUp();
    return data.filePath(QStringLiteral("demo/demo.db3"));
}

void DemoConnection::choose()
{
    const QString path = databasePath();
    common::OwnerOnlyFiles::makePath(QFileInfo(path).path());
    backend::LiveTraffic::setDemoDatabase(path);
    common::DatabaseNode node;
    node.type_ = common::DatabaseType::SQLite3;
    node.name_ = QStringLiteral("Demo");
    node.path_ = path;
    node.lastUsed_ = QDateTime::currentDateTime();
    common::DatabaseHelper::openForThisRun(node);
}

} // namespace sarvik::client
