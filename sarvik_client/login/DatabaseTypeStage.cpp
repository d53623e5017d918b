/*
 * Runs the wizard page that takes a connection's name and database kind. The radio buttons and the
 * line edit are the only store: getters read them and setters write them, so no second copy can
 * fall out of step. A rule given to the page's validator refuses an empty name.
 */
#include "login/DatabaseTypeStage.h"

#include "ui_DatabaseTypeStage.h"

#include "helpers/uihelper.h"
#include "validation/CustomValidationRule.h"

namespace sarvik::client {

DatabaseTypeStage::DatabaseTypeStage(std::shared_ptr<qorb::common::AsyncTaskService> service,
                                     qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                                     QLabel* validationLabel)
    : WizardPageBase(std::move(service), parentManager, validationLabel, {}), ui(new Ui::DatabaseTypeStage)
{
    ui->setupUi(this);
    for (QWidget* label : {ui->databaseTypeLabel, ui->connectionNameLabel})
        uihelper::setStyleProperty(label, "dialog-header", QStringLiteral("h3"), true);
    connect(ui->sqliteRadioButton, &QRadioButton::toggled, this, &DatabaseTypeStage::databaseTypeChanged);
    connect(ui->pgsqlRadioButton, &QRadioButton::toggled, this, &DatabaseTypeStage::databaseTypeChanged);
    // Checked after both connections, so a toggle here already emits databaseTypeChanged, though
    // no outside receiver can be connected during construction.
    ui->sqliteRadioButton->setChecked(true);
    // The lambda reads the edit when the rule is evaluated, so it judges the text of that moment.
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->lineEdit, [this] { return !ui->lineEdit->text().isEmpty(); }, tr("Name can't be empty"), true, 0));
    // The type stays on show: hidden, a new PostgreSQL connection could not be made at all.
}

DatabaseTypeStage::~DatabaseTypeStage()
{
    delete ui;
}

int DatabaseTypeStage::getDatabaseType()
{
    // With neither button checked the answer is also 0.
    return ui->pgsqlRadioButton->isChecked() ? 1 : 0;
}

QString DatabaseTypeStage::getConnectionName()
{
    return ui->lineEdit->text();
}

void DatabaseTypeStage::setDatabaseType(int type)
{
    // The buttons are exclusive: checking one clears the other.
    (type == 1 ? ui->pgsqlRadioButton : ui->sqliteRadioButton)->setChecked(true);
}

void DatabaseTypeStage::setConnectionName(QString name)
{
    ui->lineEdit->setText(name);
}

void DatabaseTypeStage::onPageEnter() {}

} // namespace sarvik::client
