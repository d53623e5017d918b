#pragma once

#include "porvane_client_core_export.h"
#include "session/IFileDialogHandler.h"

#include <QObject>

namespace sarvik::client::core {

// Every dialog goes through the three plain operations (open, save, folder),
// so a subclass that answers them replaces every dialog of the handler;
// message boxes go through ModalMessageBox.
class PORVANE_CLIENT_CORE_EXPORT FileDialogHandler : public QObject, public IFileDialogHandler
{
public:
    FileDialogHandler();
    ~FileDialogHandler() override;

    QString getSaveFileName(sarvik::common::FileResult::FileType type, QString fileName) override;
    QString getSaveFileName(sarvik::common::FileResult::FileType type, QWidget* parent,
                            const QString& defaultName) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                            QString* selectedFilter, QFileDialog::Options options) override;
    QString getSaveFileName(QWidget* parent, QString extension, QString caption) override;
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                            QString* selectedFilter, QFileDialog::Options options) override;
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                 QFileDialog::Options options) override;
    QImage loadImageFromFilesystem(QWidget* parent, QString& path) override;

    // Whether the file could be written, asked without opening it: an
    // existing file is neither emptied nor touched, a missing one not created.
    static bool isWritable(const QString& fileName);
    // Where file dialogs open: the documents folder, or the home folder where
    // there is none (a dialog takes a missing folder for the name of the file
    // to propose).
    static QString documentsFolder();
};

} // namespace sarvik::client::core
