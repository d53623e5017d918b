#include "delegates/LocalizedLineEditDelegate.h"

#include "sarvik/common/Localizer.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolTip>

namespace sarvik::client::core {

namespace {

// The text the editor was filled with, and the last text the rule accepted.
const char* const FilledProperty = "localized-filled-text";
const char* const AcceptedProperty = "localized-accepted-text";

} // namespace

LocalizedLineEditDelegate::LocalizedLineEditDelegate(const QString& context, QObject* parent)
    : LineEditDelegate(parent), context(context)
{
}

LocalizedLineEditDelegate::LocalizedLineEditDelegate(const QString& context, Callback callback, int maxLength,
                                                     QObject* parent)
    : LineEditDelegate(std::move(callback), parent), context(context), maxLength(maxLength)
{
}

LocalizedLineEditDelegate::LocalizedLineEditDelegate(const QString& context, Callback callback, QObject* parent)
    : LineEditDelegate(std::move(callback), parent), context(context)
{
}

LocalizedLineEditDelegate::LocalizedLineEditDelegate(const QString& context, Callback callback,
                                                     common::ValidationType validationType, QObject* parent)
    : LineEditDelegate(std::move(callback), parent), context(context), validationType(validationType)
{
}

LocalizedLineEditDelegate::~LocalizedLineEditDelegate() = default;

QWidget* LocalizedLineEditDelegate::createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                         const QModelIndex& index) const
{
    auto* lineEdit = new QLineEdit(parent);
    if (maxLength > 0)
        lineEdit->setMaxLength(maxLength);
    setEditorData(lineEdit, index);
    QTimer::singleShot(0, lineEdit, &QLineEdit::deselect);
    connectCallback(lineEdit, index);
    if (validationType)
        connect(lineEdit, &QLineEdit::editingFinished, this, [this, lineEdit] { validate(lineEdit); });
    return lineEdit;
}

bool LocalizedLineEditDelegate::validate(QLineEdit* lineEdit) const
{
    const QVariant accepted = lineEdit->property(AcceptedProperty);
    if (!validationType)
        return true;
    const std::optional<QString> message =
        common::ValidationCatalog::getValidator(*validationType)({true, lineEdit->text()});
    if (!message) {
        lineEdit->setProperty(AcceptedProperty, lineEdit->text());
        return true;
    }
    lineEdit->setText(accepted.toString());
    QToolTip::showText(lineEdit->mapToGlobal(QPoint(0, lineEdit->height())), *message, lineEdit);
    return accepted.isValid();
}

void LocalizedLineEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (!lineEdit)
        return;
    // A text cut to the maximum length counts as changed.
    const QString localized = common::Localizer::localize(index.data(Qt::EditRole).toString(), context);
    lineEdit->setText(localized);
    lineEdit->setProperty(FilledProperty, localized);
    // A filled text that passes the rule is the one to fall back to.
    if (validationType && !common::ValidationCatalog::getValidator(*validationType)({true, lineEdit->text()}))
        lineEdit->setProperty(AcceptedProperty, lineEdit->text());
}

void LocalizedLineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    // The view commits before the line edit hears of the finished entry, so
    // the rule is applied here as well.
    if (!lineEdit || !validate(lineEdit))
        return;
    // An untouched text is the translated form: the stored one stays.
    if (lineEdit->text() == lineEdit->property(FilledProperty).toString())
        return;
    LineEditDelegate::setModelData(editor, model, index);
}

} // namespace sarvik::client::core
