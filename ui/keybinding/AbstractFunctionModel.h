#pragma once

#include "devices/types/Bindings.h"
#include "translations/ITranslatable.h"
#include "ui/keybinding/KeyBindingEnums.h"

#include <QObject>
#include <QUrl>

namespace Ui::KeyBinding {

// The editor of one binding function: its view's address, the binding its
// state stands for, and the loading of a binding into that state. The owner
// loads once with setBinding, then connects `changed`, which reports the
// user's edits only.
class AbstractFunctionModel : public Translator::ITranslatable<QObject>
{
    Q_OBJECT
    Q_PROPERTY(QUrl componentUrl READ componentUrl CONSTANT FINAL)
    Q_PROPERTY(Ui::KeyBinding::BindingFunction::EnumType function READ function CONSTANT FINAL)

public:
    using Function = BindingFunctionEnum;

    explicit AbstractFunctionModel(QObject *parent = nullptr);
    ~AbstractFunctionModel() override;

    [[nodiscard]] virtual QUrl componentUrl() const = 0;
    [[nodiscard]] virtual Function function() const = 0;
    [[nodiscard]] virtual DeviceProtocol::Bindings::Binding binding() const = 0;
    // True while the state makes no binding at all.
    [[nodiscard]] virtual bool isEmpty() const;
    virtual void setBinding(const DeviceProtocol::Bindings::Binding &binding) = 0;

signals:
    void changed();
};

} // namespace Ui::KeyBinding
