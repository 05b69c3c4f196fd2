#include "profiles/webimport/WebDocument.h"

#include "profiles/webimport/WebPictures.h"
#include "profiles/webimport/WebSections.h"

#include "foundation/JsonObject.h"
#include "foundation/Logging.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <optional>

NV_STATIC_LOGGING_CATEGORY(lcWebDocument, "web_profiles")

namespace WebProfiles {

namespace {

using CommonUtils::JsonObject;

// The top-level pictures serve every model of the document: each is read and
// decoded once.
class TopLevelPictures
{
public:
    explicit TopLevelPictures(const JsonObject &root)
        : m_root(root)
    {
    }

    Picture mediaDock()
    {
        if (!m_mediaDock)
            m_mediaDock = Pictures::readPicture(m_root, u"mediaDockCurrentImage");
        return *m_mediaDock;
    }

    NumpadValues numpad(const ModelSections &model)
    {
        if (!m_numpadBindings) {
            m_numpadBindings = m_root.getObjects(u"numpadImageBindings");
            if (m_numpadBindings->size() > kMaxNumpadImageBindings)
                throw CommonUtils::UnsupportedFormat(QStringLiteral("%1 numpad image bindings, at most %2")
                                                             .arg(m_numpadBindings->size())
                                                             .arg(kMaxNumpadImageBindings));
        }
        NumpadValues values;
        for (qsizetype i = 0; i < m_numpadBindings->size(); ++i) {
            const JsonObject &binding = m_numpadBindings->at(i);
            const int number = binding.getInt(u"key");
            const std::optional<DeviceKey::Id> key = Sections::keyForNumber(model, number);
            if (!key)
                throw CommonUtils::ValueParsingError(binding.keyPath(u"key"), u"key of "_qs + model.modelName,
                                                     QString::number(number));
            if (!isNumpadImageKey(*key))
                throw CommonUtils::ValueParsingError(binding.keyPath(u"key"), QStringLiteral("numpad image key"),
                                                     QString::number(number));
            auto picture = m_numpadPictures.constFind(i);
            if (picture == m_numpadPictures.cend())
                picture = m_numpadPictures.insert(i, Pictures::readPicture(binding, u"icon"));
            values.images.append({*key, picture.value()});
        }
        return values;
    }

private:
    const JsonObject &m_root;
    std::optional<Picture> m_mediaDock;
    std::optional<QList<JsonObject>> m_numpadBindings;
    QHash<qsizetype, Picture> m_numpadPictures;
};

DeviceValues readDevice(const JsonObject &entry, const ModelSections &model, TopLevelPictures &pictures)
{
    DeviceValues device;
    device.settingsKey = model.settingsKey;
    device.modelName = model.modelName;
    // Each section's member is read before anything of the model is made.
    if (model.lighting)
        device.lighting = Sections::readLighting(entry.getObject(u"lighting"));
    if (model.keyBindings)
        device.keyBindings = Sections::readKeyBindings(entry.getObject(u"keyBindings"), model);
    if (model.mediaDock) {
        MediaDockValues mediaDock;
        mediaDock.settings = Sections::readMediaDockSettings(entry.getObject(u"mediaDock"));
        mediaDock.screensaver = pictures.mediaDock();
        device.mediaDock = mediaDock;
    }
    if (model.numpad)
        device.numpad = pictures.numpad(model);
    if (model.mouseDpi)
        device.mouseDpi = Sections::readMiceDpi(entry.getObjects(u"miceDPI"), model);
    return device;
}

} // namespace

QString settingsKey(DeviceManifest::UsbId id)
{
    return QStringLiteral("vid=0x%1&pid=0x%2")
            .arg(id.vid, 4, 16, QLatin1Char('0'))
            .arg(id.pid, 4, 16, QLatin1Char('0'));
}

bool isNumpadImageKey(DeviceKey::Id key)
{
    return key >= DeviceKey::Id::Key_NumpadImage0 && key <= DeviceKey::Id::Key_NumpadImage7;
}

DocumentValues readDocument(const QByteArray &bytes, const QList<ModelSections> &models)
{
    if (bytes.size() > kMaxDocumentBytes)
        throw CommonUtils::UnsupportedFormat(QStringLiteral("Document of %1 bytes is larger than %2 bytes")
                                                     .arg(bytes.size())
                                                     .arg(kMaxDocumentBytes));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull() || !document.isObject())
        throw CommonUtils::InvalidJson(error.errorString());

    const JsonObject root(document);
    const int version = root.getInt(u"version");
    if (version != 1)
        throw CommonUtils::UnsupportedVersion(version);
    const QList<JsonObject> profiles = root.getObjects(u"profiles");
    if (profiles.size() != 1)
        throw CommonUtils::UnsupportedFormat(QStringLiteral("Invalid profiles count:%1").arg(profiles.size()));
    const JsonObject &entry = profiles.first();

    DocumentValues values;
    values.name = entry.getString(u"name");
    const JsonObject deviceSettings = entry.getObject(u"deviceSettings");
    TopLevelPictures pictures(root);
    for (const ModelSections &model : models) {
        if (!deviceSettings.contains(model.settingsKey)) {
            qCDebug(lcWebDocument) << "No" << model.settingsKey << "data for" << model.modelName;
            continue;
        }
        qCDebug(lcWebDocument) << "Import" << model.settingsKey << "data for" << model.modelName;
        values.devices.append(readDevice(deviceSettings.getObject(model.settingsKey), model, pictures));
    }
    return values;
}

} // namespace WebProfiles
