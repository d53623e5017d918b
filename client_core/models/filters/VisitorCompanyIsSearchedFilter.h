#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <QRegExp>

class QLineEdit;

namespace sarvik::client::core {

// Passes the visitor companies whose name holds the typed characters in
// their order, anything between them (case-insensitive); other rows pass.
class PORVANE_CLIENT_CORE_EXPORT VisitorCompanyIsSearchedFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    // Text typed before the filter was made counts only once it changes.
    VisitorCompanyIsSearchedFilter(QLineEdit* lineEdit, QObject* parent = nullptr);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    void setRegex(const QString& text);

    QRegExp pattern;
    QLineEdit* lineEdit;
};

} // namespace sarvik::client::core
