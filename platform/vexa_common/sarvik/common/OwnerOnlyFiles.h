#pragma once

#include "vexa_common_export.h"

#include <QString>

class QSaveFile;

namespace sarvik::common {

// Files and folders that only their owner may read or write: folders made
// here are 0700 and files 0600, whatever the umask. What exists already keeps
// its mode.
class VEXA_COMMON_EXPORT OwnerOnlyFiles
{
public:
    // The folder and its missing parents; false unless it is a folder afterwards.
    static bool makePath(const QString& folder);

    // Opens the file with the open(2) flags, creating it (and its missing
    // folders) when it does not exist; with O_EXCL only a new file is made
    // (errno EEXIST when something is at the name). A symbolic link at the
    // name is refused (errno ELOOP). A descriptor closed on exec, or -1 with
    // errno set.
    static int open(const QString& file, int flags);

    // Creates the file empty, and its missing folders, unless something is at
    // the name already (a link there is left as it is); false when neither.
    static bool createIfMissing(const QString& file);

    // Opens for writing with the temporary file owner-only before anything is
    // written, so that the committed file is 0600 whatever the umask or the
    // mode of a file it replaces.
    static bool open(QSaveFile& file);
};

} // namespace sarvik::common
