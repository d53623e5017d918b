#pragma once

#include "porvane_client_core_export.h"

#include <QWidget>

#include <memory>
#include <typeindex>

class QCompleter;
class QModelIndex;

namespace sarvik::client {

namespace Ui {
class SettingsFinderWidget;
}

namespace core {
class IAuthContext;
}

class SettingsFinderModel;
class SettingsFinderProxy;

// A search field for the menu: the operator types part of a page name and
// picks a candidate (or presses Return for the best one); the host opens
// the page. A few keywords switch the field's own look instead.
class PORVANE_CLIENT_CORE_EXPORT SettingsFinderWidget : public QWidget
{
    Q_OBJECT

public:
    // Offers only the pages that the operator of authContext may open.
    explicit SettingsFinderWidget(std::shared_ptr<core::IAuthContext> authContext, QWidget* parent = nullptr);
    ~SettingsFinderWidget() override;

signals:
    // Declared for hosts; the finder itself never emits it.
    void logout();
    void requestNavigation(std::type_index menuItem);

private:
    void initSettingsFinder();
    void onReturnPressed();
    void onSettingsSelected(const QModelIndex& index);

    Ui::SettingsFinderWidget* ui;
    SettingsFinderModel* finderModel;
    SettingsFinderProxy* finderProxy;
    QCompleter* completer = nullptr;
};

} // namespace sarvik::client
