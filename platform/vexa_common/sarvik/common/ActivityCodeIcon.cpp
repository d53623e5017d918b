/*
 * Builds the resource path of a pictogram by using the enum values as indexes into two name
 * tables, and picks the scheme that contrasts with a background.
 */
#include "sarvik/common/ActivityCodeIcon.h"

#include <array>

namespace sarvik::common {

namespace {

// The order must follow the Pictogram numbers: HomeOffice is 8 and finds "home".
const std::array<const char*, 12> pictogramNames{"work",     "break",  "lunch", "coffee",   "smoking",  "doctor",
                                                 "business", "travel", "home",  "training", "activity", "private"};
const std::array<const char*, 3> schemeNames{"blue", "dark", "light"};

// Above this grey value a background counts as light.
constexpr double LightBackground = 128.0;

} // namespace

ActivityCodeIcon::ActivityCodeIcon(Pictogram pictogram, ColorScheme scheme) : picture(pictogram), scheme(scheme) {}

QString ActivityCodeIcon::path() const
{
    // Doctor in Dark gives ":/images/activity-codes/doctor-dark.png"; a value beyond its table
    // makes at() throw.
    return QStringLiteral(":/images/activity-codes/%1-%2.png")
        .arg(QLatin1String(pictogramNames.at(size_t(picture))), QLatin1String(schemeNames.at(size_t(scheme))));
}

QIcon ActivityCodeIcon::icon() const
{
    return QIcon(path());
}

QList<ActivityCodeIcon> ActivityCodeIcon::getAllAvailable(ColorScheme scheme)
{
    QList<ActivityCodeIcon> icons;
    for (size_t pictogram = 0; pictogram < pictogramNames.size(); ++pictogram)
        icons << ActivityCodeIcon(Pictogram(pictogram), scheme);
    return icons;
}

ActivityCodeIcon::ColorScheme ActivityCodeIcon::colorSchemeForBackground(const QColor& background)
{
    // The weights add up to 1, so grey stays within 0 to 255: pure green gives 153 and Dark, pure
    // red 76.5 and Light.
    const double grey = 0.3 * background.red() + 0.6 * background.green() + 0.1 * background.blue();
    return grey > LightBackground ? Dark : Light;
}

} // namespace sarvik::common
