#include "ui/keybinding/LinkFunctionModels.h"

#include "foundation/NvAssert.h"

#include <QLoggingCategory>

// Link texts never reach a log: only the assertions use these categories.
namespace {
Q_LOGGING_CATEGORY(lcOpenFile, "ui.key_binding.open_file_func_model", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOpenFolder, "ui.key_binding.open_folder_func_model", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOpenBrowser, "ui.key_binding.open_browser_func_model", QtInfoMsg)
} // namespace

namespace Ui::KeyBinding {

using namespace DeviceProtocol::Bindings;

namespace {

const QUrl &linkView()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/Nv/KeyBinding/qml/functions/OpenLinkFunctionView.qml"));
    return url;
}

} // namespace

struct LinkFunctionModel::Impl
{
    QString link;
};

LinkFunctionModel::LinkFunctionModel(QObject *parent)
    : AbstractFunctionModel(parent)
    , m_impl(std::make_unique<Impl>())
{
}

LinkFunctionModel::~LinkFunctionModel() = default;

QString LinkFunctionModel::link() const
{
    return m_impl->link;
}

void LinkFunctionModel::setLink(const QString &link)
{
    if (applyLink(link))
        emit changed();
}

void LinkFunctionModel::retranslate() {}

bool LinkFunctionModel::applyLink(const QString &link)
{
    if (link == m_impl->link)
        return false;
    m_impl->link = link;
    emit linkChanged();
    return true;
}

QUrl OpenFileFunctionModel::componentUrl() const { return linkView(); }
AbstractFunctionModel::Function OpenFileFunctionModel::function() const { return BindingFunction::OpenFile; }
Binding OpenFileFunctionModel::binding() const { return {OpenFileBinding{link()}}; }
void OpenFileFunctionModel::setBinding(const Binding &binding)
{
    const auto *maybeProps = std::get_if<OpenFileBinding>(&binding.impl);
    NV_ASSERT_CAT(lcOpenFile(), maybeProps, QString());
    applyLink(maybeProps->url);
}

QUrl OpenFolderFunctionModel::componentUrl() const { return linkView(); }
AbstractFunctionModel::Function OpenFolderFunctionModel::function() const { return BindingFunction::OpenFolder; }
Binding OpenFolderFunctionModel::binding() const { return {OpenFolderBinding{link()}}; }
void OpenFolderFunctionModel::setBinding(const Binding &binding)
{
    const auto *maybeProps = std::get_if<OpenFolderBinding>(&binding.impl);
    NV_ASSERT_CAT(lcOpenFolder(), maybeProps, QString());
    applyLink(maybeProps->url);
}

QUrl OpenBrowserFunctionModel::componentUrl() const { return linkView(); }
AbstractFunctionModel::Function OpenBrowserFunctionModel::function() const { return BindingFunction::OpenBrowser; }
Binding OpenBrowserFunctionModel::binding() const { return {OpenBrowserBinding{link()}}; }
void OpenBrowserFunctionModel::setBinding(const Binding &binding)
{
    const auto *maybeProps = std::get_if<OpenBrowserBinding>(&binding.impl);
    NV_ASSERT_CAT(lcOpenBrowser(), maybeProps, QString());
    applyLink(maybeProps->url);
}

} // namespace Ui::KeyBinding
