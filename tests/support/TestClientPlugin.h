#pragma once

#include "session/IClientPlugin.h"

#include "sarvik/common/PluginBase.h"

#include <QString>

namespace fixtures {

// A test's client plug-in: named, version 1.0, without translations or
// special privileges. Subclasses bind their components and carry the Qt
// object and interface macros.
class TestClientPlugin : public sarvik::common::PluginBase, public sarvik::client::IClientPlugin
{
public:
    explicit TestClientPlugin(QString name) : name(std::move(name)) {}

    QString getName() const override { return name; }
    QString getVersion() const override { return QStringLiteral("1.0"); }
    QString getBuild() const override { return QStringLiteral("1"); }
    QString getTranslationFile(const QLocale&) const override { return {}; }
    QList<sarvik::common::SpecialPrivilege> getSpecialPrivileges() const override { return {}; }

private:
    QString name;
};

} // namespace fixtures
