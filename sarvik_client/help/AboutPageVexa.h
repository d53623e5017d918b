#pragma once

#include "help/AbstractAboutPage.h"

namespace sarvik::client {

// The about page of this product line: its own title and description, no
// plug-in section.
class AboutPageVexa : public AbstractAboutPage
{
    Q_OBJECT

public:
    AboutPageVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> taskService, const QMap<QString, QVariant>& args);
    ~AboutPageVexa() override;

    TaskPtr loadData() override;

protected:
    void initUi(const db::SavedPage& savedPage) override;
};

} // namespace sarvik::client
