#include "helpers/ImportExportHelper.h"

#include "CoreLogging.h"

#include "text/ModalMessageBox.h"
#include "session/IAdminPreferenceCache.h"
#include "session/ISettingsCache.h"
#include "session/ITaskRegistry.h"
#include "session/TaskAction.h"

#include "sarvik/common/Localizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace sarvik::client {

using sarvik::common::ImportError;
using Codes = ImportExportHelper::Codes;

namespace {

constexpr qorb::common::AsyncTask::Priority ExportPriority = -10;
constexpr int ListedCells = 26;
constexpr int LastLetteredColumn = 675; // "YY": the lettering stops before "YZ"

QString letter(int index)
{
    Q_ASSERT(index >= 1 && index <= 26);
    return QString(QChar(QLatin1Char('A').unicode() + index - 1));
}

// Spreadsheet column letters up to "YY", "C<number>" beyond.
QString columnName(int column)
{
    if (column <= 26)
        return letter(column);
    if (column <= LastLetteredColumn)
        return letter((column - 1) / 26) + letter((column - 1) % 26 + 1);
    return QStringLiteral("C%1").arg(column);
}

QString countText(int count, const QString& none, const QString& one, const QString& many)
{
    return count == 0 ? none : (count == 1 ? one : many.arg(count));
}

} // namespace

