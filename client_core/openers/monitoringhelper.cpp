#include "openers/monitoringhelper.h"

#include "session/IAuthContext.h"
#include "ui/UIFactory.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QLayout>

#include <optional>
#include <tuple>

namespace sarvik::client::monitoringhelper {

bool mayListEvents(const core::IAuthContext& auth)
{
    using Level = db::AdminPrivilegeAccessLevel;
    return auth.requirePrivilege(common::Privilege::of<common::IMonitoringPageVexa>(), Level::ReadAccess)
        || auth.requirePrivilege(common::Privilege::of<common::ICardListPage>(), Level::ReadAccess);
}

common::IMonitoringWidget* embedPassiveList(qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                                            QWidget* parent, QLayout* into,
                                            const common::IMonitoringWidget::IDParameters& ids, int count,
                                            const QDateTime& since)
{
    if (UIFactory::dockableWidgetBindings.count(typeid(common::IMonitoringWidget)) == 0)
        return nullptr;
    auto* embedded = UIFactory::createDockedWidget<common::IMonitoringWidget>(
        owner,
        {std::optional<common::IMonitoringWidget::ProfileParameters>(),
         std::optional<common::IMonitoringWidget::IDParameters>(ids), parent, count, false, since});
    if (!embedded)
        return nullptr;
    QObject::connect(embedded->signalObject(), &common::details::IDockableWidgetBaseMeta::initializationFinished,
                     parent, [embedded] { embedded->setPassiveEmbedded(true); });
    into->addWidget(embedded->widget());
    embedded->initialize();
    return embedded;
}

} // namespace sarvik::client::monitoringhelper
