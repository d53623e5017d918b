// The program installs the English plural forms of its counted texts at start
// (English reads its source texts otherwise): every test reads them so too.
#include <QCoreApplication>
#include <QTranslator>

namespace {

void installEnglishPluralForms()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Only executables linking the core library carry the file.
    if (translator->load(QStringLiteral(":/translations/porvane_en.qm")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installEnglishPluralForms)
