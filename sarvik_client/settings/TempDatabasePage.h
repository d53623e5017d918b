#pragma once

#include "pages/PageBase.h"

#include "sarvik/common/dto/DatabaseNode.h"
#include "sarvik/common/ui/IDatabasePage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <QMessageBox>

namespace sarvik::common {
class IDatabaseControlService;
}
namespace sarvik::client::core {
class IFileDialogHandler;
}

namespace sarvik::client {

namespace Ui {
class TempDatabasePage;
}

// The database in use and how to back it up and restore it. An operator
// with full access to the page backs it up into a file and restores a
// backup into a new database, which joins the saved connections; the
// database in use is never replaced. Nothing to save, no tool bar.
class TempDatabasePage : public PageBase,
                         public common::ITypedPageBase<common::IDatabasePage, common::details::IDatabasePageMeta>
{
    Q_OBJECT

public:
    TempDatabasePage(std::shared_ptr<core::SessionServiceBundle> bundle,
                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<common::IDatabaseControlService> databaseControl,
                     std::shared_ptr<core::IFileDialogHandler> fileDialogs, const QMap<QString, QVariant>& args);
    ~TempDatabasePage() override;

    TaskPtr loadData() override;
    void updateToolBar() override;
    db::SavedPage serializeImpl() override;

public Q_SLOTS:
    void backUp();
    void restore();

protected:
    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    void showConnection();
    void checkTools();
    // Enables the actions, or tells why they are off.
    void showActions();
    void setBusy(bool busy);
    bool isPostgres() const;
    void tell(QMessageBox::Icon icon, const QString& title, const QString& text);

    Ui::TempDatabasePage* ui;
    std::shared_ptr<common::IDatabaseControlService> databaseControl;
    std::shared_ptr<core::IFileDialogHandler> fileDialogs;
    common::DatabaseNode node;
    QString toolsProblem;
    bool busy = false;
};

} // namespace sarvik::client
