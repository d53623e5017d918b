#include "session/FileDialogHandler.h"

#include "text/ModalMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

namespace sarvik::client::core {

namespace {

using FileType = sarvik::common::FileResult::FileType;

// A longer side is decoded down to this: photos need no more, and a huge
// picture would take gigabytes decoded at full size.
constexpr int LargestImageSide = 4096;

// The size comes from the file's header, before anything is decoded.
QImage readImage(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.width() > LargestImageSide || size.height() > LargestImageSide)
        reader.setScaledSize(size.scaled(LargestImageSide, LargestImageSide, Qt::KeepAspectRatio));
    return reader.read();
}

struct TypeInfo
{
    const char* extension;
    const char* context;
    const char* description;
};

TypeInfo typeInfo(FileType type)
{
    switch (type) {
    case FileType::Xlsx:
        return {"xlsx", "XlsxExport", QT_TRANSLATE_NOOP("XlsxExport", "Excel Document")};
    case FileType::Pdf:
        return {"pdf", "XlsxExport", QT_TRANSLATE_NOOP("XlsxExport", "PDF Document")};
    case FileType::Json:
        return {"json", "XlsxExport", QT_TRANSLATE_NOOP("XlsxExport", "Json Document")};
    case FileType::Zip:
        return {"zip", "XlsxExport", QT_TRANSLATE_NOOP("XlsxExport", "Zip archive")};
    case FileType::Csv:
        return {"csv", "XlsxExport", QT_TRANSLATE_NOOP("XlsxExport", "CSV Document")};
    case FileType::Dat:
        return {"dat", "DataExport", QT_TRANSLATE_NOOP("DataExport", "Data File")};
    case FileType::Folder:
        break;
    }
    return {"", "", ""};
}

// The name with ".extension" added unless it ends so already (any case).
QString withExtension(const QString& name, const QString& extension)
{
    const QString suffix = QLatin1Char('.') + extension;
    return name.isEmpty() || name.endsWith(suffix, Qt::CaseInsensitive) ? name : name + suffix;
}

const QString imageDirKey = QStringLiteral("image_dir");

} // namespace

FileDialogHandler::FileDialogHandler() = default;

FileDialogHandler::~FileDialogHandler() = default;

QString FileDialogHandler::getSaveFileName(FileType type, QString fileName)
{
    const QString defaultName = fileName;
    if (fileName.isEmpty())
        fileName = getSaveFileName(type, nullptr, QString());
    while (!fileName.isEmpty() && !isWritable(fileName)) {
        ModalMessageBox::Request warning;
        warning.icon = QMessageBox::Warning;
        warning.title = QCoreApplication::translate("XlsxExport", "Error");
        warning.text = QCoreApplication::translate("XlsxExport",
                                                   "Unable to open the selected file. Try another location or file.");
        ModalMessageBox::exec(warning);
        fileName = getSaveFileName(type, nullptr, defaultName);
    }
    return fileName;
}

QString FileDialogHandler::getSaveFileName(FileType type, QWidget* parent, const QString& defaultName)
{
    const TypeInfo info = typeInfo(type);
    const QString extension = QString::fromLatin1(info.extension);
    const QString description = QCoreApplication::translate(info.context, info.description);
    const QString caption = QCoreApplication::translate("XlsxExport", "Save %1").arg(description);
    QString location = documentsFolder();
    if (!defaultName.isEmpty()) {
        location = QStringLiteral("%1%2%3").arg(location, QDir::separator(), defaultName);
        if (type != FileType::Folder)
            location += QLatin1Char('.') + extension;
    }
    if (type == FileType::Folder)
        return getExistingDirectory(parent, caption, location, QFileDialog::ShowDirsOnly);
    return withExtension(getSaveFileName(parent, caption, location, QStringLiteral("*.") + extension, nullptr, {}),
                         extension);
}

QString FileDialogHandler::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                           const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter, options);
}

QString FileDialogHandler::getSaveFileName(QWidget* parent, QString extension, QString caption)
{
    if (caption.isEmpty())
        caption = QCoreApplication::translate("ImportExportHelper", "Save document");
    return withExtension(
        getSaveFileName(parent, caption, documentsFolder(), QStringLiteral("*.%1").arg(extension), nullptr, {}),
        extension);
}

QString FileDialogHandler::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                           const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter, options);
}

QString FileDialogHandler::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                                QFileDialog::Options options)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir, options);
}

QImage FileDialogHandler::loadImageFromFilesystem(QWidget* parent, QString& path)
{
    QSettings settings;
    const QVariant stored = settings.value(imageDirKey);
    const QString folder = stored.isNull() || !QDir(stored.toString()).exists() ? QDir::homePath() : stored.toString();
    const QFileDialog::Options options =
        QSysInfo::productType() == QLatin1String("windows") ? QFileDialog::Options() : QFileDialog::DontUseNativeDialog;
    path =
        getOpenFileName(parent, QCoreApplication::translate("QObject", "Open image"), folder,
                        QCoreApplication::translate("QObject", "Images (*.jpg *.jpeg *.png *.bmp)"), nullptr, options);
    if (path.isEmpty())
        return QImage();

    const int lastSlash = path.lastIndexOf(QLatin1Char('/'));
    settings.setValue(imageDirKey, lastSlash < 2 ? QDir::homePath() : path.left(lastSlash + 1));
    const QImage image = readImage(path);
    if (image.isNull()) {
        ModalMessageBox::Request information;
        information.icon = QMessageBox::Information;
        information.parent = parent;
        information.title = QCoreApplication::translate("QObject", "Image viewer");
        information.text = QCoreApplication::translate("QObject", "Cannot load %1.").arg(path);
        information.textFormat = Qt::PlainText; // a chosen file's name
        ModalMessageBox::exec(information);
    }
    return image;
}

QString FileDialogHandler::documentsFolder()
{
    const QString documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool FileDialogHandler::isWritable(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (file.exists())
        return file.isFile() && file.isWritable();
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && folder.isWritable();
}

} // namespace sarvik::client::core
