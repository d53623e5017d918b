#include "openers/monitoringhelper.h"

#include "ui/UIFactory.h"

#include <QLayout>

#include <optional>
#include <tuple>

namespace sarvik::client::monitoringhelper {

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
