/*
 * Declares the editor for a report's save path and the state its handlers share. path holds the
 * value and the line edit mirrors it; public setters and the handlers for user input change the
 * same fields and emit the same signals. Selecting a saved report recomputes the extension, the
 * macros and the two availability flags, so values set by hand for these last until the next
 * selection.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/PathReplacement.h"

#include <QList>
#include <QMenu>
#include <QPair>
#include <QString>
#include <QWidget>

#include <memory>

class QTimer;

namespace sarvik::common {
class IAttendanceAPIService;
}
namespace sarvik::db {
class SavedFilter;
}
namespace sarvik::client::core {
class IAuthContext;
class IFileDialogHandler;
} // namespace sarvik::client::core

namespace sarvik::client {

class InfoButton;

namespace Ui {
class SavePathWidget;
}

// Where an automated report saves its file: a path that may hold macros and
// always ends with the report's extension, four output options in a pop-up,
// and the attendance service's answer whether the path can be written,
// asked three seconds after the last keystroke. An empty path means the
// reports are only mailed.
class PORVANE_CLIENT_CORE_EXPORT SavePathWidget : public QWidget
{
    Q_OBJECT

public:
    using Macro = common::PathReplacement::PathStringMacros;
    static constexpr int ValidationDelayMs = 3000;

    SavePathWidget(const QString& title, qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>* taskManager,
                   std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                   std::shared_ptr<core::IAuthContext> authContext,
                   std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, QWidget* parent = nullptr);
    ~SavePathWidget() override;

    QString savePath() const { return path; }
    QString extension() const { return fileExtension; }
    QString compressedExtension() const { return zipExtension; }
    QString defaultFilenamePattern() const { return filenamePattern; }
    bool getIsCompressed() const { return isCompressed; }
    bool getOverwriteIfExists() const { return overwriteIfExists; }
    bool getSuppressIfEmpty() const { return suppressIfEmpty; }
    // The service's last answer, false before the first one. While isPathValidityPending is true
    // it may belong to an earlier path.
    bool getPathValidity() const { return pathValidity; }
    bool isPathValidityPending() const { return pathValidityPending; }
    std::shared_ptr<db::SavedFilter> getSelectedSavedFilter() const { return selectedSavedFilter; }

    // Shows the path without asking whether it can be written.
    void initSavePath(const QString& value);
    // Changes path without touching the text shown; initSavePath does both.
    void setSavePath(const QString& value);
    void setExtension(const QString& value);
    // Has no effect until a saved report is selected.
    void setIsCompressed(bool compressed);
    // Only stored: path and the suffix in use take it up when compression is next switched on.
    void setCompressedExtension(const QString& value) { zipExtension = value; }
    // The file name that browsing puts after the chosen folder; changing it leaves the present
    // path alone.
    void setDefaultFilenamePattern(const QString& value) { filenamePattern = value; }
    void setCompressionAvailable(bool available) { compressionAvailable = available; }
    void setSnapshotAllowed(bool allowed) { snapshotAllowed = allowed; }
    void setOverwriteIfExists(bool value);
    void setSuppressIfEmpty(bool value);
    void setCreateCacheEntry(bool value);
    void setMacroPopupMenuElements(const QList<Macro>& macros) { populateMacroPopupMenu(macros); }
    void setSelectedSavedFilter(const std::shared_ptr<db::SavedFilter>& filter);

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void validatePath();

Q_SIGNALS:
    void savePathChanged(const QString& path);
    void pathValidated(bool valid);
    void compressionChanged(bool compressed);
    void overwriteIfExistsChanged(bool value);
    void suppressIfEmptyChanged(bool value);
    void createCacheEntryChanged(bool value);

private:
    void initUi(const QString& title);
    void initConnections();
    void onPathEdited();
    void onCursorPositionChanged(int oldPos, int newPos);
    void onVariablesClicked();
    void onBrowseClicked();
    void onSettingsClicked();
    void onCompressionToggled(bool compressed);
    void fillSettingsPopup(QWidget* popup);
    void populateMacroPopupMenu(const QList<Macro>& macros);
    static QList<Macro> macrosForReport(int reportType, int documentCount, bool compressed);
    void setPathPending();
    void showValidity(const QPair<QString, bool>& answer);
    void setEditorText(const QString& text);

    Ui::SavePathWidget* ui;
    // Not owned, unlike ui above, which the destructor deletes.
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>* taskManager;
    std::shared_ptr<common::IAttendanceAPIService> attendanceService;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    QString path;
    bool compressionAvailable = false;
    bool snapshotAllowed = false;
    QString zipExtension = QStringLiteral(".zip");
    bool isCompressed = false;
    // The uncompressed extension, kept while compression is on so that switching it off can bring
    // it back.
    QString fileExtension = QStringLiteral(".xlsx");
    // The suffix in use: zipExtension when compressed, otherwise fileExtension. It is initialized
    // from fileExtension and so has to be declared after it, as members are set up in declaration
    // order.
    QString currentExtension = fileExtension;
    QString filenamePattern;
    bool pathValidity = false;
    // True from the moment a check is announced until an answer arrives; a failed request leaves
    // it true.
    bool pathValidityPending = false;
    bool suppressIfEmpty = false;
    bool overwriteIfExists = false;
    bool createCacheEntry = false;
    // This button, the next one and the timer are children of the widget and are freed with it.
    InfoButton* missingVariablesWarning = nullptr;
    InfoButton* validityIndicator = nullptr;
    QTimer* validationTimer = nullptr;
    std::shared_ptr<db::SavedFilter> selectedSavedFilter;
    QMenu variablesMenu;
    // Raised while the code writes to the line edit; onPathEdited and onCursorPositionChanged
    // return at once while it is set. It is a plain flag and not a counter, so clearing it in a
    // nested call ends the outer guard too.
    bool updating = false;
};

} // namespace sarvik::client
