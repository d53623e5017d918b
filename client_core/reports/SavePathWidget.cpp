/*
 * Lets the user type, browse to or assemble the path of an automated report, and shows whether it
 * can be written. Typing, inserting a variable and browsing all end in onPathEdited, which
 * restores the extension, stores the result in path and restarts a timer; when that runs out,
 * validatePath asks the attendance service and showValidity displays the answer. The updating flag
 * is shared by the code that writes to the line edit, so that its own changes are not taken for
 * the user's. Choosing a saved report sets the extension, the variables offered and the available
 * options.
 */
#include "reports/SavePathWidget.h"

#include "CoreLogging.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "widgets/InfoButton.h"
#include "widgets/PopupWidget.h"
#include "reports/ReportType.h"

#include "ui_SavePathWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/ExceptionText.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/SavedFilter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace sarvik::client {

SavePathWidget::SavePathWidget(const QString& title,
                               qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>* taskManager,
                               std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                               std::shared_ptr<core::IAuthContext> authContext,
                               std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, QWidget* parent)
    : QWidget(parent), ui(new Ui::SavePathWidget), taskManager(taskManager),
      attendanceService(std::move(attendanceService)), authContext(std::move(authContext)),
      fileDialogHandler(std::move(fileDialogHandler)),
      missingVariablesWarning(
          new InfoButton(tr("No distingushing factor in the filename. \nThe report filename will be "
                            "the same every time. Consider using variables, for better readability."),
                         this)),
      validityIndicator(new InfoButton(tr("Path check pending"), this))
{
    // Both info buttons exist already, made in the initializer list, because initUi sets their
    // context. It has to run first, since setupUi creates the widgets that the following lines
    // use.
    initUi(title);
    populateMacroPopupMenu({});
    initConnections();
    auto* validityLabel = new QLabel(tr("Path validity:"), this);
    uihelper::setStyleProperty(validityLabel, "dialog-information", QStringLiteral("type1"), true);
    ui->warningInfoWrapper->addWidget(missingVariablesWarning);
    ui->warningInfoWrapper->addWidget(validityLabel);
    ui->warningInfoWrapper->addWidget(validityIndicator);
    // path is still empty, so this shows the hint that no path is given and returns before any
    // request. That is why it can run before validationTimer exists, which showValidity
    // dereferences.
    validatePath();
    validationTimer = new QTimer(this);
    validationTimer->setSingleShot(true);
    connect(validationTimer, &QTimer::timeout, this, &SavePathWidget::validatePath);
}

SavePathWidget::~SavePathWidget()
{
    delete ui;
}

void SavePathWidget::initUi(const QString& title)
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->titleLabel, "dialog-header", QStringLiteral("h3"), true);
    uihelper::setStyleProperty(ui->additionalInfo, "dialog-information", QStringLiteral("type1"), true);
    uihelper::setStyleProperty(ui->settingsButton, "iconButton", QStringLiteral("settings"), true);
    ui->titleLabel->setText(title);
    missingVariablesWarning->setContext(InfoButton::Warning);
    missingVariablesWarning->setAccessibleName(tr("Missing variables"));
    missingVariablesWarning->hide();
    validityIndicator->setContext(InfoButton::Pending);
    validityIndicator->setAccessibleName(tr("Path validity"));
}

void SavePathWidget::initConnections()
{
    connect(ui->settingsButton, &QPushButton::clicked, this, &SavePathWidget::onSettingsClicked);
    // textEdited comes from the user alone, so a setText never reaches onPathEdited by itself;
    // methods that want its handling after a setText call it directly.
    connect(ui->pathEdit, &QLineEdit::textEdited, this, &SavePathWidget::onPathEdited);
    connect(ui->pathEdit, &QLineEdit::cursorPositionChanged, this, &SavePathWidget::onCursorPositionChanged);
    ui->pathEdit->installEventFilter(this);
    connect(ui->browsePathButton, &QPushButton::clicked, this, &SavePathWidget::onBrowseClicked);
    connect(ui->variablesButton, &QPushButton::clicked, this, &SavePathWidget::onVariablesClicked);
    connect(ui->pathEdit, &QLineEdit::editingFinished, this, &SavePathWidget::validatePath);
}

// Stores and announces the value, then mirrors it in the editor with the cursor handler silenced.
// The value is taken as given: no extension is added, and the validity shown stays as it was.
void SavePathWidget::initSavePath(const QString& value)
{
    updating = true;
    setSavePath(value);
    ui->pathEdit->setText(value);
    updating = false;
}

