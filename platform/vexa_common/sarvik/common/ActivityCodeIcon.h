#pragma once

#include "vexa_common_export.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>

namespace sarvik::common {

// The pictogram of an activity code, drawn in one of three colour schemes.
// An activity code stores the path of its pictogram in the Stored scheme;
// the other two draw it dark on a light background or light on a dark one.
class VEXA_COMMON_EXPORT ActivityCodeIcon
{
public:
    enum Pictogram : int {
        Work = 0,
        Break = 1,
        Lunch = 2,
        Coffee = 3,
        Smoking = 4,
        Doctor = 5,
        Business = 6,
        Travel = 7,
        HomeOffice = 8,
        Training = 9,
        Activity = 10,
        Private = 11,
    };
    enum ColorScheme : int { Stored = 0, Dark = 1, Light = 2 };

    ActivityCodeIcon(Pictogram pictogram, ColorScheme scheme);

    Pictogram pictogram() const { return picture; }
    ColorScheme colorScheme() const { return scheme; }
    // The resource path, which is also the text an activity code stores.
    QString path() const;
    QIcon icon() const;

    // Every pictogram in the scheme, in pictogram order.
    static QList<ActivityCodeIcon> getAllAvailable(ColorScheme scheme);
    // Dark pictograms on light backgrounds, light ones on dark backgrounds.
    static ColorScheme colorSchemeForBackground(const QColor& background);

private:
    Pictogram picture;
    ColorScheme scheme;
};

} // namespace sarvik::common