const QMap<Codes, QString> ImportExportHelper::ImportExportErrorCodeDescription{
    {Codes::NoError, QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes", "Success"))},
    {Codes::Unknown, QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes", "Unknown error"))},
    {Codes::InvalidData, QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes", "Data format is invalid"))},
    {Codes::CreatorColumnMissing,
     QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes", "No column to match with existing entities"))},
    {Codes::CreatorFoundNonexistantEntity,
     QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes",
                                      "There are entities whose identifiers are not found in the database."))},
    {Codes::MoreThenOneCreatorColumns,
     QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes", "There are incompatible columns."))},
    {Codes::NoEndOfDocument,
     QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes", "There is no end of document"))},
    {Codes::DuplicatedItem,
     QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes", "There is an item that would be created twice"))},
    {Codes::DuplicatedColumn,
     QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes", "There is a column that should be appear only once"))},
    {Codes::MandatoryColumnMissing,
     QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes", "A mandatory column not found."))},
    {Codes::DuplicatedEmailAddress,
     QStringLiteral(
         QT_TRANSLATE_NOOP("ImportExportErrorCodes", "There is an e-mail address that would be used twice"))},
    {Codes::DuplicatedExternalId,
     QStringLiteral(QT_TRANSLATE_NOOP("ImportExportErrorCodes", "There is an external id that would be used twice"))},
};

void ImportExportHelper::exportToXlsxInBackground(QWidget*, std::shared_ptr<core::ITaskRegistry> registry,
                                                  std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>> task,
                                                  QString path)
{
    if (path.isEmpty()) {
        // No one takes the file: the export stops rather than run to its end.
        if (task)
            task->cancel();
        return;
    }
    Q_ASSERT(registry && task);
    task->onFinished([path](common::FileResult file) { saveExcelFile(file, path); }, true);
    task->onFailed([path](std::shared_ptr<qorb::common::AsyncTask>) { removeSavedFile(path); }, true);
    task->onCanceled([path](std::shared_ptr<qorb::common::AsyncTask>) { removeSavedFile(path); }, true);
    const QList<std::shared_ptr<core::TaskAction>> actions{core::TaskAction::openFileAction(path),
                                                           core::TaskAction::openFileLocationAction(path)};
    registry->addTask(task, tr("Export: %1").arg(QFileInfo(path).fileName()),
                      tr("Use the document icon to open the exported file"),
                      tr("The task did not finish properly, please try again!"), tr("Report is being generated."),
                      actions, true, true, ExportPriority);
}

bool ImportExportHelper::saveExcelFile(const common::FileResult& file, QString path)
{
    // A temporary file beside the target replaces it only once complete, so
    // a failed write leaves an existing file as it was.
    if (file.saveFileResult(path)) {
        showSuccessInformation(nullptr, path);
        return true;
    }
    ModalMessageBox::ask(nullptr, QMessageBox::Warning, tr("Error"),
                         tr("Unable to open the selected file. Try another location or file."), QMessageBox::Ok);
    return false;
}

void ImportExportHelper::showSuccessInformation(QWidget* parent, const QString& path)
{
    showSuccessInformation(parent, path, tr("Export"),
                           tr("Report exported succesfully!\nDo you wish to open the file or its location?"));
}

void ImportExportHelper::showSuccessInformation(QWidget* parent, const QString& path, const QString& title,
                                                const QString& text)
{
    ModalMessageBox::Request request;
    request.icon = QMessageBox::Information;
    request.parent = parent;
    request.title = title;
    request.text = text;
    request.buttons = QMessageBox::Cancel | QMessageBox::Open | QMessageBox::Apply;
    request.buttonTexts = {{QMessageBox::Cancel, tr("Ok")},
                           {QMessageBox::Open, tr("Open file")},
                           {QMessageBox::Apply, tr("Open file location")}};
    const QMessageBox::StandardButton answer = ModalMessageBox::exec(request);
    std::shared_ptr<core::TaskAction> action;
    if (answer == QMessageBox::Open)
        action = core::TaskAction::openFileAction(path);
    else if (answer == QMessageBox::Apply)
        action = core::TaskAction::openFileLocationAction(path);
    else
        return;
    const auto open = action->getAction();
    if (!open) {
        qCWarning(lcPorvaneCore) << "Opening failed, invalid action";
        return;
    }
    open();
}

void ImportExportHelper::removeSavedFile(QString)
{
    // Nothing to do: see the declaration. The file an export failed to
    // replace must not be truncated or deleted.
}

QString ImportExportHelper::cellList(const common::ImportError& errors, Codes code)
{
    const QList<QPair<int, int>> cells = errors.findErrors(code);
    QStringList names;
    for (const auto& cell : cells) {
        names << rc2AnNotation(cell.first, cell.second);
        if (names.size() == ListedCells)
            return names.join(QStringLiteral(", ")) + QStringLiteral(", ...");
    }
    return names.join(QStringLiteral(", "));
}

bool ImportExportHelper::handleCommonCriticalImportErrors(QWidget* parent, common::ImportError errors,
                                                          std::optional<QString> idColumnName, QList<Codes> skipped)
{
    if (!errors.hasCriticalError())
        return false;
    const QString name = idColumnName.value_or(QString());
    const QString namedColumn = idColumnName ? QStringLiteral(" (%1)").arg(*idColumnName) : QString();
    const QList<QPair<Codes, QString>> messages{
        {Codes::NoEndOfDocument, tr("Can't find the end of the document.")},
        {Codes::DuplicatedItem,
         tr("There are duplicated items in the document. \nPlease check the id column:%1").arg(name)},
        {Codes::DuplicatedColumn, tr("There are duplicated columns in the document.")},
        {Codes::MoreThenOneCreatorColumns, tr("There are more than one identifier%1 columns.").arg(namedColumn)},
        {Codes::InvalidData, tr("Invalid data in some cells: ") + cellList(errors, Codes::InvalidData)},
        {Codes::DuplicatedEmailAddress,
         tr("There are duplicated items in the document. \nPlease check the e-mail column!")},
        {Codes::DuplicatedExternalId,
         tr("There are duplicated items in the document. \nPlease check the external id column!")},
    };
    for (const auto& message : messages) {
        if (!skipped.contains(message.first) && errors.findError(message.first)) {
            ModalMessageBox::ask(parent, QMessageBox::Warning, tr("Import error"), message.second, QMessageBox::Ok);
            return true;
        }
    }
    ModalMessageBox::ask(parent, QMessageBox::Warning, tr("Import error"), firstErrorText(errors), QMessageBox::Ok);
    return true;
}

QString ImportExportHelper::firstErrorText(const common::ImportError& errors)
{
    const Codes first = errors.errors_.isEmpty() ? Codes::NoError : errors.errors_.first().code_;
    const QByteArray description = ImportExportErrorCodeDescription.value(first).toUtf8();
    const QString translated = description.isEmpty()
        ? QString()
        : QCoreApplication::translate("ImportExportErrorCodes", description.constData());
    return tr("Error: %1").arg(translated);
}

QString ImportExportHelper::criticalImportMessage(const common::ImportError& errors,
                                                  const QList<QPair<Codes, QString>>& messages)
{
    for (const auto& message : messages) {
        if (errors.findError(message.first))
            return message.second;
    }
    if (errors.findError(Codes::InvalidData))
        return tr("Invalid data in some cells: ") + cellList(errors, Codes::InvalidData);
    return firstErrorText(errors);
}

std::optional<QByteArray> ImportExportHelper::readImportFile(QWidget* parent, const QString& path,
                                                             std::optional<qint64> maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ModalMessageBox::ask(parent, QMessageBox::Warning, tr("Error"),
                             tr("Unable to open the selected file. Try another location or file."), QMessageBox::Ok);
        return std::nullopt;
    }
    if (!maxBytes)
        return file.readAll();
    QByteArray content;
    if (file.size() <= *maxBytes)
        content = file.read(*maxBytes + 1);
    if (file.size() > *maxBytes || content.size() > *maxBytes) {
        ModalMessageBox::ask(parent, QMessageBox::Warning, tr("Import error"),
                             tr("The file is larger than %1 MB.").arg(*maxBytes / (1024 * 1024)), QMessageBox::Ok);
        return std::nullopt;
    }
    return content;
}

bool ImportExportHelper::handleCommonNonCriticalImportErrors(QWidget* parent, common::ImportError errors,
                                                             std::optional<QString> idColumnName, QList<Codes> skipped)
{
    const Codes unknown = Codes::CreatorFoundNonexistantEntity;
    if (!skipped.contains(unknown) && errors.findError(unknown)) {
        const QString column = idColumnName ? QStringLiteral("(%1)").arg(*idColumnName) : QString();
        const QString text = tr("There are some (%1) lines in the import file with and identifier %2 that does not "
                                "exists in the database. Some of the faulty cells:\n\n")
                                 .arg(QString::number(errors.findErrors(unknown).size()), column)
            + cellList(errors, unknown) + QStringLiteral("\n\n")
            + tr("Are you sure you wanted to create these entities instead of updating them?");
        if (ModalMessageBox::ask(parent, QMessageBox::Warning, tr("Import warning"), text,
                                 QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::No)
            return true;
    }
    const QString updates = countText(errors.updateCount_, tr("No one will be updated."),
                                      tr("1 entity will be updated"), tr("%1 entities will be updated"));
    const QString creations = countText(errors.createCount_, tr("No one will be created."),
                                        tr("1 entity will be created"), tr("%1 entities will be created"));
    return ModalMessageBox::ask(parent, QMessageBox::Information, tr("Import"),
                                QStringLiteral("%1\n%2").arg(updates, creations), QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Cancel;
}

QString ImportExportHelper::handleLanguageError(QString selectedLanguage, QString detectionOutcome, QWidget* parent)
{
    if (selectedLanguage == common::Localizer::detectLanguage) {
        if (detectionOutcome != ImportError::notDetected)
            return detectionOutcome;
        ModalMessageBox::ask(parent, QMessageBox::Warning, tr("Import error"),
                             tr("Can't detect language. Please set it manually and try again."), QMessageBox::Ok);
        return ImportError::notDetected;
    }
    if (detectionOutcome != ImportError::doesNotMatch)
        return detectionOutcome;
    const auto answer =
        ModalMessageBox::ask(parent, QMessageBox::Warning, tr("Import error"),
                             tr("Language of the document doesn't match selected language. Continue anyway?"),
                             QMessageBox::Ok | QMessageBox::Cancel);
    return answer == QMessageBox::Cancel ? ImportError::notDetected : detectionOutcome;
}

common::ExportFormats ImportExportHelper::initDefaultFormats(std::shared_ptr<core::IAdminPreferenceCache> preferences,
                                                             std::shared_ptr<core::ISettingsCache> settings)
{
    Q_ASSERT(preferences && settings);
    common::ExportFormats formats;
    formats.cardFormat = preferences->cardDisplayFormatInt();
    formats.language = preferences->language();
    // An operator who may not read the setting gets no name format, not an exception.
    const auto nameKey = db::SettingsDataKey::NameDisplayFormat;
    formats.nameFormat = settings->hasKey(nameKey) ? settings->getValue(nameKey).toString() : QString();
    return formats;
}

QString ImportExportHelper::rc2AnNotation(int row, int column)
{
    if (row < 0 || column < 0)
        return tr("(unknown)");
    if (row == 0 && column == 0)
        return tr("(all cell)");
    if (row == 0)
        return tr("(column)") + QLatin1Char(' ') + columnName(column);
    if (column == 0)
        return tr("(row)") + QLatin1Char(' ') + QString::number(row);
    if (column > LastLetteredColumn)
        return QStringLiteral("R%1C%2").arg(row).arg(column);
    return columnName(column) + QString::number(row);
}

} // namespace sarvik::client
