#pragma once

#include "porvane_client_core_export.h"
#include "widgets/DisasterNotifier.h"

#include <QWidget>

#include <memory>

namespace sarvik::client {

namespace Ui {
class DisasterNotificationWidget;
}

// A two-line banner for a window header: "Evacuation" while one runs and
// the operator may handle it, and a line naming the active disasters.
// Clicking a line asks the host to open the matching view.
class PORVANE_CLIENT_CORE_EXPORT DisasterNotificationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DisasterNotificationWidget(DisasterNotifier::Services services, QWidget* parent = nullptr);
    ~DisasterNotificationWidget() override;

signals:
    void evacuationClicked();
    void disasterClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void evacuationsChanged();
    void disastersChanged();

private:
    void updateDisasterLine();
    void emitOnClick(QWidget* frame, void (DisasterNotificationWidget::*signal)());

    Ui::DisasterNotificationWidget* ui;
    DisasterNotifier* notifier;
};

} // namespace sarvik::client
