#include "sarvik/common/DatabaseHelper.h"

#include "sarvik/common/SecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

#include <cerrno>
#include <unistd.h>

namespace sarvik::common {

namespace {

const QString arrayName = QStringLiteral("DatabaseConnections");

std::optional<DatabaseNode>& runEntry()
{
    static std::optional<DatabaseNode> entry;
    return entry;
}

QSettings& store()
{
    if (!DatabaseHelper::settings)
        DatabaseHelper::settings = std::make_shared<QSettings>();
    return *DatabaseHelper::settings;
}

bool isSameEntry(const DatabaseNode& a, const DatabaseNode& b)
{
    return a.type_ == b.type_ && a.name_ == b.name_;
}

// Removes the entry of the node's kind and name and returns what was saved for it.
std::optional<DatabaseNode> takeEntry(QList<DatabaseNode>& nodes, const DatabaseNode& node)
{
    const auto found =
        std::find_if(nodes.begin(), nodes.end(), [&](const DatabaseNode& n) { return isSameEntry(n, node); });
    if (found == nodes.end())
        return std::nullopt;
    const DatabaseNode saved = *found;
    nodes.erase(found);
    return saved;
}

DatabaseNode readNode(const QSettings& s)
{
    DatabaseNode node;
    node.type_ = static_cast<DatabaseType>(s.value(QStringLiteral("type"), int(DatabaseType::Empty)).toInt());
    node.connectionMode_ =
        static_cast<ConnectionMode>(s.value(QStringLiteral("connectionMode"), int(ConnectionMode::None)).toInt());
    node.name_ = s.value(QStringLiteral("name")).toString();
    node.path_ = s.value(QStringLiteral("path")).toString();
    node.port_ = s.value(QStringLiteral("port"), 0).toInt();
    node.username_ = s.value(QStringLiteral("username")).toString();
    node.databaseName_ = s.value(QStringLiteral("databaseName")).toString();
    node.extra1_ = s.value(QStringLiteral("extra1"), 0).toInt();
    node.extra2_ = s.value(QStringLiteral("extra2"), 0).toInt();
    node.lastUsed_ = s.value(QStringLiteral("lastUsed")).toDateTime();
    node.chosen_ = s.value(QStringLiteral("chosen"), false).toBool();
    return node;
}

// Every field but the password.
void writeNode(QSettings& s, const DatabaseNode& node)
{
    s.setValue(QStringLiteral("type"), int(node.type_));
    s.setValue(QStringLiteral("connectionMode"), int(node.connectionMode_));
    s.setValue(QStringLiteral("name"), node.name_);
    s.setValue(QStringLiteral("path"), node.path_);
    s.setValue(QStringLiteral("port"), node.port_);
    s.setValue(QStringLiteral("username"), node.username_);
    s.setValue(QStringLiteral("databaseName"), node.databaseName_);
    s.setValue(QStringLiteral("extra1"), node.extra1_);
    s.setValue(QStringLiteral("extra2"), node.extra2_);
    s.setValue(QStringLiteral("lastUsed"), node.lastUsed_);
    s.setValue(QStringLiteral("chosen"), node.chosen_);
}

// Whether a saved entry, or the one opened for this run, still opens the target.
bool isInUse(const DatabaseNode& target, const QList<DatabaseNode>& saved)
{
    const auto opens = [&](const DatabaseNode& n) { return n.hasSameTarget(target); };
    return std::any_of(saved.cbegin(), saved.cend(), opens) || (runEntry() && opens(*runEntry()));
}

// A password is forgotten with the last entry that opens its target.
void forgetUnused(const std::optional<DatabaseNode>& target, const QList<DatabaseNode>& saved)
{
    if (target && !isInUse(*target, saved))
        SecretStore::forgetDatabasePassword(*target);
}

// An entry saved without a password keeps the one of its account, a user on a
// server, when only the port or the database changed; another server or user
// never gets it.
void keepAccountPassword(DatabaseNode& node, const std::optional<DatabaseNode>& previous)
{
    if (node.password_.isEmpty() && previous && node.type_ == DatabaseType::PostgreSQL && !previous->hasSameTarget(node)
        && SecretStore::isSameAccount(node.path_, node.username_, previous->path_, previous->username_))
        node.password_ = SecretStore::databasePassword(*previous);
}

DatabaseNode withPassword(DatabaseNode node)
{
    node.password_ = SecretStore::databasePassword(node);
    return node;
}

// The path with its longest existing part resolved, so that links cannot hide
// where the file really goes.
QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath()) {
        rest = QStringLiteral("/") + QFileInfo(existing).fileName() + rest;
        existing = QFileInfo(existing).path();
    }
    return QDir::cleanPath(QFileInfo(existing).canonicalFilePath() + rest);
}

bool isInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

std::shared_ptr<QSettings> DatabaseHelper::settings;

QList<DatabaseNode> DatabaseHelper::readSaved()
{
    QSettings& s = store();
    QList<DatabaseNode> nodes;
    const int count = s.beginReadArray(arrayName);
    for (int i = 0; i < count; ++i) {
        s.setArrayIndex(i);
        nodes.append(readNode(s));
    }
    s.endArray();
    return nodes;
}

