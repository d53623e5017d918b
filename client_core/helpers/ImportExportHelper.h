#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/ImportError.h"
#include "sarvik/common/dto/ImportExportErrorCodes.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace sarvik::client::core {
class IAdminPreferenceCache;
class ISettingsCache;
class ITaskRegistry;
} // namespace sarvik::client::core

namespace sarvik::client {

// What every spreadsheet export and import of the client shares: running an
// export in the session's task list and saving its file, the messages for
// the findings of an import check, the document's language, the default
// formats and cell names in messages. Main thread only; texts in the
// context "ImportExportHelper", code descriptions in "ImportExportErrorCodes".
class PORVANE_CLIENT_CORE_EXPORT ImportExportHelper
{
    Q_DECLARE_TR_FUNCTIONS(ImportExportHelper)

public:
    using Codes = sarvik::common::ImportExportErrorCodes;

    ImportExportHelper() = delete;

    // Untranslated English descriptions of the codes.
    static const QMap<Codes, QString> ImportExportErrorCodeDescription;

    // Registers the unstarted task with the registry ("Export: <file name>"),
    // which runs it; its file is written to the path once it finishes. An
    // empty path (a cancelled file dialog) cancels the task, running or not.
    static void exportToXlsxInBackground(QWidget* parent, std::shared_ptr<core::ITaskRegistry> registry,
                                         std::shared_ptr<qorb::common::AsyncFunction<sarvik::common::FileResult>> task,
                                         QString path);
    // Offers to open the exported file or its folder.
    static void showSuccessInformation(QWidget* parent, const QString& path);
    // The same question under another title and text.
    static void showSuccessInformation(QWidget* parent, const QString& path, const QString& title, const QString& text);
    // After a failed or cancelled export. Exports replace the target only in
    // the last step of a complete write, so nothing of theirs is left to
    // remove: a file at the path is the operator's own and stays as it is.
    static void removeSavedFile(QString path);

    // One warning for the first critical finding not skipped; true when the
    // import must stop (whenever the check found a critical error).
    static bool handleCommonCriticalImportErrors(QWidget* parent, sarvik::common::ImportError errors,
                                                 std::optional<QString> idColumnName, QList<Codes> skipped);
    // The question about unknown identifiers, then the summary; true when
    // the operator chose to stop.
    static bool handleCommonNonCriticalImportErrors(QWidget* parent, sarvik::common::ImportError errors,
                                                    std::optional<QString> idColumnName, QList<Codes> skipped);
    // The first of the messages whose code the check found, else the invalid
    // cells, else the description of the first finding.
    static QString criticalImportMessage(const sarvik::common::ImportError& errors,
                                         const QList<QPair<Codes, QString>>& messages);
    // "Error: " and the description of the first finding.
    static QString firstErrorText(const sarvik::common::ImportError& errors);
    // The whole chosen file, or nothing after the operator was told why not;
    // a limit is checked before anything is read.
    static std::optional<QByteArray> readImportFile(QWidget* parent, const QString& path,
                                                    std::optional<qint64> maxBytes = std::nullopt);
    // The language to import with, or ImportError::notDetected to stop.
    static QString handleLanguageError(QString selectedLanguage, QString detectionOutcome, QWidget* parent);

    static sarvik::common::ExportFormats initDefaultFormats(std::shared_ptr<core::IAdminPreferenceCache> preferences,
                                                            std::shared_ptr<core::ISettingsCache> settings);
    // "A5", "AA5" ... "YY5", then "R5C676"; a row or column of 0 names a
    // whole column or row, a negative one an unknown cell.
    static QString rc2AnNotation(int row, int column);
    // The first 26 cells with the code, then ", ..." when there may be more.
    static QString cellList(const sarvik::common::ImportError& errors, Codes code);

private:
    // Through a save file; the success box or an error box follows.
    static bool saveExcelFile(const sarvik::common::FileResult& file, QString path);
};

} // namespace sarvik::client
