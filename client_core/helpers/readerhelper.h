#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/ReaderKind.h"
#include "sarvik/db/ReaderMode.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace sarvik::db {
class Reader;
}

namespace sarvik::client::readerhelper {

// "[[Deleted]] " for an ended reader, its role word, then its door and
// direction ("D-[In]") or, without a door, its controller and number
// ("C-[Reader]2"). The bracketed words are localized when shown. Empty for
// a null reader.
PORVANE_CLIENT_CORE_EXPORT QString getDerivedName(const std::shared_ptr<db::Reader>& reader);
// The derived name the reader was stored with, or, for a reader stored
// without one (as discovery stores its readers), getDerivedName. Not yet
// localized; empty for a null reader.
PORVANE_CLIENT_CORE_EXPORT QString getName(const std::shared_ptr<db::Reader>& reader);
// The names beside its own by which an operator looks a reader up: its
// door's (localized) and its controller's, each once. Empty for a null reader.
PORVANE_CLIENT_CORE_EXPORT QStringList getSearchNames(const std::shared_ptr<db::Reader>& reader);
// The first other reader of the reader's door; null without one.
PORVANE_CLIENT_CORE_EXPORT std::shared_ptr<db::Reader> getOppositeReader(const std::shared_ptr<db::Reader>& reader);
// False when a zone of the reader's door serves the reader's direction
// (or both directions); true otherwise, and for a reader without door.
PORVANE_CLIENT_CORE_EXPORT bool isOutDirectionReader(const std::shared_ptr<db::Reader>& reader);
// Takes the reader's door out of the zones that serve the reader's
// direction or both directions. Nothing for a reader without door.
PORVANE_CLIENT_CORE_EXPORT void clearReaderZone(const std::shared_ptr<db::Reader>& reader);
// The kind and mode the reader takes its entries in: for a reader that
// follows the defaults (common::ReaderDefaultsRule) the settings' default
// (keys 40 and 41, given), not the copy it was made with; its own otherwise.
PORVANE_CLIENT_CORE_EXPORT db::ReaderKind kindOf(const db::Reader& reader, int defaultKind);
PORVANE_CLIENT_CORE_EXPORT db::ReaderMode modeOf(const db::Reader& reader, int defaultMode);
// True when the reader has no current controller or it has ended.
PORVANE_CLIENT_CORE_EXPORT bool readersAcuDeleted(const std::shared_ptr<db::Reader>& reader);

} // namespace sarvik::client::readerhelper
