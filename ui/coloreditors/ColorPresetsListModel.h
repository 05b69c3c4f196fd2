#pragma once

#include "translations/ITranslatable.h"
#include "ui/coloreditors/PresetsStorage.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>

namespace Ui {

// Built-in presets followed by the user's own, which live as one JSON text
// under a settings key and are written back after every change. Calls from
// QML that name a built-in or absent row, or colours of another kind, are
// refused with a warning.
class AbstractColorPresetsListModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        TypeRole,
        ColorsRole,
        IsPredefinedRole,
    };

    AbstractColorPresetsListModel(const QString &settingsKey, QObject *parent = nullptr);
    ~AbstractColorPresetsListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    void retranslate() override;
    [[nodiscard]] virtual Preset::PresetType presetsType() const = 0;
    [[nodiscard]] virtual QString newPresetName(const QVariant &value) const = 0;
    [[nodiscard]] virtual QString predefinedPresetName(int row) const = 0;

    // A colour for the single-colour list, a gradient (or an array of
    // gradient points) for the gradient list.
    Q_INVOKABLE void addPreset(const QVariant &preset);
    // `row` counts the whole list.
    Q_INVOKABLE void removePreset(int row);

    [[nodiscard]] bool isPredefined(const QModelIndex &index) const;
    [[nodiscard]] bool isCustom(const QModelIndex &index) const;

protected:
    QList<QVariant> m_predefinedPresets;

private:
    // The value as this list stores it, or an invalid one for another kind.
    [[nodiscard]] QVariant storable(const QVariant &value) const;
    void savePresets();

    QList<ColorPreset> m_customPresets;
    QString m_settingsKey;
    // The stored text that could not be read, kept aside before the first
    // write replaces it.
    QString m_unreadText;
};

class SingleColorPresetsListModel : public AbstractColorPresetsListModel
{
    Q_OBJECT

public:
    explicit SingleColorPresetsListModel(QObject *parent = nullptr);
    ~SingleColorPresetsListModel() override;

    [[nodiscard]] Preset::PresetType presetsType() const override;
    // "#DC4D00".
    [[nodiscard]] QString newPresetName(const QVariant &value) const override;
    [[nodiscard]] QString predefinedPresetName(int row) const override;
};

class GradientPresetsListModel : public AbstractColorPresetsListModel
{
    Q_OBJECT

public:
    explicit GradientPresetsListModel(QObject *parent = nullptr);
    ~GradientPresetsListModel() override;

    [[nodiscard]] Preset::PresetType presetsType() const override;
    // "Gradient <rows before the addition>".
    [[nodiscard]] QString newPresetName(const QVariant &value) const override;
    [[nodiscard]] QString predefinedPresetName(int row) const override;
};

} // namespace Ui
