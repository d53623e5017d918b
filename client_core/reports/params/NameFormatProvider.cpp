/*
 * Offers the name display formats with a translated text per item and the untranslated key as its
 * data. The key is what the export formats store and what the settings cache is expected to match.
 */
#include "reports/params/NameFormatProvider.h"

#include "helpers/UserHelper.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QComboBox>
#include <QCoreApplication>

namespace sarvik::client {

NameFormatProvider::NameFormatProvider(std::shared_ptr<core::ISettingsCache> settingsCache, QWidget* parent)
    : WithHandledCategory(tr("Name format"), "nameFormatComboBox", 200, QString(), parent),
      settingsCache(std::move(settingsCache))
{
    for (const QString& key : UserHelper::getDisplayFormatStrings())
        comboBox()->addItem(QCoreApplication::translate("NameDisplayFormat", key.toUtf8().constData()), key);
    // Runs before the connect below, so the initial choice emits no nameFormatChanged; a stored
    // key missing from the list leaves no current item.
    selectValue(storedNameFormat());
    connect(comboBox(), qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { Q_EMIT nameFormatChanged(currentNameFormat()); });
}

void NameFormatProvider::updateParams(common::ExportFormats& formats)
{
    formats.nameFormat = currentNameFormat();
}

void NameFormatProvider::updateWidget(const common::ExportFormats& formats)
{
    selectValue(formats.nameFormat);
}

QString NameFormatProvider::currentNameFormat() const
{
    // isVisible is also false while a parent window is not shown, so until then the stored format
    // is returned.
    return comboBox()->isVisible() ? currentValue().toString() : storedNameFormat();
}

QString NameFormatProvider::storedNameFormat() const
{
    const auto key = db::SettingsDataKey::NameDisplayFormat;
    return settingsCache && settingsCache->hasKey(key) ? settingsCache->getValue(key).toString() : QString();
}

} // namespace sarvik::client
