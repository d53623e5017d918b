#include "monitor/SnapshotViewerWidget.h"

#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IMonitorAPIService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>

namespace sarvik::client {

SnapshotViewerWidget::SnapshotViewerWidget(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IMonitorAPIService> monitorService,
                                           qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                                           const QMap<QString, QVariant>& args, QWidget* parent)
    : DockableWidgetBase(std::move(bundle), std::move(taskService), owner, parent),
      monitorService(std::move(monitorService)), args(args)
{
}

SnapshotViewerWidget::~SnapshotViewerWidget() = default;

SnapshotViewerWidget::TaskPtr SnapshotViewerWidget::loadData()
{
    // Each picture is fetched when chosen.
    return getTaskService()->createNoOpTask();
}

void SnapshotViewerWidget::initUi()
{
    auto* layout = new QHBoxLayout(this);
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("snapshotList"));
    list->setAccessibleName(tr("Snapshots"));
    list->setMaximumWidth(260);
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("snapshotPicture"));
    picture->setAccessibleName(tr("Snapshot"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumSize(320, 180);
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(list);
    layout->addWidget(picture, 1);
    addEntries(QStringLiteral("recordingIds"), false);
    addEntries(QStringLiteral("terminalRecordingIds"), true);
    connect(list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { show(item); });
    if (list->count() == 0) {
        showText(tr("This event has no snapshot to show."));
        return;
    }
    list->setCurrentRow(0);
}

void SnapshotViewerWidget::addEntries(const QString& key, bool terminal)
{
    const QMap<int, QString> names = args.value(key).value<QMap<int, QString>>();
    for (auto it = names.begin(); it != names.end(); ++it) {
        auto* item = new QListWidgetItem(it.value().isEmpty() ? tr("Snapshot %1").arg(it.key()) : it.value(), list);
        item->setData(RecordingIdRole, it.key());
        item->setData(TerminalRole, terminal);
    }
}

void SnapshotViewerWidget::show(QListWidgetItem* item)
{
    shown = QPixmap();
    if (!item) {
        requested = 0;
        showText(QString());
        return;
    }
    const int id = item->data(RecordingIdRole).toInt();
    requested = id;
    showText(tr("Loading..."));
    const auto context = authContext->getCallerContext();
    const auto task = item->data(TerminalRole).toBool()
        ? monitorService->getCapturedSnapshotForTerminalMetaData(id, context)
        : monitorService->getCapturedSnapshotForRecording(id, context);
    task->onFinished(this, [this, id](QPair<QString, QByteArray> snapshot) {
        if (id != requested)
            return;
        QPixmap loaded;
        if (!loaded.loadFromData(snapshot.second)) {
            showText(tr("The snapshot could not be shown."));
            return;
        }
        shown = loaded;
        fit();
    });
    task->onFailed(this, [this, id](std::shared_ptr<qorb::common::AsyncTask>) {
        if (id == requested)
            showText(tr("The snapshot could not be loaded."));
    });
    task->runManaged(this);
}

void SnapshotViewerWidget::showText(const QString& text)
{
    picture->setPixmap(QPixmap());
    picture->setText(text);
}

void SnapshotViewerWidget::fit()
{
    if (shown.isNull())
        return;
    picture->setPixmap(shown.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void SnapshotViewerWidget::resizeEvent(QResizeEvent* event)
{
    DockableWidgetBase::resizeEvent(event);
    if (picture)
        fit();
}

} // namespace sarvik::client
