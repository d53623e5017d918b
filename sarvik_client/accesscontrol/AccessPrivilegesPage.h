#pragma once

#include "pages/TabPageBase.h"

#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IChangeAccessPrivileges.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <memory>

namespace sarvik::common {
class ISpecialCardsDialog;
}

namespace sarvik::client {

namespace Ui {
class AccessPrivilegesPage;
}

// The privileges by subjects and by locations, one tab each. It holds no
// data of its own: new privileges and changes are made in the change
// access privileges dialog, after which both tabs reload.
class AccessPrivilegesPage : public TabPageBase, public common::ITypedPageBase<common::IAccessPrivilegesPage>
{
    Q_OBJECT

public:
    AccessPrivilegesPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         const QMap<QString, QVariant>& args);
    ~AccessPrivilegesPage() override;

    // Ignores the index: opens the dialog for the current tab's entity.
    void onDoubleClickedOnItem(const QModelIndex& index);

Q_SIGNALS:
    void privilegesChanged();

public Q_SLOTS:
    void onAddMenuitemClicked(bool isModel = true);
    void onChangeMenuitemClicked();
    void onSpecialCardsClicked();
    void onAddPrivilegesDialogOpened(common::IChangeAccessPrivileges* dialog);
    void onChangePrivilegesDialogOpened(common::IChangeAccessPrivileges* dialog);
    void onSpecialCardsDialogOpened(common::ISpecialCardsDialog* dialog);

protected:
    void initTabs(const db::SavedPage& savedPage) override;
    void initUi(const db::SavedPage& savedPage) override;
    void applyPageArgs() override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;
    QTabWidget* getTabWidget() const override;

private:
    void openPrivilegesDialog(const common::IChangeAccessPrivileges::IDParameters& ids, bool change);
    // The window titles are the opener's; accepted privileges reload both tabs.
    void runPrivilegesDialog(common::IChangeAccessPrivileges* dialog, const QString& title);

    Ui::AccessPrivilegesPage* ui;
};

} // namespace sarvik::client
