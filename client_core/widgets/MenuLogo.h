#pragma once

#include "porvane_client_core_export.h"

#include <QWidget>

class QFrame;

namespace sarvik::client {

// The clickable logo at the head of the main menu and of page containers.
class PORVANE_CLIENT_CORE_EXPORT MenuLogo : public QWidget
{
    Q_OBJECT

public:
    explicit MenuLogo(QWidget* parent = nullptr);
    MenuLogo(const QString& objectName, QWidget* parent);

    // Styles the outer frame, whose background the hosts colour.
    void setLogoStyle(const QString& styleSheet);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setupUi();

    QFrame* outerWrapper = nullptr;
};

} // namespace sarvik::client
