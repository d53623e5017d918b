#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IAutomatedReportDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/common/ui/details/IAutomatedReportDialogMeta.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>

#include <exception>
#include <memory>

class QWidget;

namespace sarvik::common {
class IAttendanceAPIService;
}

namespace sarvik::db {
class Administrator;
class AutomatedReportRule;
class SavedFilter;
class ScheduledTask;
} // namespace sarvik::db

namespace sarvik::client {

class InfoButton;
class PlaceholderTutorial;
class SavePathWidget;
class ScheduleEditorWidget;
class SmartToolBar;

namespace core {
class CheckableEntityModel;
class EntityModel;
class EntitySelector;
class IFileDialogHandler;
} // namespace core

namespace Ui {
class AutomatedReportDialog;
}

// The automated report rules: the list on the left, the selected rule's
// name, saved report, schedule, recipients, language and save path on the
// right. Every edit stays in the dialog's entity manager until OK, which
// checks all rules and sends the changes as one data set.
class PORVANE_CLIENT_CORE_EXPORT AutomatedReportDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IAutomatedReportDialog, common::details::IAutomatedReportDialogMeta>
{
    Q_OBJECT

public:
    using RulePtr = std::shared_ptr<db::AutomatedReportRule>;
    using TaskEntityPtr = std::shared_ptr<db::ScheduledTask>;

    AutomatedReportDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                          std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                          std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                          std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                          QList<db::SavedFilterFilterType> savedFilterTypes, const QMap<QString, QVariant>& dialogArgs,
                          QWidget* parent = nullptr);
    ~AutomatedReportDialog() override;

    // The dates a task has missed since its start, at most 1000.
    static QList<QDateTime> missedReportDates(const TaskEntityPtr& task);
    static int missedReportCount(const TaskEntityPtr& task);

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    QLabel* getValidationLabel() override;

private:
    RulePtr getSelectedReport() const;
    std::shared_ptr<db::SavedFilter> getSelectedSavedFilter() const;
    TaskEntityPtr getSelectedSchedule() const;
    void selectReport(const RulePtr& rule);
    void selectSchedule(const TaskEntityPtr& task);
    void loadSelectedReport();
    void populateModels();
    void initDetails();
    void initEntitySelector();
    void initReportList();
    void initSavePathSelector();
    void initStyles();
    void initTestEmailButton();
    void initToolbar();
    void connectEditors();
    void onNewReportClicked();
    void onDeleteReportClicked();
    void onToggleReportClicked();
    void onSavedFilterChanged();
    void onAdminsChecked();
    void openSmtpSettings();
    void updateDisableButton();
    void updateEmailInfo();
    void updateSenderInfo();
    void updateExportWarning();
    void updateNextDateTime(const TaskEntityPtr& task);
    int settingsWorkdays() const;

    // The checks of OK, stage by stage; each false stops accepting.
    QList<RulePtr> allRules() const;
    bool hardError(const RulePtr& rule, QWidget* field, const QString& message);
    // A rule whose saved report cannot be read fails OK with why.
    bool unreadableRule(const RulePtr& rule, const std::exception& error);
    bool checkRuleFields(const RulePtr& rule);
    bool checkMissedReports(const RulePtr& rule);
    bool checkSavePaths();
    void validateSavePathOf(const RulePtr& rule);
    void onSavePathAnswer(const RulePtr& rule, const QPair<QString, bool>& answer);
    void onSavePathCheckFailed(const RulePtr& rule);
    bool checkReadAccess();
    QList<std::shared_ptr<db::Administrator>> adminsWithoutAccess(const RulePtr& rule) const;
    bool checkFixedDates();
    bool hasFixedDate(const RulePtr& rule) const;

    Ui::AutomatedReportDialog* ui;
    std::shared_ptr<common::IAttendanceAPIService> attendanceService;
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    QList<db::SavedFilterFilterType> savedFilterTypes;
    QMap<QString, QVariant> dialogArgs;
    core::EntityModel* reportListModel = nullptr;
    core::CheckableEntityModel* adminModel = nullptr;
    core::EntitySelector* adminSelector = nullptr;
    ScheduleEditorWidget* scheduleEditor = nullptr;
    SavePathWidget* savePathWidget = nullptr;
    PlaceholderTutorial* detailsPlaceholder = nullptr;
    SmartToolBar* toolBar = nullptr;
    bool loadingReport = false;
    InfoButton* emailCopyInfoButton = nullptr;
    InfoButton* exportWarningButton = nullptr;
    InfoButton* senderInfoButton = nullptr;
    QMap<RulePtr, bool> confirmedMissedReports;
    QMap<RulePtr, bool> validatedSavePaths;
};

} // namespace sarvik::client
