#pragma once

#include "porvane_client_core_export.h"
#include "session/ITypedClientCoreService.h"
#include "session/details/IStylesheetLoaderMeta.h"

namespace sarvik::client::core {

// Builds the application's one style sheet from a list of files run through
// the style-sheet preprocessor. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT IStylesheetLoader
    : public ITypedClientCoreService<IStylesheetLoader, details::IStylesheetLoaderMeta>
{
public:
    ~IStylesheetLoader() override;

    // Rebuilds from the embedded style sheets.
    virtual void initStyleSheets() = 0;
    // Watches every file read so far; a change rebuilds from the data folder.
    virtual void initStylesheetWatcher() = 0;
    // Adds a file to the list; it is read from the next rebuild on.
    virtual void registerStylesheet(const QString& name) = 0;
    virtual void unregisterStylesheet(const QString& name) = 0;
    // Rebuilds from the program's data folder.
    virtual void globalRefresh() = 0;
};

} // namespace sarvik::client::core
