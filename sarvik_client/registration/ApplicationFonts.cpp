/*
 * Drops the application fonts added earlier, loads two bundled faces and applies the first family
 * name found to the application font.
 */
#include "registration/ApplicationFonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace sarvik::client {

QString installApplicationFonts(QApplication& application)
{
    QFontDatabase::removeAllApplicationFonts();
    QString family;
    for (const QString& path :
         {QStringLiteral(":/fonts/Montserrat-Regular.ttf"), QStringLiteral(":/fonts/Montserrat-Bold.ttf")}) {
        const int id = QFontDatabase::addApplicationFont(path);
        // addApplicationFont gives -1 on failure, so if one face fails the family can still come
        // from the other.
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
