#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace Ui {

// The kind of a preset row.
namespace Preset {
Q_NAMESPACE

enum PresetType : int {
    SingleColor = 0,
    Gradient = 1,
};
Q_ENUM_NS(PresetType)

} // namespace Preset

// One preset of the user: its colours are a QColor or a Ui::Gradient.
struct ColorPreset
{
    QString name;
    QVariant colors;
};

// The stored text of the user's presets: one line of JSON,
// {"value0": [{"cereal_class_version": 1000, "name": ..., "color": "#aarrggbb"}, ...]},
// a gradient preset holding "gradient": [{"color": ..., "time": ...}, ...]
// instead of "color".
namespace PresetsStorage {

// The text, or an empty one (with a warning) when a preset holds neither a
// colour nor a gradient.
[[nodiscard]] QString presetsToJson(const QList<ColorPreset> &presets);
// The presets of a stored text (none for an empty one), or nothing, with a
// warning, when the text cannot be read. Text the document check refuses
// never reaches the JSON parser.
[[nodiscard]] std::optional<QList<ColorPreset>> presetsFromJson(const QString &text);

} // namespace PresetsStorage

} // namespace Ui
