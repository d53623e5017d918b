#include "delegates/LocalizedLineEditMarginDelegate.h"

#include <QWidget>

namespace sarvik::client::core {

LocalizedLineEditMarginDelegate::LocalizedLineEditMarginDelegate(const QString& context, Callback callback,
                                                                 QObject* parent)
    : LocalizedLineEditDelegate(context, std::move(callback), parent)
{
}

LocalizedLineEditMarginDelegate::~LocalizedLineEditMarginDelegate() = default;

QWidget* LocalizedLineEditMarginDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                               const QModelIndex& index) const
{
    QWidget* editor = LocalizedLineEditDelegate::createSpecificEditor(parent, option, index);
    editor->setStyleSheet(QStringLiteral("QLineEdit {margin-left: 6px;}"));
    return editor;
}

} // namespace sarvik::client::core
