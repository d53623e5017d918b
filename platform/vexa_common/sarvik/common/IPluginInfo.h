#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/SpecialPrivilege.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace sarvik::common {

// What a plug-in tells about itself: how it is named in logs, its
// translations and the privileges it adds while it is loaded.
class VEXA_COMMON_EXPORT IPluginInfo
{
public:
    virtual ~IPluginInfo();

    virtual QString getName() const = 0;
    virtual QString getVersion() const = 0;
    virtual QString getBuild() const = 0;
    // The translation file for the language; empty when it has none.
    virtual QString getTranslationFile(const QLocale& locale) const = 0;
    virtual QList<SpecialPrivilege> getSpecialPrivileges() const = 0;
};

} // namespace sarvik::common
