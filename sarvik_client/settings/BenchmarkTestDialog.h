#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IBenchmarkTestDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QList>

#include <memory>

class BenchmarkRowWidget;

namespace sarvik::common {
class IBenchmarkAPIService;
}

namespace sarvik::client {

class SmartToolBar;

namespace Ui {
class BenchmarkTestDialog;
}

// Times ten fixed backend queries on the client's clock, from the start of
// a query to its end, one after another or all at once, and logs each
// finished or stopped one. Only full access to the settings page gets the
// tool bar; each row runs on its own in any case.
class BenchmarkTestDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IBenchmarkTestDialog, common::details::IBenchmarkTestDialogMeta>
{
    Q_OBJECT

public:
    BenchmarkTestDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                        std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                        std::shared_ptr<common::IBenchmarkAPIService> benchmarks);
    ~BenchmarkTestDialog() override;

public Q_SLOTS:
    void onClearClicked();
    void onRunAllClicked();
    void onRunParallelClicked();

protected:
    TaskPtr loadData() override;
    void initUi() override;

private:
    void addRows();
    void initToolBar();
    void runAll(bool parallel);
    // "<name><what><ms> ms" appended to the log, the log scrolled to its end;
    // returns the elapsed milliseconds.
    qint64 writeLine(const BenchmarkRowWidget& row, const QString& what);

    QList<BenchmarkRowWidget*> rows;
    SmartToolBar* toolBar = nullptr;
    bool running = false;
    const std::shared_ptr<common::IBenchmarkAPIService> benchmarks;
    Ui::BenchmarkTestDialog* ui;
};

} // namespace sarvik::client
