#pragma once

#include "sarvik/common/dto/ReleaseNote.h"

#include <QList>
#include <QString>

#include <memory>

namespace sarvik::db {
class LatestRepositoryData;
}

namespace sarvik::backend {

// The releases the program knows of, compiled into it: nothing is asked of
// any server, so the newest release named here is the newest we can tell of.
class ReleaseHistory
{
public:
    ReleaseHistory() = delete;

    // Every release of the history, in its file's order; empty, with a
    // warning, when the history cannot be read.
    static QList<common::ReleaseNote> releases();
    // The release with the highest number, as the latest available one;
    // an upgrade when its version is above ownVersion. Null without releases.
    static std::shared_ptr<db::LatestRepositoryData> latest(const QList<common::ReleaseNote>& releases,
                                                            const QString& ownVersion);
    // Reads the history from the file instead (tests); an empty path
    // restores the compiled-in one. Returns the path used before.
    static QString setSource(const QString& path);
};

} // namespace sarvik::backend
