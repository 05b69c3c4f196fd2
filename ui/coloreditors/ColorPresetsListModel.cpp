#include "ui/coloreditors/ColorPresetsListModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "foundation/SettingsValues.h"
#include "ui/coloreditors/ColorVariant.h"

#include <QJSValue>
#include <QSequentialIterable>
#include <QStringList>

#include <algorithm>
#include <array>

NV_LOGGING_CATEGORY(lcPresetsModel, "ui.color_editors.presets_model")

namespace Ui {

namespace {

Gradient colorsToGradient(const QList<QRgb> &rgbColors)
{
    NV_ASSERT(rgbColors.size() >= 2, "");
    Gradient gradient;
    const double step = 1.0 / double(rgbColors.size() - 1);
    double time = 0.0;
    for (const QRgb rgb : rgbColors) {
        const QColor color = QColor::fromRgb(rgb);
        NV_ASSERT(color.isValid(), "");
        gradient.append(GradientPoint(color, time));
        time += step;
    }
    return gradient;
}

struct NamedColor
{
    QRgb rgb;
    const char *name;
};

constexpr std::array<NamedColor, 8> predefinedColors{{
    {0xDC4D00, QT_TRANSLATE_NOOP("Ui::SingleColorPresetsListModel", "Orange")},
    {0xFFDD27, QT_TRANSLATE_NOOP("Ui::SingleColorPresetsListModel", "Yellow")},
    {0x00FF00, QT_TRANSLATE_NOOP("Ui::SingleColorPresetsListModel", "Green")},
    {0x21F1FF, QT_TRANSLATE_NOOP("Ui::SingleColorPresetsListModel", "Turquoise")},
    {0x0000FF, QT_TRANSLATE_NOOP("Ui::SingleColorPresetsListModel", "Blue")},
    {0xAB21FF, QT_TRANSLATE_NOOP("Ui::SingleColorPresetsListModel", "Purple")},
    {0xFF1493, QT_TRANSLATE_NOOP("Ui::SingleColorPresetsListModel", "Pink")},
    {0xFF0000, QT_TRANSLATE_NOOP("Ui::SingleColorPresetsListModel", "Red")},
}};

// Values from QML arrive as script values; lists of them as variant lists.
QVariant plain(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

std::optional<Gradient> toGradient(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Gradient>())
        return value.value<Gradient>();
    if (!value.canConvert<QVariantList>() || value.metaType() == QMetaType::fromType<QString>())
        return std::nullopt;
    Gradient gradient;
    const QSequentialIterable items = value.value<QSequentialIterable>();
    for (const QVariant &item : items) {
        const QVariant point = plain(item);
        if (point.metaType() != QMetaType::fromType<GradientPoint>())
            return std::nullopt;
        gradient.append(point.value<GradientPoint>());
    }
    return gradient;
}

} // namespace

AbstractColorPresetsListModel::AbstractColorPresetsListModel(const QString &settingsKey, QObject *parent)
    : ITranslatable(parent)
    , m_settingsKey(settingsKey)
{
    // A refused text is kept, as one that does not read is.
    QString refused;
    const QString text = CommonUtils::readDocumentSetting(m_settingsKey, &refused).value_or(QString());
    if (!refused.isEmpty())
        m_unreadText = refused;
    else if (auto presets = PresetsStorage::presetsFromJson(text))
        m_customPresets = std::move(*presets);
    else
        m_unreadText = text;
}

AbstractColorPresetsListModel::~AbstractColorPresetsListModel() = default;

int AbstractColorPresetsListModel::rowCount(const QModelIndex &) const
{
    return int(m_predefinedPresets.size() + m_customPresets.size());
}

QVariant AbstractColorPresetsListModel::data(const QModelIndex &index, int role) const
{
    if (!isPredefined(index) && !isCustom(index)) {
        qCWarning(lcPresetsModel) << "No preset at row" << index.row() << "to read";
        return {};
    }
    const bool predefined = isPredefined(index);
    const qsizetype customRow = index.row() - m_predefinedPresets.size();
    switch (role) {
    case NameRole:
        return predefined ? predefinedPresetName(index.row()) : m_customPresets.at(customRow).name;
    case TypeRole:
        return int(presetsType());
    case ColorsRole:
        return predefined ? m_predefinedPresets.at(index.row()) : m_customPresets.at(customRow).colors;
    case IsPredefinedRole:
        return predefined;
    }
    return {};
}

bool AbstractColorPresetsListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!isCustom(index)) {
        qCWarning(lcPresetsModel) << "Only a user's preset changes; row" << index.row() << "is none";
        return false;
    }
    ColorPreset &preset = m_customPresets[index.row() - m_predefinedPresets.size()];
    switch (role) {
    case NameRole: {
        const QString name = value.toString();
        if (name != preset.name) {
            preset.name = name;
            emit dataChanged(index, index, {NameRole});
            savePresets();
        }
        return true;
    }
    case ColorsRole: {
        const QVariant colors = storable(value);
        if (!colors.isValid()) {
            qCWarning(lcPresetsModel) << "Refused colors of another kind for row" << index.row() << value;
            return false;
        }
        if (colors != preset.colors) {
            preset.colors = colors;
            emit dataChanged(index, index, {ColorsRole});
            savePresets();
        }
        return true;
    }
    }
    qCWarning(lcPresetsModel) << "Role" << role << "cannot be written";
    return false;
}

