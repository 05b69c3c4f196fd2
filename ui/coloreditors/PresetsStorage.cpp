#include "ui/coloreditors/PresetsStorage.h"

#include "foundation/DocumentCheck.h"
#include "foundation/Logging.h"
#include "foundation/NameUtils.h"
#include "ui/coloreditors/ColorVariant.h"

#include <cereal/archives/json.hpp>
#include <cereal/cereal.hpp>
#include <cereal/types/vector.hpp>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

NV_LOGGING_CATEGORY(lcPresetsStorage, "ui.color_editors.presets_s")

namespace Ui {

namespace {

constexpr const char *invalidColor = "Invalid color";
constexpr const char *versionName = "cereal_class_version";

std::string colorText(const QColor &color)
{
    return color.name(QColor::HexArgb).toStdString();
}

QColor parseColor(const std::string &text)
{
    return QColor(QString::fromStdString(text));
}

// Reading by hand over the archive's nodes: a member that cannot be read is
// skipped without leaving the archive inside it.
class PresetsReader
{
public:
    explicit PresetsReader(cereal::JSONInputArchive &archive)
        : m_archive(archive)
    {
    }

    QList<ColorPreset> read()
    {
        QList<ColorPreset> presets;
        // The document's first member, whatever its name.
        m_archive.startNode();
        cereal::size_type count = 0;
        m_archive.loadSize(count);
        for (cereal::size_type i = 0; i < count; ++i) {
            m_archive.startNode();
            if (i == 0)
                readVersion();
            presets.append(readPreset());
            m_archive.finishNode();
        }
        m_archive.finishNode();
        return presets;
    }

private:
    void readVersion()
    {
        std::uint32_t version = 0;
        m_archive(cereal::make_nvp(versionName, version));
    }

    ColorPreset readPreset()
    {
        std::string name;
        m_archive(cereal::make_nvp("name", name));
        std::optional<QColor> color;
        try {
            std::string text;
            m_archive(cereal::make_nvp("color", text));
            color = parseColor(text);
        } catch (const cereal::Exception &) {
            // Skipped; the gradient may still be there.
        }
        std::optional<Gradient> gradient = readGradient();
        // Without control characters, as the editor stores a typed name.
        ColorPreset preset{NameUtils::withoutControls(QString::fromStdString(name)), {}};
        if (gradient)
            preset.colors = QVariant::fromValue(*gradient);
        else if (color)
            preset.colors = QVariant::fromValue(*color);
        else
            throw cereal::Exception(invalidColor);
        return preset;
    }

    // A lookup or a value that fails throws before the archive enters a
    // node, so only the nodes started here need finishing.
    std::optional<Gradient> readGradient()
    {
        try {
            m_archive.setNextName("gradient");
            m_archive.startNode();
        } catch (const cereal::Exception &) {
            return std::nullopt;
        }
        Gradient gradient;
        bool readable = true;
        try {
            cereal::size_type count = 0;
            m_archive.loadSize(count);
            for (cereal::size_type i = 0; i < count && readable; ++i) {
                m_archive.startNode();
                try {
                    gradient.append(readPoint());
                } catch (const cereal::Exception &) {
                    readable = false;
                }
                m_archive.finishNode();
            }
        } catch (const cereal::Exception &) {
            readable = false;
        }
        m_archive.finishNode();
        if (!readable)
            return std::nullopt;
        return gradient;
    }

    GradientPoint readPoint()
    {
        if (!m_pointVersionRead) {
            readVersion();
            m_pointVersionRead = true;
        }
        std::string color;
        double time = 0.0;
        m_archive(cereal::make_nvp("color", color));
        m_archive(cereal::make_nvp("time", time));
        return GradientPoint(parseColor(color), time);
    }

    cereal::JSONInputArchive &m_archive;
    bool m_pointVersionRead = false;
};

} // namespace

template<class Archive>
void save(Archive &archive, const GradientPoint &point, std::uint32_t)
{
    archive(cereal::make_nvp("color", colorText(point.color)), cereal::make_nvp("time", point.time));
}

template<class Archive>
void save(Archive &archive, const ColorPreset &preset, std::uint32_t)
{
    archive(cereal::make_nvp("name", preset.name.toStdString()));
    if (preset.colors.metaType() == QMetaType::fromType<QColor>()) {
        archive(cereal::make_nvp("color", colorText(preset.colors.value<QColor>())));
    } else if (preset.colors.metaType() == QMetaType::fromType<Gradient>()) {
        const Gradient gradient = preset.colors.value<Gradient>();
        archive(cereal::make_nvp("gradient", std::vector<GradientPoint>(gradient.cbegin(), gradient.cend())));
    } else {
        throw cereal::Exception(invalidColor);
    }
}

} // namespace Ui

CEREAL_CLASS_VERSION(Ui::ColorPreset, 1000)
CEREAL_CLASS_VERSION(Ui::GradientPoint, 1000)

namespace Ui::PresetsStorage {

QString presetsToJson(const QList<ColorPreset> &presets)
{
    try {
        std::ostringstream stream;
        {
            cereal::JSONOutputArchive archive(stream);
            archive(std::vector<ColorPreset>(presets.cbegin(), presets.cend()));
        }
        return QString::fromUtf8(stream.str()).simplified();
    } catch (const std::exception &e) {
        qCWarning(lcPresetsStorage) << "Save presets failed:" << e.what();
        return {};
    }
}

std::optional<QList<ColorPreset>> presetsFromJson(const QString &text)
{
    if (text.isEmpty())
        return QList<ColorPreset>();
    const std::string document = text.toStdString();
    // The archive's parser faults on what the scan refuses.
    if (const QString refusal = CommonUtils::documentRefusal(document); !refusal.isEmpty()) {
        qCWarning(lcPresetsStorage).noquote() << "Load presets failed:" << refusal;
        return std::nullopt;
    }
    try {
        std::istringstream stream(document);
        cereal::JSONInputArchive archive(stream);
        return PresetsReader(archive).read();
    } catch (const std::exception &e) {
        qCWarning(lcPresetsStorage) << "Load presets failed:" << e.what();
        return std::nullopt;
    }
}

} // namespace Ui::PresetsStorage
