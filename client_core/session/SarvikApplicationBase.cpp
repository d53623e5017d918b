/*
 * Extends QApplication with a typed lookup and a languageValue() default of null.
 */
#include "session/SarvikApplicationBase.h"

namespace sarvik::client::core {

// QApplication keeps referring to argc and argv, so both must outlive this object.
SarvikApplicationBase::SarvikApplicationBase(int& argc, char** argv) : QApplication(argc, argv) {}

SarvikApplicationBase::~SarvikApplicationBase() = default;

SarvikApplicationBase* SarvikApplicationBase::getInstance()
{
    return qobject_cast<SarvikApplicationBase*>(QCoreApplication::instance());
}

QLocale::Language* SarvikApplicationBase::languageValue()
{
    return nullptr;
}

} // namespace sarvik::client::core