QHash<int, QByteArray> AbstractColorPresetsListModel::roleNames() const
{
    return {{NameRole, "presetName"},
            {TypeRole, "presetType"},
            {ColorsRole, "presetColors"},
            {IsPredefinedRole, "presetIsPredefined"}};
}

void AbstractColorPresetsListModel::retranslate()
{
    if (!m_predefinedPresets.isEmpty())
        emit dataChanged(index(0), index(int(m_predefinedPresets.size()) - 1), {NameRole});
}

void AbstractColorPresetsListModel::addPreset(const QVariant &preset)
{
    const QVariant colors = storable(preset);
    if (!colors.isValid()) {
        qCWarning(lcPresetsModel) << "Refused a preset of another kind:" << preset;
        return;
    }
    const int row = rowCount();
    const QString name = newPresetName(colors);
    beginInsertRows(QModelIndex(), row, row);
    m_customPresets.append(ColorPreset{name, colors});
    endInsertRows();
    savePresets();
}

void AbstractColorPresetsListModel::removePreset(int row)
{
    if (!isCustom(index(row))) {
        qCWarning(lcPresetsModel) << "Only a user's preset is removed; row" << row << "is none";
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_customPresets.removeAt(row - m_predefinedPresets.size());
    endRemoveRows();
    savePresets();
}

bool AbstractColorPresetsListModel::isPredefined(const QModelIndex &index) const
{
    return index.isValid() && index.row() >= 0 && index.row() < m_predefinedPresets.size();
}

bool AbstractColorPresetsListModel::isCustom(const QModelIndex &index) const
{
    return index.isValid() && index.row() >= m_predefinedPresets.size() && index.row() < rowCount();
}

QVariant AbstractColorPresetsListModel::storable(const QVariant &value) const
{
    const QVariant input = plain(value);
    if (presetsType() == Preset::Gradient) {
        if (const auto gradient = toGradient(input))
            return QVariant::fromValue(*gradient);
        return {};
    }
    if (input.metaType() == QMetaType::fromType<QColor>() || input.metaType() == QMetaType::fromType<QString>()) {
        if (const QColor color = input.value<QColor>(); color.isValid())
            return QVariant::fromValue(color);
    }
    return {};
}

void AbstractColorPresetsListModel::savePresets()
{
    const QString text = PresetsStorage::presetsToJson(m_customPresets);
    if (text.isEmpty())
        return;
    if (!m_unreadText.isEmpty()) {
        const QString backupKey = m_settingsKey + QStringLiteral(".bak");
        qCWarning(lcPresetsModel) << "The unreadable presets of" << m_settingsKey << "are kept under" << backupKey;
        CommonUtils::writeSetting(backupKey, m_unreadText);
        m_unreadText.clear();
    }
    CommonUtils::writeSetting(m_settingsKey, text);
}

SingleColorPresetsListModel::SingleColorPresetsListModel(QObject *parent)
    : AbstractColorPresetsListModel(QStringLiteral("Lightings/colorPresets"), parent)
{
    for (const NamedColor &entry : predefinedColors)
        m_predefinedPresets.append(QVariant::fromValue(QColor::fromRgb(entry.rgb)));
}

SingleColorPresetsListModel::~SingleColorPresetsListModel() = default;

Preset::PresetType SingleColorPresetsListModel::presetsType() const
{
    return Preset::SingleColor;
}

QString SingleColorPresetsListModel::newPresetName(const QVariant &value) const
{
    return value.value<QColor>().name(QColor::HexRgb).toUpper();
}

QString SingleColorPresetsListModel::predefinedPresetName(int row) const
{
    const QRgb rgb = m_predefinedPresets.at(row).value<QColor>().rgb() & RGB_MASK;
    const auto found = std::find_if(predefinedColors.begin(), predefinedColors.end(),
                                    [rgb](const NamedColor &entry) { return entry.rgb == rgb; });
    NV_ASSERT(found != predefinedColors.end(), "");
    return tr(found->name);
}

GradientPresetsListModel::GradientPresetsListModel(QObject *parent)
    : AbstractColorPresetsListModel(QStringLiteral("Lightings/gradientPresets"), parent)
{
    const QList<QList<QRgb>> gradients{
        {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFF0000},
        {0xFF2B2B, 0xFFE03C, 0xFF2B2B},
        {0x141DFF, 0x3FFFC6, 0x141DFF},
        {0xFF00F5, 0x6100FF, 0xFF00F5},
        {0x9EFF00, 0x2400FF, 0x9EFF00},
    };
    for (const QList<QRgb> &colors : gradients)
        m_predefinedPresets.append(QVariant::fromValue(colorsToGradient(colors)));
}

GradientPresetsListModel::~GradientPresetsListModel() = default;

Preset::PresetType GradientPresetsListModel::presetsType() const
{
    return Preset::Gradient;
}

QString GradientPresetsListModel::newPresetName(const QVariant &) const
{
    return tr("Gradient %1").arg(rowCount());
}

QString GradientPresetsListModel::predefinedPresetName(int row) const
{
    return tr("Gradient %1").arg(row + 1);
}

} // namespace Ui
