/*
 * Lets the operator choose how names, cards, dates, decimals, separators and the language are
 * written in an import or export. Each combo box is bound by follow to one member of formats, so
 * getFormat returns the current choice without reading the widgets. The boxes are filled first,
 * then set to the rows remembered from last time, and finally the rows not asked for in fields are
 * hidden. OK stores the row numbers for next time; there is no data to load or save, so both tasks
 * do nothing.
 */
#include "dialogs/ExportFormatSelectorDialog.h"

#include "ui_ExportFormatSelectorDialog.h"

#include "helpers/CardHelper.h"
#include "helpers/ImportExportHelper.h"
#include "helpers/UserHelper.h"
#include "helpers/uihelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/ImportExportFormats.h"

#include "qorb/common/AsyncTaskService.h"

#include <QCoreApplication>
#include <QPushButton>

#include <algorithm>

namespace sarvik::client {

namespace {

using common::Localizer;

// The height of the form with every row shown, and of one row.
constexpr int FullFormHeight = 186;
// Six rows of 31 make up the 186 of the full form. showChosenRows relies on this, so a new row or
// another row height changes both constants.
constexpr int RowHeight = 31;

// The chosen row is remembered by its number, so reordering or inserting patterns would make
// stored choices point to other formats. Add new ones at the end.
const QStringList DatePatterns{
    QStringLiteral("yyyy.MM.dd hh:mm"), QStringLiteral("yyyy.dd.MM hh:mm"), QStringLiteral("dd.MM.yyyy hh:mm"),
    QStringLiteral("MM.dd.yyyy hh:mm"), QStringLiteral("yyyy/MM/dd hh:mm"), QStringLiteral("yyyy/dd/MM hh:mm"),
    QStringLiteral("dd/MM/yyyy hh:mm"), QStringLiteral("MM/dd/yyyy hh:mm"), QStringLiteral("yyyy-MM-dd hh:mm"),
    QStringLiteral("yyyy-dd-MM hh:mm"), QStringLiteral("dd-MM-yyyy hh:mm"), QStringLiteral("MM-dd-yyyy hh:mm"),
};

// The example every date pattern is shown with.
const QDateTime DateExample(QDate(2014, 9, 13), QTime(16, 5));

// A stored row number that still names a row of the box.
void selectStoredRow(QComboBox* box, const std::optional<int>& row)
{
    // Guards against a missing number, against -1, which a box without a selection stores, and
    // against a row that no longer exists. With the twelve date patterns, 0 to 11 are taken and 12
    // is ignored, leaving the row already selected.
    if (row && *row >= 0 && *row < box->count())
        box->setCurrentIndex(*row);
}

} // namespace

ExportFormatSelectorDialog::ExportFormatSelectorDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                       bool importMode, ExportContext fields)
    : DialogBase(std::move(bundle), std::move(taskService)), ui(std::make_unique<Ui::ExportFormatSelectorDialog>()),
      importMode(importMode), fields(fields)
{
    signalObject(); // made now, owned by the typed interface
    // Starting values only; filling the boxes in initUi overwrites the members that follow is
    // bound to.
    formats = ImportExportHelper::initDefaultFormats(adminPreferenceCache, settingsCache);
}

ExportFormatSelectorDialog::~ExportFormatSelectorDialog() = default;

common::ExportFormats ExportFormatSelectorDialog::getFormat() const
{
    return formats;
}

// Callable only once initUi has created the labels. An empty text hides the label so that it takes
// no space.
void ExportFormatSelectorDialog::setMessage(const QString& text)
{
    ui->messageLabel->setText(text);
    ui->messageLabel->setVisible(!text.isEmpty());
}

void ExportFormatSelectorDialog::disableDetectLanguage()
{
    // The flag makes a repeated call harmless: without it, a second removal of row 0 would take
    // away the first real language. In export mode row 0 is the current language and stays.
    if (!importMode || detectLanguageRemoved)
        return;
    ui->languageComboBox->removeItem(0);
    detectLanguageRemoved = true;
    const int current = ui->languageComboBox->findData(Localizer::getLanguageKeyForCurrentLocale());
    // A locale that is not among the listed languages gives -1 and leaves the selection as the
    // removal left it.
    if (current >= 0)
        ui->languageComboBox->setCurrentIndex(current);
}

void ExportFormatSelectorDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->nameFormatLabel, ui->dateTimeFormatLabel, ui->cardNumberFormatLabel,
                                ui->decimalPointLabel, ui->separatorLabel, ui->languageLabel},
                               "dialog-header", QStringLiteral("h3"));
    uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Ok), "highlight", QStringLiteral("default"),
                               true);
    ui->messageLabel->hide();
    ui->validationLabel->clear();

    fillNameFormats();
    fillCardFormats();
    fillDateFormats();
    // QComboBox selects the first item added to an empty box, so the point here and the slash
    // below are chosen without a call to setCurrentIndex.
    ui->decimalPointSelector->addItem(QStringLiteral("."), QStringLiteral("."));
    ui->decimalPointSelector->addItem(QStringLiteral(","), QStringLiteral(","));
    follow(ui->decimalPointSelector, [this](const QVariant& data) { formats.decimalPoint = data.toString(); });
    for (const QString& separator : {QStringLiteral("/"), QStringLiteral("|"), QStringLiteral("\\")})
        ui->separatorSelector->addItem(separator, separator);
    follow(ui->separatorSelector, [this](const QVariant& data) { formats.separator = data.toString(); });
    fillLanguages();

    // Comes after every follow, so that selecting a remembered row also updates formats through
    // the connected signal.
    restoreStoredRows();
    showChosenRows();
}

// Keeps a member of formats equal to the data of the selected row. Call it after the box has been
// filled and its starting row set.
void ExportFormatSelectorDialog::follow(QComboBox* box, std::function<void(const QVariant&)> store)
{
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [box, store](int) { store(box->currentData()); });
    // The signal reports only later changes, so the row already selected has to be stored by hand.
    store(box->currentData());
}

void ExportFormatSelectorDialog::fillNameFormats()
{
    QComboBox* box = ui->nameFormatComboBox;
    // The translated text is only shown; the untranslated key is the item's data, so lookup and
    // result do not depend on the interface language.
    for (const QString& key : UserHelper::getDisplayFormatStrings())
        box->addItem(QCoreApplication::translate("NameDisplayFormat", key.toUtf8().constData()), key);
    // Names read an empty or unknown format as the first one: the box shows that one.
    const auto key = db::SettingsDataKey::NameDisplayFormat;
    const int stored = box->findData(settingsCache->hasKey(key) ? settingsCache->getValue(key).toString() : QString());
    // findData gives -1 for a key it does not find, and max turns that into row 0.
    box->setCurrentIndex(std::max(stored, 0));
    follow(box, [this](const QVariant& data) { formats.nameFormat = data.toString(); });
}

void ExportFormatSelectorDialog::fillCardFormats()
{
    QComboBox* box = ui->cardNumberFormatComboBox;
    for (const common::CardDisplayFormat format : CardHelper::getFormatValues())
        box->addItem(CardHelper::getFormatName(format) + QStringLiteral(" (") + CardHelper::getFormatExample(format)
                         + QStringLiteral(")"),
                     int(format));
    const auto key = db::SettingsDataKey::DefaultCardDisplayFormat;
    const QVariant stored = settingsCache->hasKey(key) ? settingsCache->getValue(key) : QVariant();
    // Unlike the name format, a missing or unknown setting gives -1 and selects no row here, until
    // restoreStoredRows finds a remembered one.
    box->setCurrentIndex(stored.isValid() ? box->findData(stored.toInt()) : -1);
    follow(box, [this](const QVariant& data) { formats.cardFormat = data.toInt(); });
}

void ExportFormatSelectorDialog::fillDateFormats()
{
    QComboBox* box = ui->dateTimeFormatComboBox;
    for (const QString& pattern : DatePatterns)
        box->addItem(QStringLiteral("%1 (%2)").arg(pattern, DateExample.toString(pattern)), pattern);
    box->setCurrentIndex(0);
    follow(box, [this](const QVariant& data) { formats.dateFormat = data.toString(); });
}

