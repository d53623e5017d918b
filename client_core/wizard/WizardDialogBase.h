#pragma once

#include "porvane_client_core_export.h"
#include "validation/ValidatedBase.h"
#include "wizard/IWizardContainer.h"
#include "wizard/WizardHelper.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/TaskManager.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace sarvik::client {

namespace Ui {
class WizardDialogBase;
}

class WizardDialogStage;
class WizardHeaderWidget;
class WizardPageBase;

// A multi-stage wizard that a host dialog places into its layout: a header
// of stage markers, the current stage's page and a row of buttons. It moves
// by the buttons and by header clicks, lets a page validate (also
// asynchronously) before it is left forwards, checks every visited page
// before finishing, and tells the host through accepted() and rejected().
class PORVANE_CLIENT_CORE_EXPORT WizardDialogBase : public QWidget,
                                                    public IWizardContainer,
                                                    public ValidatedBase,
                                                    public qorb::common::TaskManager<qorb::common::CancellableOnly>
{
    Q_OBJECT

public:
    // The task service runs the pages' asynchronous validations.
    explicit WizardDialogBase(std::shared_ptr<qorb::common::AsyncTaskService> taskService, QWidget* parent = nullptr);
    ~WizardDialogBase() override;

    // Appends for a negative position or one past the end. The new stage
    // does not become current.
    virtual std::shared_ptr<WizardDialogStage> addStage(std::shared_ptr<WizardPageBase> page, int buttonMask,
                                                        QString name, int position);
    // The wizard keeps at least one stage: removing the last one is refused.
    virtual void removeStage(int index);
    virtual void removeStage(std::shared_ptr<WizardDialogStage> stage);
    // Asks whether unsaved changes may go, changed or not: a field still
    // being typed in has not told its change yet. A read-only wizard or an
    // earlier Yes answers true without asking.
    virtual bool shouldClose();

    int count() const;
    int getStageCount() const override;
    int getStageIndex(std::shared_ptr<WizardDialogStage> stage) const;
    QString getStageName(int index) override;
    std::shared_ptr<WizardDialogStage> getCurrentStage() const;
    int getCurrentStageIndex() const override;
    // The index must be valid.
    void setCurrentStage(int index);

    QWidget* widget() override;
    bool canJumpToStage(int index, bool checkValidation) override;
    void jumpToStage(int index) override;
    void allowJumpToStage(int index);
    void allowJumpToAllStages();
    void forbidJumpToStagesFrom(int from);

    bool getEditMode() const;
    void setEditMode(bool editMode);
    bool isReadOnly() const;
    void setAsReadOnly(bool readOnly);

    // The label every page writes its messages into.
    QLabel* getHostValidationLabel();
    void setExternalValidationLabel(QLabel* label);
    void setAccepting(const std::function<bool()>& accepting);
    // Called instead of emitting accepted() at the end of finishing.
    void setCustomOnFinished(std::function<void()> onFinished);
    void setFinishedButtonLable(const QString& text);
    void setHeaderStageMinWidth(int width);
    // What the "Please wait..." overlay covers; the wizard when null.
    void setSpinnerHolder(QWidget* holder);
    void disableCloseByEscape();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void invalidJump(int stageIndex);
    void accepted();
    void rejected();

public slots:
    virtual void onNextButtonClicked();
    virtual void onPreviousButtonClicked();
    virtual void onDiscardButtonClicked();
    virtual void onDetailsButtonClicked();
    virtual void onFinishButtonClicked();
    void enableEdit(bool enable);
    void onDoorRoleChanged();

protected:
    virtual void initialize();
    virtual QPushButton* getButtonWidget(WizardHelper::WizardButton button);
    virtual void initWizardStages();
    virtual void initWizardButtons();

    void initUi();
    std::shared_ptr<WizardDialogStage> getStage(int index) const;
    bool isValidStageIndex(int index) const;
    void applyButtonMask();
    QLabel* getValidationLabel() override;
    void initNextValidationErrorMessageBox(QString message);
    void initValidationErrorMessageBox(QString message, std::optional<int> stageIndex);
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::shared_ptr<WizardPageBase> currentPage() const;
    void goNext();
    void finishStep(const std::shared_ptr<WizardPageBase>& page);
    // Runs a page's validation under the overlay; the continuation gets
    // the answer on the main thread while the wizard lives.
    void runValidation(std::shared_ptr<qorb::common::AsyncFunction<bool>> task, std::function<void(bool)> then);
    void runUnderOverlay(const std::shared_ptr<qorb::common::AsyncTask>& task);
    void scrollHeaderTo(int index);
    void detachPage(const std::shared_ptr<WizardDialogStage>& stage);

    std::unique_ptr<Ui::WizardDialogBase> ui;
    bool closeConfirmed = false;
    int currentStageIndex = 0;
    QList<std::shared_ptr<WizardDialogStage>> stages;
    std::function<void()> customOnFinished;
    std::function<bool()> accepting = [] { return true; };
    QLabel* externalValidationLabel = nullptr;
    WizardHeaderWidget* header = nullptr;
    bool closeByEscape = true;
    QWidget* spinnerHolder = nullptr;
    bool readOnly = false;
    bool doorRoleChanged = false;
    bool buttonsConnected = false;
};

} // namespace sarvik::client
