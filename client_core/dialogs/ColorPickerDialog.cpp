#include "dialogs/ColorPickerDialog.h"

#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"

#include "qorb/common/AsyncTaskService.h"

#include <KColorCombo>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace sarvik::client {

namespace {

const QString InitialColorKey = QStringLiteral("initialColor");

DialogBase::TaskPtr noOpTask()
{
    return InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()->createNoOpTask();
}

} // namespace

ColorPickerDialog::ColorPickerDialog(const QMap<QString, QVariant>& arguments)
    : DialogBase(arguments), initialColor(startingColor(arguments))
{
    setObjectName(QStringLiteral("sarvik__client__ColorPickerDialog"));
    // Made now, so that callers can connect before the dialog opens.
    signalObject();
}

ColorPickerDialog::~ColorPickerDialog() = default;

QColor ColorPickerDialog::startingColor(const QMap<QString, QVariant>& arguments)
{
    const QVariant value = arguments.value(InitialColorKey);
    if (!value.isValid())
        return QColor(255, 255, 255, 255);
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    return QColor::fromRgb(qRgb(qRed(value.toUInt()), qGreen(value.toUInt()), qBlue(value.toUInt())));
}

void ColorPickerDialog::initUi()
{
    resize(186, 102);
    setWindowTitle(tr("Dialog"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    auto* label = new QLabel(tr("Pick a color"), this);
    label->setObjectName(QStringLiteral("colorPickerLabel"));
    uihelper::setStyleProperty(label, "dialog-header", QStringLiteral("h3"), true);
    layout->addWidget(label);

    colorComboBox = new KColorCombo(this);
    colorComboBox->setObjectName(QStringLiteral("colorComboBox"));
    colorComboBox->setAccessibleName(tr("Color"));
    colorComboBox->setColor(initialColor);
    layout->addWidget(colorComboBox);

    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ColorPickerDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ColorPickerDialog::reject);
    layout->addWidget(buttonBox);
}

bool ColorPickerDialog::accepting()
{
    // Announced only once the dialog really closes with it.
    if (!DialogBase::accepting())
        return false;
    emit signalObject()->colorPicked(colorComboBox->color().rgb());
    return true;
}

DialogBase::TaskPtr ColorPickerDialog::loadData()
{
    return noOpTask();
}

DialogBase::TaskPtr ColorPickerDialog::persist()
{
    return noOpTask();
}

} // namespace sarvik::client
