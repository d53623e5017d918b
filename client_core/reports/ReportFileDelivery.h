#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/FileResult.h"

#include <QList>
#include <QString>

#include <memory>

namespace sarvik::client::core {
class IFileDialogHandler;
class IMainWindow;
} // namespace sarvik::client::core

namespace sarvik::client {

// Writes the files of a finished export where the operator chose: each file
// directly, or all of them in one zip archive. Neither writes without a main
// window.
class PORVANE_CLIENT_CORE_EXPORT ReportFileDelivery
{
public:
    // The first file goes to path, each further one beside it under the
    // same name numbered from 2, so that no file overwrites another. True
    // when every file was written; a file that could not be written is
    // reported to the operator and the next one is still tried.
    static bool direct(const std::shared_ptr<core::IMainWindow>& mainWindow,
                       const std::shared_ptr<core::IFileDialogHandler>& fileDialogHandler,
                       common::FileResult::FileType fileType, const QList<common::FileResult>& files,
                       const QString& path);
    // One archive at path, which keeps its old contents when the archive
    // cannot be written. Entry names are the files' base names only, made
    // distinct.
    static bool archive(const std::shared_ptr<core::IMainWindow>& mainWindow, const QList<common::FileResult>& files,
                        const QString& path);
    static bool conditional(bool directly, const std::shared_ptr<core::IMainWindow>& mainWindow,
                            const std::shared_ptr<core::IFileDialogHandler>& fileDialogHandler,
                            common::FileResult::FileType fileType, const QList<common::FileResult>& files,
                            const QString& path);
    // The last part of a produced file's name, without folders or control
    // characters; "report" when nothing usable is left.
    static QString safeEntryName(const QString& name);
    // The path of the file with the given index (0 is path itself).
    static QString numberedPath(const QString& path, int index);
};

} // namespace sarvik::client
