/*
 * Hands the files of an export to the operator, either one by one through a save dialog or
 * together in one zip archive. The direct way proposes a numbered path for each file and goes on
 * after a cancelled dialog or a failed write. The archive way passes each name through
 * localization, safeEntryName and distinctName in that order, and closing the archive decides
 * whether it worked. Nothing is kept between calls.
 */
#include "reports/ReportFileDelivery.h"

#include "CoreLogging.h"
#include "helpers/ImportExportHelper.h"
#include "reports/ZipArchiveWriter.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "text/ModalMessageBox.h"

#include "sarvik/common/Localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace sarvik::client {

namespace {

void showSavingError(QWidget* parent)
{
    // Translations are looked up by context and exact English text, so changing either here leaves
    // the existing translations unmatched.
    ModalMessageBox::ask(
        parent, QMessageBox::Warning, QCoreApplication::translate("ReportProvider", "File saving error"),
        QCoreApplication::translate(
            "ReportProvider",
            "Error occurred while saving the file, please make sure, that the selected location is available"),
        QMessageBox::Ok);
}

// Names are compared in lower case, so that entries differing only in case do not collide when
// unpacked on a case-insensitive file system. With Day.xlsx taken, day.xlsx becomes day (2).xlsx.
// Each call adds to taken, so one set has to serve a whole archive.
QString distinctName(const QString& name, QSet<QString>& taken)
{
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    const QString base = info.suffix().isEmpty() ? name : info.completeBaseName();
    QString candidate = name;
    for (int number = 2; taken.contains(candidate.toLower()); ++number)
        candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(suffix);
    taken.insert(candidate.toLower());
    return candidate;
}

} // namespace

bool ReportFileDelivery::direct(const std::shared_ptr<core::IMainWindow>& mainWindow,
                                const std::shared_ptr<core::IFileDialogHandler>& fileDialogHandler,
                                common::FileResult::FileType fileType, const QList<common::FileResult>& files,
                                const QString& path)
{
    if (!mainWindow || files.isEmpty())
        return false;
    bool allWritten = true;
    for (int index = 0; index < files.size(); ++index) {
        const QString target = fileDialogHandler->getSaveFileName(fileType, numberedPath(path, index));
        // An empty answer counts as not written: if the second of three files is declined, the
        // other two can still be written, but the result is false.
        if (target.isEmpty()) {
            allWritten = false;
            continue;
        }
        if (!files[index].saveFileResult(target)) {
            showSavingError(mainWindow->widget());
            allWritten = false;
            continue;
        }
        ImportExportHelper::showSuccessInformation(nullptr, target);
        qCDebug(lcPorvaneCore) << "exported file: " << target;
    }
    return allWritten;
}

bool ReportFileDelivery::archive(const std::shared_ptr<core::IMainWindow>& mainWindow,
                                 const QList<common::FileResult>& files, const QString& path)
{
    if (!mainWindow)
        return false;
    ZipArchiveWriter writer(path);
    if (writer.status() != ZipArchiveWriter::NoError) {
        showSavingError(mainWindow->widget());
        return false;
    }
    QSet<QString> taken;
    for (const common::FileResult& file : files) {
        // Names are made distinct last because cutting folders can make them equal: a/day.xlsx and
        // b/day.xlsx end as day.xlsx and day (2).xlsx.
        const QString localized = common::Localizer::localize(file.name_, QStringLiteral("XlsxExporter"));
        writer.addFile(distinctName(safeEntryName(localized), taken), file.data_);
    }
    if (!writer.close()) {
        showSavingError(mainWindow->widget());
        return false;
    }
    ImportExportHelper::showSuccessInformation(mainWindow->widget(), path);
    return true;
}

bool ReportFileDelivery::conditional(bool directly, const std::shared_ptr<core::IMainWindow>& mainWindow,
                                     const std::shared_ptr<core::IFileDialogHandler>& fileDialogHandler,
                                     common::FileResult::FileType fileType, const QList<common::FileResult>& files,
                                     const QString& path)
{
    return directly ? direct(mainWindow, fileDialogHandler, fileType, files, path) : archive(mainWindow, files, path);
}

QString ReportFileDelivery::safeEntryName(const QString& name)
{
    // Backslashes are turned first so that names with Windows separators are cut too: out\day.xlsx
    // gives day.xlsx.
    QString base = QString(name).replace('\\', '/').section('/', -1);
    base.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));
    base = base.trimmed();
    // Checked after the removals above, since they can leave nothing or only dots.
    if (base.isEmpty() || base == "." || base == "..")
        return QStringLiteral("report");
    return base;
}

QString ReportFileDelivery::numberedPath(const QString& path, int index)
{
    if (index == 0)
        return path;
    // The index counts from 0 and the name from 2: index 1 turns week.1.xlsx into week.1_2.xlsx,
    // as only the last dot starts the suffix.
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    return info.dir().filePath(QStringLiteral("%1_%2%3").arg(info.completeBaseName()).arg(index + 1).arg(suffix));
}

} // namespace sarvik::client
