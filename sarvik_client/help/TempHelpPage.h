#pragma once

#include "pages/PageBase.h"

#include "sarvik/common/ui/IHelpPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

namespace sarvik::client {

namespace Ui {
class TempHelpPage;
}

// Opens the manual the program carries, in the interface's language when
// there is one, and gives client plug-ins a place for their own manuals.
// Nothing to load, nothing to save, no tool bar.
class TempHelpPage : public PageBase, public common::ITypedPageBase<common::IHelpPage>
{
    Q_OBJECT

public:
    TempHelpPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                 std::shared_ptr<qorb::common::AsyncTaskService> taskService, const QMap<QString, QVariant>& args);
    ~TempHelpPage() override;

    TaskPtr loadData() override;
    db::SavedPage serializeImpl() override;

public Q_SLOTS:
    // Marks the manual as shown even when no viewer can open it; the
    // operator is told when it does not open.
    void openManual();
    void openLink(const QString& link);

protected:
    void initUi(const db::SavedPage& savedPage) override;
    QHBoxLayout* getToolbarLayout() override;

private:
    Ui::TempHelpPage* ui;
};

} // namespace sarvik::client
