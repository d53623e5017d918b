#pragma once

#include "porvane_client_core_export.h"

#include "ui_DefaultPane.h"

#include <QMap>
#include <QString>
#include <QVariant>

class QWidget;

namespace sarvik::client {

// A tool bar, the page's title and a content wrapper, built onto the page
// given to initialize. The title comes from the page argument "pageTitle".
// Not a widget; copies share the widgets.
class PORVANE_CLIENT_CORE_EXPORT DefaultPane : public Ui_DefaultPane
{
public:
    explicit DefaultPane(QMap<QString, QVariant> pageArgs = {});
    DefaultPane(const DefaultPane&) = default;
    DefaultPane& operator=(const DefaultPane&) = default;
    virtual ~DefaultPane();

    void initialize(QWidget* widget);

protected:
    void initUi(QWidget* widget);
    void loadData();

private:
    QMap<QString, QVariant> pageArgs;
};

} // namespace sarvik::client
