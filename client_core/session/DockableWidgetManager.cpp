#include "session/DockableWidgetManager.h"

#include "sarvik/common/ui/IReportWidgetBase.h"

#include <memory>

namespace sarvik::client::core {

DockableWidgetManager::DockableWidgetManager() = default;

DockableWidgetManager::~DockableWidgetManager() = default;

void DockableWidgetManager::addWidget(sarvik::common::IReportWidgetBase* widget, bool flag)
{
    Q_ASSERT(widget);
    const int id = nextWidgetId++;
    widgets.insert(id, qMakePair(widget, flag));
    auto editing = std::make_shared<bool>(false);
    auto* signalObject = widget->signalObject();
    connect(signalObject, &QObject::destroyed, this, [this, id, editing] {
        widgets.remove(id);
        if (*editing)
            onEditingFinished();
    });
    connect(signalObject, &sarvik::common::details::IReportWidgetBaseMeta::editingStarted, this, [this, id, editing] {
        *editing = true;
        onEditingStarted(id);
    });
    connect(signalObject, &sarvik::common::details::IReportWidgetBaseMeta::editingFinished, this, [this, editing] {
        *editing = false;
        onEditingFinished();
    });
}

IDockableWidgetManager::Widgets DockableWidgetManager::getDockableWidgets()
{
    return widgets;
}

bool DockableWidgetManager::getIsEditingEnabled()
{
    return isEditingEnabled;
}

void DockableWidgetManager::onEditingStarted(int widgetId)
{
    isEditingEnabled = false;
    // A copy: a widget may go while it is told.
    const Widgets current = widgets;
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        if (it.key() != widgetId)
            it.value().first->setEditingEnabled(false);
    }
}

void DockableWidgetManager::onEditingFinished()
{
    const Widgets current = widgets;
    for (const auto& entry : current)
        entry.first->setEditingEnabled(true);
    isEditingEnabled = true;
}

} // namespace sarvik::client::core
