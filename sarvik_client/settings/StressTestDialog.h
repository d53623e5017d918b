#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IStressTestDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <functional>
#include <memory>

namespace sarvik::common {
class IBenchmarkAPIService;
}

namespace sarvik::client {

namespace core {
class ITaskRegistry;
}

namespace Ui {
class StressTestDialog;
}

// Starts the guest and the event stress test, each after a warning that it
// changes the database, as a task of the operator's task list. A test this
// dialog started is not started again from it until that task ends; the
// backend refuses a second run of a kind from anywhere.
class StressTestDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IStressTestDialog, common::details::IStressTestDialogMeta>
{
    Q_OBJECT

public:
    StressTestDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<common::IBenchmarkAPIService> benchmarks,
                     std::shared_ptr<core::ITaskRegistry> taskRegistry);
    ~StressTestDialog() override;

protected:
    TaskPtr loadData() override;
    void initUi() override;

private:
    struct Texts
    {
        QString name;
        QString success;
        QString failure;
        QString progress;
    };
    using Start = std::function<TaskPtr()>;

    void fillCombos();
    void runTest(const std::shared_ptr<bool>& inProgress, const Start& start, const Texts& texts);
    TaskPtr startGuestTest();
    TaskPtr startEventTest();

    const std::shared_ptr<common::IBenchmarkAPIService> benchmarks;
    const std::shared_ptr<core::ITaskRegistry> taskRegistry;
    Ui::StressTestDialog* ui;
};

} // namespace sarvik::client