// Leaves the editor alone, so callers show the text themselves. savePathChanged goes out even when
// the value is the same as before.
void SavePathWidget::setSavePath(const QString& value)
{
    path = value;
    // A path that the replacement returns unchanged holds no macro: C:/out/report.xlsx brings up
    // the warning, an empty path hides it.
    const bool withoutMacro = common::PathReplacement::replacePathString(path, nullptr, QDate(), QString()) == path;
    missingVariablesWarning->setVisible(!path.isEmpty() && withoutMacro);
    emit savePathChanged(path);
}

void SavePathWidget::setEditorText(const QString& text)
{
    updating = true;
    ui->pathEdit->setText(text);
    updating = false;
}

// The path always ends with the current extension; nothing but the
// extension is no path at all.
void SavePathWidget::onPathEdited()
{
    if (updating)
        return;
    updating = true;
    // Read before setText, which moves the cursor to the end.
    const int cursor = ui->pathEdit->cursorPosition();
    QString text = ui->pathEdit->text();
    // Typing a into an empty editor gives a.xlsx; deleting that a leaves .xlsx, which equals the
    // extension and is cleared, so path becomes empty.
    if (!text.endsWith(currentExtension))
        text.append(currentExtension);
    if (text == currentExtension)
        text.clear();
    ui->pathEdit->setText(text);
    setSavePath(text);
    // Lowered before the cursor is put back, so that onCursorPositionChanged runs and can pull it
    // out of the extension.
    updating = false;
    ui->pathEdit->setCursorPosition(cursor);
    setPathPending();
    // Starting a running timer begins the wait anew: keys at 0, 1000 and 2000 ms lead to one timed
    // check at 5000 ms. Enter or leaving the field asks sooner, through editingFinished.
    validationTimer->start(ValidationDelayMs);
}

// Keeps the cursor out of the extension, so it can be neither typed over
// nor edited.
void SavePathWidget::onCursorPositionChanged(int /*oldPos*/, int newPos)
{
    if (updating)
        return;
    const QString text = ui->pathEdit->text();
    // In a.xlsx the limit is 6 - 5 = 1: a click at 4 goes back to 1, while 0 and 1 are left alone.
    // For an empty editor the limit is negative, but the endsWith test returns first.
    const int limit = text.size() - currentExtension.size();
    if (!text.endsWith(currentExtension) || newPos <= limit)
        return;
    updating = true;
    ui->pathEdit->setCursorPosition(limit);
    updating = false;
    qCDebug(lcPorvaneCore) << " setCursorPosition: " << limit;
}

// Getting the focus need not move the cursor, so cursorPositionChanged may not come; the same
// check is run by hand with the present position. The event is passed on, so the editor still
// handles it.
bool SavePathWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->pathEdit && event->type() == QEvent::FocusIn) {
        const int position = ui->pathEdit->cursorPosition();
        onCursorPositionChanged(position, position);
    }
    return QWidget::eventFilter(watched, event);
}

// Rebuilds the menu; an empty list stands for the whole table. Each entry carries its macro text
// as data for onVariablesClicked, the heading carries none, and a macro absent from the table
// appears as [INVALID] instead of being dropped.
void SavePathWidget::populateMacroPopupMenu(const QList<Macro>& macros)
{
    const auto& table = common::PathReplacement::PathStringReplacement();
    variablesMenu.clear();
    variablesMenu.addAction(tr("These will be replaced in the filename with the actual values."))->setEnabled(false);
    variablesMenu.addSeparator();
    const common::PathReplacement::StringMacro invalid{QStringLiteral("[INVALID]"), QStringLiteral("INVALID")};
    for (const Macro macro : macros.isEmpty() ? table.keys() : macros) {
        const auto entry = table.value(macro, invalid);
        const QString description = QCoreApplication::translate(common::PathReplacement::LocalizationContext,
                                                                entry.description.toUtf8().constData());
        variablesMenu.addAction(QStringLiteral("%1 - %2").arg(entry.macro, description))->setData(entry.macro);
    }
}

void SavePathWidget::onVariablesClicked()
{
    // exec blocks until the menu closes and returns null when it is dismissed; that and an entry
    // without data both end as an empty string.
    const QAction* chosen = variablesMenu.exec(mapToGlobal(rect().topRight()));
    const QString macro = chosen ? chosen->data().toString() : QString();
    if (macro.isEmpty())
        return;
    const int cursor = ui->pathEdit->cursorPosition();
    updating = true;
    // With C:/r.xlsx and the cursor at 4, a six-character macro moves the cursor to 10, just
    // before the extension.
    ui->pathEdit->setText(ui->pathEdit->text().insert(cursor, macro));
    ui->pathEdit->setCursorPosition(cursor + macro.size());
    updating = false;
    // The flag has to be down by now, or onPathEdited would return at once and path would miss the
    // insertion. In an empty editor this call also adds the extension.
    onPathEdited();
}

