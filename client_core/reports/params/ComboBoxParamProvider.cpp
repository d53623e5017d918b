/*
 * Builds a header label and a combo box in one row or column, optionally with an information
 * button, and finds values by the items' data. The data, not the text or position, carries the
 * parameter: selectValue looks a value up among the rows and currentValue reads it back from the
 * current one.
 */
#include "reports/params/ComboBoxParamProvider.h"

#include "helpers/uihelper.h"
#include "reports/params/IReportParamProviderMeta.h"
#include "widgets/InfoButton.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace sarvik::client {

namespace {

QFrame* infoFrame(const QString& text, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName("infoFrame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new InfoButton(text, frame));
    return frame;
}

} // namespace

ComboBoxParamProvider::ComboBoxParamProvider(const QString& header, const QString& boxName, int fixedWidth,
                                             const QString& info, QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), headerLabel(new QLabel(header, this)), box(new QComboBox(this))
{
    headerLabel->setObjectName("headerLabel");
    box->setObjectName(boxName);
    auto* layout =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    // In a row the label and the field get equal stretch; in a column neither is stretched.
    layout->addWidget(headerLabel, orientation == Qt::Horizontal ? 1 : 0);
    QWidget* field = box;
    if (!info.isEmpty()) {
        field = new QFrame(this);
        field->setObjectName("horizontalFrame");
        auto* inner = new QHBoxLayout(field);
        inner->setContentsMargins(0, 0, 0, 0);
        // The box moves from this widget into the frame, which from here on stands for box and
        // button together, so a fixed width covers both.
        box->setParent(field);
        inner->addWidget(box, 6);
        inner->addWidget(infoFrame(info, field), 1);
    }
    if (fixedWidth > 0)
        field->setFixedWidth(fixedWidth);
    layout->addWidget(field, orientation == Qt::Horizontal ? 1 : 0);
    uihelper::setStyleProperty(headerLabel, "dialog-header", "h3", true);
}

ComboBoxParamProvider::~ComboBoxParamProvider() = default;

QWidget* ComboBoxParamProvider::asWidget()
{
    return this;
}

int ComboBoxParamProvider::preferredColumn() const
{
    return 1;
}

QComboBox* ComboBoxParamProvider::comboBox() const
{
    return box;
}

void ComboBoxParamProvider::initConnectionsImpl()
{
    // This signal also fires for changes made in code, so selectValue notifies when it moves to
    // another row but not when the row stays the same.
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), meta, &IReportParamProviderMeta::filterUpdated);
}

void ComboBoxParamProvider::selectValue(const QVariant& value)
{
    // The first equal row wins; a duplicate further down is not reached.
    for (int row = 0; row < box->count(); ++row) {
        if (box->itemData(row) == value) {
            box->setCurrentIndex(row);
            return;
        }
    }
    // Without a current item currentValue returns an invalid QVariant.
    box->setCurrentIndex(-1);
}

QVariant ComboBoxParamProvider::currentValue() const
{
    return box->currentData();
}

} // namespace sarvik::client
