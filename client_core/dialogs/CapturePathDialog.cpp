/*
 * Lets the user type or browse for the capture directory and stores it through CameraHelper. The
 * member path is the state all steps share: loadData fills it, initUi shows it, each edit of the
 * field writes it back, and the validation rules and persist read it. initUi copies path into the
 * field once, so loadData has to run first or the field starts out empty.
 */
#include "dialogs/CapturePathDialog.h"

#include "ui_CapturePathDialog.h"

#include "helpers/CameraHelper.h"
#include "helpers/uihelper.h"
#include "session/IFileDialogHandler.h"
#include "validation/CustomValidationRule.h"

#include "qorb/common/AsyncTaskService.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace sarvik::client {

CapturePathDialog::CapturePathDialog(std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                     QMap<QString, QVariant> pageArgs)
    : DialogBase(pageArgs), ui(std::make_unique<Ui::CapturePathDialog>()),
      fileDialogHandler(std::move(fileDialogHandler))
{
    signalObject(); // the interface's own signal object, made before anyone connects
}

CapturePathDialog::~CapturePathDialog() = default;

QLabel* CapturePathDialog::getValidationLabel()
{
    return ui->validationErrors;
}

// The client's settings belong to the main thread: they are read and written
// here rather than in the task bodies. The folder is made only on OK.
DialogBase::TaskPtr CapturePathDialog::loadData()
{
    path = CameraHelper::getCaptureDir(false);
    // The read is already done here; the no-op task just gives the caller a task to wait on.
    return getTaskService()->createNoOpTask();
}

DialogBase::TaskPtr CapturePathDialog::persist()
{
    CameraHelper::setCaptureDir(path);
    return getTaskService()->createNoOpTask();
}

void CapturePathDialog::initUi()
{
    ui->setupUi(this);
    ui->headerLabel->setProperty("dialog-header", QStringLiteral("h1"));
    ui->label->setProperty("dialog-header", QStringLiteral("h3"));
    ui->lineEdit->setStyleSheet(QStringLiteral("margin-top: 0px"));
    ui->browseButton->setStyleSheet(QStringLiteral("margin-top: 0px"));
    uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Ok), "highlight", QStringLiteral("default"),
                               true);
    ui->lineEdit->setText(path);
    // Connected after setText, so filling the field does not write path back to itself.
    connect(ui->lineEdit, &QLineEdit::textChanged, this, [this](const QString& text) { path = text; });
    connect(ui->browseButton, &QPushButton::clicked, this, &CapturePathDialog::browse);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CapturePathDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CapturePathDialog::reject);
    addValidationRules();
}

void CapturePathDialog::browse()
{
    const QString chosen =
        fileDialogHandler->getExistingDirectory(this, tr("Select capture directory"), path, QFileDialog::ShowDirsOnly);
    // An empty result keeps the current path. Otherwise setText fires textChanged, which updates
    // path as typing does.
    if (!chosen.isEmpty())
        ui->lineEdit->setText(chosen);
}

// Checked in this order on OK, all of them; the first makes the folder.
void CapturePathDialog::addValidationRules()
{
    // The checks capture this, not the text, so they see path as it is when they run.
    const auto rule = [this](std::function<bool()> check, const QString& message) {
        getValidator()->addValidationRule(
            std::make_shared<CustomValidationRule>(ui->lineEdit, std::move(check), message, false, 0));
    };
    // The empty test comes first, so mkpath never gets an empty path. mkpath also makes missing
    // parents: for /a/b/c with only /a present, it creates b and c. An existing plain file passes
    // here and fails the next rule.
    rule([this] { return !path.isEmpty() && (QFileInfo::exists(path) || QDir().mkpath(path)); },
         tr("Cannot create path"));
    // A path that does not exist passes this rule and the next, so a failed mkpath gives one
    // message, not three.
    rule([this] { return !QFileInfo::exists(path) || QFileInfo(path).isDir(); }, tr("Not a directory"));
    rule([this] { return !QFileInfo::exists(path) || QFileInfo(path).isWritable(); }, tr("Path not writable"));
}

} // namespace sarvik::client