void SavePathWidget::onBrowseClicked()
{
    const QString folder =
        fileDialogHandler->getExistingDirectory(this, tr("Select save location"), QString(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    // The four-argument arg fills all places in one pass, so a % sequence inside the folder or the
    // pattern is not taken for another place. Folder C:/out with pattern r gives C:/out/r.xlsx.
    ui->pathEdit->setText(
        QStringLiteral("%1%2%3%4").arg(folder, QStringLiteral("/"), filenamePattern, currentExtension));
    onPathEdited();
    // A browsed path is checked at once, without waiting for the timer that onPathEdited has just
    // started.
    validatePath();
}

void SavePathWidget::validatePath()
{
    if (path.isEmpty()) {
        validityIndicator->setContext(InfoButton::Pending);
        validityIndicator->setText(tr("No save path provided.\nThe automated reports are not going to be saved."));
        return;
    }
    setPathPending();
    const auto task = attendanceService->validateSavePath(path, authContext->getCallerContext());
    // Both handlers are attached before the task is started below, so no result can come before
    // there is something to receive it.
    task->onFinished(this, [this](QPair<QString, bool> answer) { showValidity(answer); });
    // Without an answer the check stays pending; why is logged.
    task->onFailed(this, [this](std::shared_ptr<qorb::common::AsyncTask> failed) {
        qCWarning(lcPorvaneCore) << "Save path check failed:"
                                 << qorb::common::describeException(failed->getStoredException());
        validityIndicator->setText(tr("The path could not be checked."));
    });
    taskManager->addManagedTaskBase(task, true, qorb::common::CancelOnExit);
    task->runUnmanaged();
}

void SavePathWidget::setPathPending()
{
    pathValidityPending = true;
    validityIndicator->setText(tr("Path check pending"));
    validityIndicator->setContext(InfoButton::Pending);
}

// The pair holds a text that goes to the end of the message and whether the path is usable. The
// fields are set before pathValidated goes out, so a receiver that calls the getters reads the new
// state.
void SavePathWidget::showValidity(const QPair<QString, bool>& answer)
{
    const bool usable = answer.second;
    validityIndicator->setContext(usable ? InfoButton::Check : InfoButton::Error);
    validityIndicator->setText(
        (usable ? tr("The current path is available for saving.\n%1")
                : tr("The current path is not accessible. \nPlease provide an existing path, or a location that the "
                     "application can access and write.\n%1"))
            .arg(answer.first));
    pathValidityPending = false;
    pathValidity = usable;
    emit pathValidated(usable);
    validationTimer->stop();
}

void SavePathWidget::onSettingsClicked()
{
    PopupWidget::showPopup([this](QWidget* popup) { fillSettingsPopup(popup); }, ui->settingsButton, 300, 300, true,
                           true);
}

void SavePathWidget::fillSettingsPopup(QWidget* popup)
{
    auto* layout = new QVBoxLayout(popup);
    const auto addOption = [popup, layout](const QString& text, bool checked, auto handler) {
        auto* box = new QCheckBox(text, popup);
        // Set before connecting, so that showing the present state does not run the handler. With
        // popup as its context, the connection ends when the pop-up is destroyed.
        box->setChecked(checked);
        connect(box, &QCheckBox::toggled, popup, handler);
        layout->addWidget(box);
    };
    if (compressionAvailable)
        addOption(tr("Compressed file (.zip)"), isCompressed, [this](bool on) { onCompressionToggled(on); });
    addOption(tr("Non-empty reports only"), suppressIfEmpty, [this](bool on) { setSuppressIfEmpty(on); });
    addOption(tr("Overwrite if exists"), overwriteIfExists, [this](bool on) { setOverwriteIfExists(on); });
    if (snapshotAllowed)
        addOption(tr("Create cache entry"), createCacheEntry, [this](bool on) { setCreateCacheEntry(on); });
}

void SavePathWidget::setIsCompressed(bool compressed)
{
    onCompressionToggled(compressed);
}

// Before a saved report is chosen there is no extension to switch between.
void SavePathWidget::onCompressionToggled(bool compressed)
{
    if (!selectedSavedFilter)
        return;
    isCompressed = compressed;
    // Kept because currentExtension is about to change while path still ends with the old suffix.
    // Switching compression on turns C:/r.xlsx into C:/r.zip: 9 - 5 = 4 characters stay and .zip
    // follows.
    const QString oldSuffix = currentExtension;
    currentExtension = compressed ? zipExtension : fileExtension;
    if (!path.isEmpty() && path.endsWith(oldSuffix)) {
        setSavePath(path.left(path.size() - oldSuffix.size()) + currentExtension);
        setEditorText(path);
    }
    emit compressionChanged(compressed);
    // Selecting the same report again rebuilds the macro menu for the new compression state.
    setSelectedSavedFilter(selectedSavedFilter);
}

void SavePathWidget::setExtension(const QString& value)
{
    const QString oldExtension = fileExtension;
    fileExtension = value;
    if (!path.isEmpty()) {
        QString changed = path;
        if (!oldExtension.isEmpty())
            changed.replace(oldExtension, value);
        else if (const int dot = changed.lastIndexOf(QLatin1Char('.')); dot < 0)
            changed.append(value);
        else
            changed = changed.left(dot) + value;
        setSavePath(changed);
    }
    // A compressed path ends with zipExtension, so the suffix in use follows the new value only
    // without compression.
    if (!isCompressed)
        currentExtension = value;
    // currentExtension is up to date by now, so if setText moves the cursor, the handler measures
    // against the right suffix. No textEdited is emitted, so no validity check starts here.
    ui->pathEdit->setText(path);
}

void SavePathWidget::setOverwriteIfExists(bool value)
{
    overwriteIfExists = value;
    emit overwriteIfExistsChanged(value);
}

void SavePathWidget::setSuppressIfEmpty(bool value)
{
    suppressIfEmpty = value;
    emit suppressIfEmptyChanged(value);
}

void SavePathWidget::setCreateCacheEntry(bool value)
{
    createCacheEntry = value;
    emit createCacheEntryChanged(value);
}

// Derives macros, available options and extension from the report's type. Null clears the
// selection and leaves these as they were; compression can then no longer be switched.
void SavePathWidget::setSelectedSavedFilter(const std::shared_ptr<db::SavedFilter>& filter)
{
    selectedSavedFilter = filter;
    if (!filter)
        return;
    const auto params = common::WorktimeReportParams::fromSavedFilter(filter, filter->getService(), 0, QDateTime());
    const common::ReportTypes type = params.reportType_;
    populateMacroPopupMenu(macrosForReport(int(type), int(params.documentCount_), isCompressed));
    compressionAvailable = type != common::ReportTypes::CompactJson;
    snapshotAllowed = type != common::ReportTypes::RawActivities;
    setExtension(ReportType::getDefaultFileExtension(type));
}

// The macros that can tell one file of the report type from another; inside
// an archive only the creation date.
QList<SavePathWidget::Macro> SavePathWidget::macrosForReport(int reportType, int documentCount, bool compressed)
{
    using M = Macro;
    // With this first entry the list is never empty, which populateMacroPopupMenu would take as a
    // request for the whole table.
    QList<M> macros{M::CreationDate};
    if (compressed)
        return macros;
    // For UserMonthlyDetails a count of 0 gives CreationDate, SubjectYear, SubjectMonth and
    // SubjectUser; a count of 1 leaves SubjectUser out.
    const bool multiple = documentCount == 0;
    switch (common::ReportTypes(reportType)) {
    case common::ReportTypes::AttendanceRegistry:
        return macros << M::SubjectYear << M::SubjectMonth << M::SubjectUser;
    case common::ReportTypes::UserMonthlyDetails:
        macros << M::SubjectYear << M::SubjectMonth;
        return multiple ? macros << M::SubjectUser : macros;
    case common::ReportTypes::MultipleUsersDetails:
        macros << M::SubjectDate << M::SubjectYear;
        return multiple ? macros << M::SubjectMonth << M::SubjectDay : macros;
    case common::ReportTypes::NexonTime:
    case common::ReportTypes::KolvaneEvent:
    case common::ReportTypes::TruckActivity:
    case common::ReportTypes::LogaEventsExport:
        return macros << M::SubjectDate << M::SubjectYear << M::SubjectMonth << M::SubjectDay;
    case common::ReportTypes::NexonBer:
        return macros << M::SubjectYear << M::SubjectMonth << M::NexonBerPrefix;
    case common::ReportTypes::AbacusBer:
        return macros << M::SubjectDate << M::SubjectYear << M::SubjectMonth << M::AbacusBerName;
    case common::ReportTypes::RawActivities:
        return macros << M::SubjectDate << M::SubjectYear << M::SubjectMonth;
    default:
        return macros;
    }
}

} // namespace sarvik::client
