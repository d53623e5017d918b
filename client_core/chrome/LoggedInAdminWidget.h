#pragma once

#include "porvane_client_core_export.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace sarvik::client {

namespace core {
class IAuthContext;
}

namespace Ui {
class LoggedInAdminWidget;
}

// Who is logged in (full name and operator group), with buttons for the
// operator's own settings and for logging out; the host acts on both.
// Laid out for a side bar; in horizontal orientation it forms one row.
class PORVANE_CLIENT_CORE_EXPORT LoggedInAdminWidget : public QWidget
{
    Q_OBJECT

public:
    LoggedInAdminWidget(Qt::Orientation orientation, std::shared_ptr<core::IAuthContext> authContext,
                        QWidget* parent = nullptr);
    ~LoggedInAdminWidget() override;

    // Shows the name, from now on in place of the one of the log-in, elided
    // to the name label's width less 20 pixels; an empty name shows the
    // log-in name.
    void setAdminDisplayname(const QString& name);

signals:
    void adminPreferencesRequested();
    void logoutRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::LoggedInAdminWidget* ui;
    std::shared_ptr<core::IAuthContext> authContext;
    const bool horizontal;
    std::optional<QString> givenName;

    void showName(const QString& name);
};

} // namespace sarvik::client
