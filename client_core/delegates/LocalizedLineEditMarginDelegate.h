#pragma once

#include "porvane_client_core_export.h"

#include "delegates/LocalizedLineEditDelegate.h"

namespace sarvik::client::core {

// LocalizedLineEditDelegate with a left margin inside the editor.
class PORVANE_CLIENT_CORE_EXPORT LocalizedLineEditMarginDelegate : public LocalizedLineEditDelegate
{
    Q_OBJECT

public:
    LocalizedLineEditMarginDelegate(const QString& context, Callback callback, QObject* parent = nullptr);
    ~LocalizedLineEditMarginDelegate() override;

    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const override;
};

} // namespace sarvik::client::core
