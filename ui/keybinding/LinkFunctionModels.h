#pragma once

#include "ui/keybinding/AbstractFunctionModel.h"

#include <memory>

namespace Ui::KeyBinding {

// A file, folder or web address to open. The text is kept exactly as the
// view gives it: what may be opened is decided where it is opened.
class LinkFunctionModel : public AbstractFunctionModel
{
    Q_OBJECT
    Q_PROPERTY(QString link READ link WRITE setLink NOTIFY linkChanged FINAL)

public:
    explicit LinkFunctionModel(QObject *parent = nullptr);
    ~LinkFunctionModel() override;

    [[nodiscard]] QString link() const;
    void setLink(const QString &link);

    void retranslate() override;

signals:
    void linkChanged();

protected:
    // True when the text differed.
    bool applyLink(const QString &link);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class OpenFileFunctionModel : public LinkFunctionModel
{
    Q_OBJECT

public:
    using LinkFunctionModel::LinkFunctionModel;
    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] Function function() const override;
    [[nodiscard]] DeviceProtocol::Bindings::Binding binding() const override;
    void setBinding(const DeviceProtocol::Bindings::Binding &binding) override;
};

class OpenFolderFunctionModel : public LinkFunctionModel
{
    Q_OBJECT

public:
    using LinkFunctionModel::LinkFunctionModel;
    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] Function function() const override;
    [[nodiscard]] DeviceProtocol::Bindings::Binding binding() const override;
    void setBinding(const DeviceProtocol::Bindings::Binding &binding) override;
};

class OpenBrowserFunctionModel : public LinkFunctionModel
{
    Q_OBJECT

public:
    using LinkFunctionModel::LinkFunctionModel;
    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] Function function() const override;
    [[nodiscard]] DeviceProtocol::Bindings::Binding binding() const override;
    void setBinding(const DeviceProtocol::Bindings::Binding &binding) override;
};

} // namespace Ui::KeyBinding
