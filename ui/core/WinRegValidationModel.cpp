#include "ui/core/WinRegValidationModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "platform/IInputMethodSettings.h"

#include <QVariant>

NV_STATIC_LOGGING_CATEGORY(lcWinRegValidationModel, "ui.win_reg_validation_model")

namespace Ui {

namespace {

// The value that counts as set, and the one written.
const QString EnabledValue = QStringLiteral("1");

} // namespace

struct WinRegValidationModel::Impl
{
    std::shared_ptr<Platform::IInputMethodSettings> settings;
    QList<WinRegIssue> issues;
};

WinRegValidationModel::WinRegValidationModel()
    : WinRegValidationModel(Platform::inputMethodSettings())
{
}

WinRegValidationModel::WinRegValidationModel(std::shared_ptr<Platform::IInputMethodSettings> settings)
    : m_impl(std::make_unique<Impl>())
{
    impl().settings = std::move(settings);
    if (!isHexNumpadEnabled())
        impl().issues.append(WinRegIssue::DisabledHexNumpad);
}

WinRegValidationModel::~WinRegValidationModel() = default;

bool WinRegValidationModel::hasIssues() const
{
    return !impl().issues.isEmpty();
}

QString WinRegValidationModel::popupTitle() const
{
    if (impl().issues.isEmpty())
        return {};
    checkSingleIssue();
    return tr("Key Binding Warning");
}

QString WinRegValidationModel::popupMessage() const
{
    if (impl().issues.isEmpty())
        return {};
    checkSingleIssue();
    return tr("Due to certain system registry settings, some key bindings may not work correctly. A system reboot is "
              "required to resolve the issue.");
}

void WinRegValidationModel::fixIssues()
{
    if (impl().issues.isEmpty())
        return;
    checkSingleIssue();
    if (!enableHexNumpad()) {
        qCWarning(lcWinRegValidationModel) << "Could not store the hex numpad setting; the issue stays";
        return;
    }
    if (!impl().settings->requestRestart())
        qCWarning(lcWinRegValidationModel) << "The system did not take the restart request";
    impl().issues.clear();
    emit hasIssuesChanged();
}

// The text "1" and the number 1 both count; Qt 6's QVariant no longer
// finds a number equal to a text, so the number is compared by itself.
bool WinRegValidationModel::isHexNumpadEnabled() const
{
    const QVariant value = impl().settings->hexNumpadValue();
    if (value.typeId() == QMetaType::QString)
        return value.toString() == EnabledValue;
    bool isNumber = false;
    const qlonglong number = value.toLongLong(&isNumber);
    return isNumber && value.typeId() != QMetaType::QByteArray && number == 1;
}

bool WinRegValidationModel::enableHexNumpad()
{
    return impl().settings->setHexNumpadValue(EnabledValue);
}

void WinRegValidationModel::checkSingleIssue() const
{
    NV_ASSERT(impl().issues.size() == 1 && impl().issues[0] == WinRegIssue::DisabledHexNumpad,
              "Currently implemented only for DisabledHexNumpad issue");
}

} // namespace Ui
