#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include "sarvik/common/dto/FileResult.h"

#include <QFileDialog>
#include <QImage>

namespace sarvik::client::core {

// The one place that asks the operator for a file or folder name, so that
// the dialogs can be replaced as a whole. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT IFileDialogHandler : public IClientCoreService
{
public:
    ~IFileDialogHandler() override;

    // A name the operator may write to, asked for when fileName is empty;
    // asks again while the name cannot be written. Empty when cancelled.
    virtual QString getSaveFileName(sarvik::common::FileResult::FileType type, QString fileName) = 0;
    // A save dialog preset for an export type; the type's extension is added
    // when missing.
    virtual QString getSaveFileName(sarvik::common::FileResult::FileType type, QWidget* parent,
                                    const QString& defaultName) = 0;
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                    QString* selectedFilter, QFileDialog::Options options) = 0;
    virtual QString getSaveFileName(QWidget* parent, QString extension, QString caption) = 0;
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                    QString* selectedFilter, QFileDialog::Options options) = 0;
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                         QFileDialog::Options options) = 0;
    // An image the operator picks; path receives the name chosen. Null when
    // cancelled or unreadable.
    virtual QImage loadImageFromFilesystem(QWidget* parent, QString& path) = 0;
};

} // namespace sarvik::client::core
