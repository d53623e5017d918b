/*
 * Reads the release list from a JSON resource, or from a replacement file, and picks the entry
 * with the highest number. releases() opens and parses the file afresh on each call and keeps
 * nothing; latest() works only on the list handed to it. The one shared state is the replacement
 * path, which a mutex guards so that it can be switched while other threads read.
 */
#include "sarvik/backend/server/ReleaseHistory.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/db/LatestRepositoryData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QVersionNumber>
#include <QtDebug>

#include <algorithm>
#include <utility>

namespace sarvik::backend {

namespace {

const QString compiledIn = QStringLiteral(":/vexa_backend/releases.json");

// Held only while the path is copied or swapped, not while the file is read.
QMutex sourceMutex;
QString source;

QString currentSource()
{
    QMutexLocker lock(&sourceMutex);
    return source.isEmpty() ? compiledIn : source;
}

common::ReleaseNote fromJson(const QJsonObject& object)
{
    // A missing key does not reject the entry: the date is then invalid, the number 0, a flag
    // false and a text empty.
    common::ReleaseNote note;
    note.version_ = object.value(QStringLiteral("version")).toString();
    note.number_ = object.value(QStringLiteral("number")).toInt();
    note.description_ = object.value(QStringLiteral("notes")).toString();
    note.releaseDate_ = QDate::fromString(object.value(QStringLiteral("date")).toString(), Qt::ISODate);
    note.newControllerFirmware_ = object.value(QStringLiteral("controllerFirmware")).toBool();
    note.newTerminalFirmware_ = object.value(QStringLiteral("terminalFirmware")).toBool();
    note.worktimeChange_ = object.value(QStringLiteral("worktime")).toBool();
    return note;
}

} // namespace

QList<common::ReleaseNote> ReleaseHistory::releases()
{
    QFile file(currentSource());
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcVexaBackend) << "Release history unreadable:" << file.fileName();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcVexaBackend) << "Release history malformed:" << file.fileName() << error.errorString();
        return {};
    }
    QList<common::ReleaseNote> notes;
    for (const QJsonValue& release : document.object().value(QStringLiteral("releases")).toArray())
        notes << fromJson(release.toObject());
    return notes;
}

std::shared_ptr<db::LatestRepositoryData> ReleaseHistory::latest(const QList<common::ReleaseNote>& releases,
                                                                 const QString& ownVersion)
{
    if (releases.isEmpty())
        return nullptr;
    // Of equal numbers the first wins: 7, 9, 9 gives the second entry. The list's order does not
    // matter otherwise.
    const auto newest = std::max_element(
        releases.begin(), releases.end(),
        [](const common::ReleaseNote& a, const common::ReleaseNote& b) { return a.number_ < b.number_; });
    auto data = std::make_shared<db::LatestRepositoryData>();
    data->setVersion(newest->version_);
    data->setReleaseDate(newest->releaseDate_.startOfDay());
    // Compared segment by segment as numbers, so 1.10 is above 1.9, which a text comparison would
    // reverse. An equal version is no upgrade.
    data->setIsUpgrade(QVersionNumber::fromString(newest->version_) > QVersionNumber::fromString(ownVersion));
    return data;
}

QString ReleaseHistory::setSource(const QString& path)
{
    QMutexLocker lock(&sourceMutex);
    return std::exchange(source, path);
}

} // namespace sarvik::backend
