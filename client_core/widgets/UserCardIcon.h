#pragma once

#include "porvane_client_core_export.h"

#include <QWidget>

#include <memory>

namespace sarvik::client {

namespace Ui {
class UserCardIcon;
}

// A 16 x 16 user icon that shows the user card once the pointer has rested
// on it for half a second, and hides the card when the pointer leaves.
class PORVANE_CLIENT_CORE_EXPORT UserCardIcon : public QWidget
{
    Q_OBJECT

public:
    static constexpr int hoverDelayMs = 500;

    UserCardIcon(int userId, const QString& name, const QString& accessGroup, const QString& department,
                 const QString& company, QWidget* parent = nullptr);
    ~UserCardIcon() override;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::UserCardIcon> ui;
    bool hovered = false;
    int userId;
    QString userName;
    QString accessGroupName;
    QString departmentName;
    QString companyName;
};

} // namespace sarvik::client
