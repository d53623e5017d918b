#pragma once

#include "pages/PageBase.h"

#include "sarvik/common/ui/IAboutPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

namespace sarvik::client {

namespace Ui {
class AboutPage;
}

// What the installed client is: its version and the build it came from.
// It supplies no load task, so only a product line's page is ever shown.
class AbstractAboutPage : public PageBase, public common::ITypedPageBase<common::IAboutPage>
{
    Q_OBJECT

public:
    AbstractAboutPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService, const QMap<QString, QVariant>& args);
    ~AbstractAboutPage() override;

    db::SavedPage serializeImpl() override;
    void setVersion(const QString& version) override;

protected:
    void initUi(const db::SavedPage& savedPage) override;
    QHBoxLayout* getToolbarLayout() override;

    Ui::AboutPage* ui;

private:
    QString shownVersion;
};

} // namespace sarvik::client
