#pragma once

#include "porvane_client_core_export.h"

#include <QFrame>

#include <memory>

namespace sarvik::client {

namespace Ui {
class InfoPopup;
}

// A frameless tool-tip window with one text, placed beside its anchor.
class PORVANE_CLIENT_CORE_EXPORT InfoPopup : public QFrame
{
    Q_OBJECT

public:
    explicit InfoPopup(const QString& text);
    ~InfoPopup() override;

    void setText(const QString& text);
    QString text() const;

    // Shows a popup right of the anchor (left when the screen has no room),
    // or at the pointer without an anchor.
    static std::shared_ptr<InfoPopup> showInfo(const QString& text, QWidget* anchor);

private:
    Ui::InfoPopup* ui;
};

} // namespace sarvik::client
