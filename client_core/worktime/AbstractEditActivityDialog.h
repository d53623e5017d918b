#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"

#include "sarvik/common/dto/ActivityInterval.h"
#include "sarvik/common/ui/IEditActivityDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/common/ui/details/IEditActivityDialogMeta.h"

#include <QDateTime>
#include <QMap>
#include <QTime>

#include <memory>
#include <optional>

namespace sarvik::db {
class ActivityCode;
class CustomActivity;
} // namespace sarvik::db

namespace sarvik::client {

class UserActivitiesModel;

namespace Ui {
class AbstractEditActivityDialog;
}

// Enters a new activity of the model's day or changes one: its code, its
// category at the accepted level, its start and, for an interval, a fixed
// end or the start of the next activity, checked against the day's shift.
// Nothing is loaded or saved: the plug-in that opens it reads the result
// after an accepted run. Switching the level switches the model's level.
class PORVANE_CLIENT_CORE_EXPORT AbstractEditActivityDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IEditActivityDialog, common::details::IEditActivityDialogMeta>
{
    Q_OBJECT
    Q_INTERFACES(sarvik::common::IEditActivityDialog)

public:
    ~AbstractEditActivityDialog() override;

    int getSelectedActivityCodeId() const override;
    db::ActivityCategory getSelectedActivityCategory() const override;
    QDateTime getStart() const override;
    std::optional<QDateTime> getEnd() const override;

protected:
    AbstractEditActivityDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                               std::shared_ptr<EntityManager> entities, UserActivitiesModel* model,
                               std::optional<QTime> initialTime = std::nullopt,
                               std::shared_ptr<db::CustomActivity> customActivity = nullptr,
                               std::optional<common::ActivityInterval> interval = std::nullopt);

    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    QLabel* getValidationLabel() override;

    void onFromTimeEdited();
    void updateDataByLevel();

    std::unique_ptr<Ui::AbstractEditActivityDialog> ui;
    UserActivitiesModel* model;
    common::ActivityInterval interval;
    std::shared_ptr<db::CustomActivity> customActivity;
    QMap<int, std::shared_ptr<db::ActivityCode>> activityCodesByCode;
    QDateTime originalStart;
    QDateTime originalEnd;
    QTime initialTime;
    bool untilNextPreferred = false;

private:
    void fillActivityCodes();
    void showCustomActivity();
    void showInterval();
    void selectActivityCodeId(int id);
    // The first failed check's message; empty when every check passes.
    QString refusal() const;
    QString refusalByShifts(const QDateTime& start, const std::optional<QDateTime>& end) const;
    bool staysWithinOriginalBounds(const QDateTime& start, const std::optional<QDateTime>& end) const;

    std::shared_ptr<EntityManager> entities;
};

} // namespace sarvik::client
