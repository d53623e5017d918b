#pragma once

#include "porvane_client_core_export.h"

#include <QString>

#include <functional>

class QWidget;

namespace sarvik::client {

// The error style of invalid input widgets and two lenient text converters.
class PORVANE_CLIENT_CORE_EXPORT ValidationHelper
{
public:
    ValidationHelper() = delete;

    static const char* const errorStyleSheet;

    // Replace the widget's own style sheet and re-polish it; a null widget is
    // ignored.
    static void applyValidationErrorStyle(QWidget* widget);
    static void removeValidationErrorStyle(QWidget* widget);

    // Decimal text to a number; 0 when the text is not one.
    static const std::function<int(const QString&)> simpleStringToIntConverter;
    static const std::function<double(const QString&)> simpleStringToDoubleConverter;
};

} // namespace sarvik::client
