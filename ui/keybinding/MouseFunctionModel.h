#pragma once

#include "ui/keybinding/AbstractFunctionModel.h"

#include <QAbstractListModel>

#include <memory>

namespace Ui::KeyBinding {

// How a bound mouse button clicks, with the auto-fire rate.
class MouseButtonParamsListModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT
    Q_PROPERTY(int minAutoFireRate READ minAutoFireRate CONSTANT)
    Q_PROPERTY(int maxAutoFireRate READ maxAutoFireRate CONSTANT)
    Q_PROPERTY(bool isAutoFire READ isAutoFire NOTIFY isAutoFireChanged)
    Q_PROPERTY(int autoFireRate READ autoFireRate WRITE setAutoFireRate NOTIFY autoFireRateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)

public:
    enum OptionType : int32_t {
        OptionTypeSingleClick = 0,
        OptionTypeDoubleClick = 1,
        OptionTypeWhilePressed = 2,
        OptionTypeAutoFire = 3,
    };
    Q_ENUM(OptionType)

    enum Roles {
        OptionTypeRole = Qt::UserRole,
        OptionNameRole,
        OptionHintRole,
    };

    MouseButtonParamsListModel();
    ~MouseButtonParamsListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void retranslate() override;

    [[nodiscard]] int minAutoFireRate() const;
    [[nodiscard]] int maxAutoFireRate() const;
    [[nodiscard]] bool isAutoFire() const;
    [[nodiscard]] int autoFireRate() const;
    // Clamped to the bounds.
    void setAutoFireRate(int rate);
    [[nodiscard]] int currentIndex() const;
    // A row outside the options is ignored.
    void setCurrentIndex(int index);
    [[nodiscard]] OptionType currentOption() const;
    void setCurrentOption(OptionType option);

signals:
    void isAutoFireChanged();
    void autoFireRateChanged();
    void currentIndexChanged();

private:
    void updateIsAutoFire();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// A mouse button (with its click option) or a scroll direction.
class MouseFunctionModel : public AbstractFunctionModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *actionsModel READ actionsModel CONSTANT)
    Q_PROPERTY(Ui::KeyBinding::MouseButtonParamsListModel *buttonParamsModel READ buttonParamsModel CONSTANT)
    Q_PROPERTY(bool buttonParamsVisible READ buttonParamsVisible NOTIFY buttonParamsVisibleChanged)

public:
    explicit MouseFunctionModel(QObject *parent = nullptr);
    ~MouseFunctionModel() override;

    [[nodiscard]] QAbstractListModel *actionsModel() const;
    [[nodiscard]] MouseButtonParamsListModel *buttonParamsModel() const;
    [[nodiscard]] bool buttonParamsVisible() const;

    void retranslate() override;
    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] Function function() const override;
    [[nodiscard]] DeviceProtocol::Bindings::Binding binding() const override;
    void setBinding(const DeviceProtocol::Bindings::Binding &binding) override;

signals:
    void buttonParamsVisibleChanged();

public slots:
    void onActionIndexChanged(int index);
    void onMouseButtonParamsModelChanged();

private:
    void fillActionsModel();
    void updateButtonParamsVisible();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::KeyBinding
