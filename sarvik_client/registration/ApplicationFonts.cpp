#include "registration/ApplicationFonts.h"

#include <QApplication>
#include <QFontDatabase>

// The resource lives in a static library: nothing would pull it in.
static void initBundledFonts()
{
#ifdef PORVANE_BUNDLED_FONTS
    Q_INIT_RESOURCE(porvane_fonts);
#endif
}

namespace sarvik::client {

QString installApplicationFonts(QApplication& application)
{
    initBundledFonts();
    QFontDatabase::removeAllApplicationFonts();
    QString family;
    for (const QString& path :
         {QStringLiteral(":/fonts/Montserrat-Regular.ttf"), QStringLiteral(":/fonts/Montserrat-Bold.ttf")}) {
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0 && family.isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    if (!family.isEmpty()) {
        QFont font = application.font();
        font.setFamily(family);
        application.setFont(font);
    }
    return family;
}

} // namespace sarvik::client
