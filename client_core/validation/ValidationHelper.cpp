/*
 * Sets and removes the error look of input widgets by swapping their own style sheet, and offers
 * two text-to-number converters.
 */
#include "validation/ValidationHelper.h"

#include <QStyle>
#include <QWidget>

namespace sarvik::client {

namespace {

void setOwnStyleSheet(QWidget* widget, const QString& styleSheet)
{
    if (!widget)
        return;
    widget->setStyleSheet(styleSheet);
    // Unpolishing and polishing make the style evaluate the widget again, so the new look shows at
    // once.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

const char* const ValidationHelper::errorStyleSheet =
    "QLabel, QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QTimeEdit, QDateEdit, QDateTimeEdit, "
    "QComboBox {background-color: #fdd;}";

const std::function<int(const QString&)> ValidationHelper::simpleStringToIntConverter = [](const QString& text) {
    // The fixed base 10 knows no prefixes: "010" gives 10 and "0x10" gives 0.
    return text.toInt(nullptr, 10);
};

const std::function<double(const QString&)> ValidationHelper::simpleStringToDoubleConverter = [](const QString& text) {
    // Reads in the C locale: "1.5" gives 1.5, "1,5" gives 0.
    return text.toDouble();
};

void ValidationHelper::applyValidationErrorStyle(QWidget* widget)
{
    setOwnStyleSheet(widget, QString::fromLatin1(errorStyleSheet));
}

void ValidationHelper::removeValidationErrorStyle(QWidget* widget)
{
    setOwnStyleSheet(widget, QString());
}

} // namespace sarvik::client