void DatabaseHelper::writeSaved(const QList<DatabaseNode>& nodes)
{
    QSettings& s = store();
    // Drops the entries of a longer previous list.
    s.remove(arrayName);
    s.beginWriteArray(arrayName, nodes.size());
    for (int i = 0; i < nodes.size(); ++i) {
        s.setArrayIndex(i);
        writeNode(s, nodes.at(i));
    }
    s.endArray();
    s.sync();
}

QList<DatabaseNode> DatabaseHelper::getRecentDatabaseConnections()
{
    QList<DatabaseNode> saved = readSaved();
    if (saved.isEmpty())
        saved = {defaultDatabaseConnection()};
    if (const auto& run = runEntry()) {
        takeEntry(saved, *run);
        for (DatabaseNode& node : saved)
            node.chosen_ = false;
        saved.prepend(*run);
    }
    QList<DatabaseNode> nodes;
    std::transform(saved.cbegin(), saved.cend(), std::back_inserter(nodes), withPassword);
    return nodes;
}

std::optional<DatabaseNode> DatabaseHelper::getCurrentDatabaseConnection()
{
    if (const auto& run = runEntry())
        return withPassword(*run);
    const QList<DatabaseNode> saved = readSaved();
    const auto chosen = std::find_if(saved.cbegin(), saved.cend(), [](const DatabaseNode& n) { return n.chosen_; });
    if (chosen == saved.cend())
        return std::nullopt;
    return withPassword(*chosen);
}

void DatabaseHelper::persistDatabaseConnection(DatabaseNode node)
{
    auto& run = runEntry();
    if (run && isSameEntry(*run, node) && run->hasSameTarget(node)) {
        SecretStore::storeDatabasePassword(node);
        node.password_.clear();
        node.chosen_ = true;
        run = node;
        return;
    }
    run.reset();
    QList<DatabaseNode> nodes = readSaved();
    const auto previous = takeEntry(nodes, node);
    keepAccountPassword(node, previous);
    SecretStore::storeDatabasePassword(node);
    node.password_.clear();
    node.chosen_ = true;
    for (DatabaseNode& other : nodes)
        other.chosen_ = false;
    nodes.prepend(node);
    writeSaved(nodes);
    forgetUnused(previous, nodes);
}

void DatabaseHelper::deleteDatabaseConnection(const DatabaseNode& node)
{
    if (runEntry() && isSameEntry(*runEntry(), node))
        runEntry().reset();
    QList<DatabaseNode> nodes = readSaved();
    const auto previous = takeEntry(nodes, node);
    writeSaved(nodes);
    forgetUnused(node, nodes);
    forgetUnused(previous, nodes);
}

void DatabaseHelper::openForThisRun(std::optional<DatabaseNode> node)
{
    if (node) {
        SecretStore::storeDatabasePassword(*node);
        node->password_.clear();
        node->chosen_ = true;
    }
    runEntry() = std::move(node);
}

DatabaseNode DatabaseHelper::addDatabaseConnection(DatabaseNode node)
{
    QList<DatabaseNode> nodes = readSaved();
    const auto taken = [&](const DatabaseNode& candidate) {
        return std::any_of(nodes.cbegin(), nodes.cend(),
                           [&](const DatabaseNode& n) { return isSameEntry(n, candidate); });
    };
    const QString name = node.name_;
    for (int n = 2; taken(node); ++n)
        node.name_ = QStringLiteral("%1 (%2)").arg(name).arg(n);
    SecretStore::storeDatabasePassword(node);
    node.password_.clear();
    node.chosen_ = false;
    const auto chosen = std::find_if(nodes.begin(), nodes.end(), [](const DatabaseNode& n) { return n.chosen_; });
    nodes.insert(chosen == nodes.end() ? nodes.begin() : chosen + 1, node);
    writeSaved(nodes);
    return node;
}

DatabaseHelper::PathCheck DatabaseHelper::checkPath(const QString& path)
{
    if (path.trimmed().isEmpty())
        return {PathCheck::Empty, {}, 0};
    if (QFileInfo(path).isDir())
        return {PathCheck::Folder, QFileInfo(path).absoluteFilePath(), 0};
    const QString file = resolvedPath(path);
    const QString programFolder = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    if (!programFolder.isEmpty() && isInside(file, programFolder))
        return {PathCheck::InProgramFolder, programFolder, 0};
    // The nearest existing folder decides whether the rest can be created;
    // asked through "/." it is refused as no folder too, for the superuser as well.
    QString folder = QFileInfo(file).path();
    while (!QFileInfo::exists(folder))
        folder = QFileInfo(folder).path();
    if (::access(QFile::encodeName(folder + QStringLiteral("/.")).constData(), W_OK | X_OK) != 0)
        return {PathCheck::FolderNotWritable, folder, errno};
    return {};
}

bool DatabaseHelper::isPathCorrect(const QString& path)
{
    return checkPath(path).problem == PathCheck::None;
}

QString DatabaseHelper::defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quessel Solutions/Vexa/database/vexa.sqlite");
}

DatabaseNode DatabaseHelper::defaultDatabaseConnection()
{
    DatabaseNode node;
    node.type_ = DatabaseType::SQLite3;
    node.connectionMode_ = ConnectionMode::None;
    node.name_ = QStringLiteral("Local database");
    node.path_ = defaultDatabasePath();
    return node;
}

} // namespace sarvik::common
