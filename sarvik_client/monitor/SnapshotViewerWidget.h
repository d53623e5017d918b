#pragma once

#include "dialogs/DockableWidgetBase.h"

#include "sarvik/common/ui/ISnapshotViewerWidget.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"

#include <QMap>
#include <QVariant>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::client {

// An event's snapshots in a window of their own: their file names in a
// list, the chosen one's picture beside it, fetched from the server when
// chosen. The server decides again which pictures the operator may see.
class SnapshotViewerWidget
    : public DockableWidgetBase,
      public sarvik::common::ITypedDockableWidgetBase<sarvik::common::ISnapshotViewerWidget,
                                                      sarvik::common::details::ISnapshotViewerWidgetMeta>
{
    Q_OBJECT

public:
    // Item data roles of the list: the recording's id and whether a
    // terminal took it.
    enum Role { RecordingIdRole = Qt::UserRole + 1, TerminalRole };

    SnapshotViewerWidget(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                         qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                         const QMap<QString, QVariant>& args, QWidget* parent);
    ~SnapshotViewerWidget() override;

    TaskPtr loadData() override;

    QListWidget* snapshotList() const { return list; }
    QLabel* pictureLabel() const { return picture; }
    // The picture of the chosen snapshot, null while none is shown.
    const QPixmap& shownPicture() const { return shown; }

protected:
    void initUi() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addEntries(const QString& key, bool terminal);
    void show(QListWidgetItem* item);
    void showText(const QString& text);
    void fit();

    std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
    QMap<QString, QVariant> args;
    QListWidget* list = nullptr;
    QLabel* picture = nullptr;
    QPixmap shown;
    int requested = 0; // the recording whose picture is awaited, 0: none
};

} // namespace sarvik::client