void ExportFormatSelectorDialog::fillLanguages()
{
    QComboBox* box = ui->languageComboBox;
    // Row 0 differs by mode: an import gets the marker for detection, an export the key of the
    // current locale. The rows after it are the same in both.
    if (importMode)
        box->addItem(tr("(Detect language)"), Localizer::detectLanguage);
    else
        box->addItem(tr("(Current language)"), Localizer::getLanguageKeyForCurrentLocale());
    box->addItem(tr("English"), Localizer::getLanguageKeyForLocale(QLocale(QLocale::English)));
    box->addItem(tr("Hungarian"), Localizer::getLanguageKeyForLocale(QLocale(QLocale::Hungarian)));
    box->addItem(tr("Polish"), Localizer::getLanguageKeyForLocale(QLocale(QLocale::Polish)));
    box->setCurrentIndex(0);
    follow(box, [this](const QVariant& data) { formats.language = data.toString(); });
}

void ExportFormatSelectorDialog::restoreStoredRows()
{
    // Imports and exports remember their choices separately. Without a stored set, the rows
    // selected while filling the boxes stay.
    const std::optional<db::ImportExportFormats> stored =
        importMode ? adminPreferenceCache->importFormats() : adminPreferenceCache->exportFormats();
    if (!stored)
        return;
    selectStoredRow(ui->nameFormatComboBox, stored->getNameFormat());
    selectStoredRow(ui->cardNumberFormatComboBox, stored->getCardFormat());
    selectStoredRow(ui->dateTimeFormatComboBox, stored->getDateFormat());
    selectStoredRow(ui->decimalPointSelector, stored->getDecimalPoint());
    selectStoredRow(ui->separatorSelector, stored->getSeparator());
    // An import starts from "(Detect language)" whatever was chosen last.
    if (!importMode)
        selectStoredRow(ui->languageComboBox, stored->getLanguage());
}

void ExportFormatSelectorDialog::showChosenRows()
{
    const QList<QPair<int, QList<QWidget*>>> rows{
        {common::IExportFormatSelectorDialog::NameFormatField, {ui->nameFormatLabel, ui->nameFormatComboBox}},
        {common::IExportFormatSelectorDialog::DateFormatField, {ui->dateTimeFormatLabel, ui->dateTimeFormatComboBox}},
        {common::IExportFormatSelectorDialog::CardFormatField,
         {ui->cardNumberFormatLabel, ui->cardNumberFormatComboBox}},
        {common::IExportFormatSelectorDialog::DecimalPointField, {ui->decimalPointLabel, ui->decimalPointSelector}},
        {common::IExportFormatSelectorDialog::SeparatorField, {ui->separatorLabel, ui->separatorSelector}},
        {common::IExportFormatSelectorDialog::LanguageField, {ui->languageLabel, ui->languageComboBox}},
    };
    int shown = 0;
    for (const auto& row : rows) {
        // fields is a set of bits, one for each row. Label and box are shown or hidden together.
        const bool visible = (fields & row.first) != 0;
        for (QWidget* widget : row.second)
            widget->setVisible(visible);
        shown += visible ? 1 : 0;
    }
    // Takes the height of the hidden rows off the dialog. With two rows shown and a current height
    // of 300, the limit becomes 62 + 300 - 186 = 176; with all six it stays at 300.
    setMaximumHeight(RowHeight * shown + height() - FullFormHeight);
}

// Stores row numbers, not formats, to match what selectStoredRow reads back. This happens before
// the base class validates, so the choice is handed to the preference cache even if OK is then
// refused.
bool ExportFormatSelectorDialog::accepting()
{
    db::ImportExportFormats chosen;
    chosen.setNameFormat(ui->nameFormatComboBox->currentIndex());
    chosen.setCardFormat(ui->cardNumberFormatComboBox->currentIndex());
    chosen.setDateFormat(ui->dateTimeFormatComboBox->currentIndex());
    chosen.setDecimalPoint(ui->decimalPointSelector->currentIndex());
    chosen.setSeparator(ui->separatorSelector->currentIndex());
    chosen.setLanguage(ui->languageComboBox->currentIndex());
    if (importMode)
        adminPreferenceCache->setImportFormats(chosen);
    else
        adminPreferenceCache->setExportFormats(chosen);
    return DialogBase::accepting();
}

DialogBase::TaskPtr ExportFormatSelectorDialog::loadData()
{
    // The base class needs a real task to go on to building the dialog, so an empty one is
    // returned instead of null.
    return getTaskService()->createNoOpTask();
}

DialogBase::TaskPtr ExportFormatSelectorDialog::persist()
{
    // A null task would make runPersist throw. The result leaves the dialog through getFormat, not
    // through this task.
    return getTaskService()->createNoOpTask();
}

QLabel* ExportFormatSelectorDialog::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
