#pragma once

#include "porvane_client_core_export.h"

#include <QWidget>

#include <memory>

namespace sarvik::client {

class InfoPopup;

namespace Ui {
class InfoButton;
}

// A small icon that shows its help text in a popup once the pointer has
// rested on it for half a second and hides it when the pointer leaves. A
// lockable button pins the popup with a click.
class PORVANE_CLIENT_CORE_EXPORT InfoButton : public QWidget
{
    Q_OBJECT

public:
    enum Context { Info = 0, Warning = 1, Error = 2, Check = 3, Pending = 4 };
    Q_ENUM(Context)

    static constexpr int ShowDelayMs = 500;

    InfoButton(const QString& text, QWidget* parent = nullptr);
    InfoButton(const QString& text, bool isLockable, QWidget* parent = nullptr);
    ~InfoButton() override;

    void setContext(Context context);
    Context getContext() const { return context; }
    void setIsLockable(bool lockable) { isLockable = lockable; }
    bool getIsLockable() const { return isLockable; }
    // Shows the locked icon; the popup is neither shown nor hidden.
    void setIsLocked(bool locked);
    bool getIsLocked() const { return isLocked; }
    // Reaches a popup already made, shown or hidden.
    void setText(const QString& text);
    std::shared_ptr<InfoPopup> getPopup() const { return popup; }

Q_SIGNALS:
    void infoShown();
    void infoHidden();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    virtual void initUi();

private:
    void showLockState();

    Ui::InfoButton* ui;
    Context context = Info;
    QString text;
    bool isLockable;
    bool isLocked = false;
    bool hovered = false;
    std::shared_ptr<InfoPopup> popup;
    std::shared_ptr<bool> alive;
};

} // namespace sarvik::client
