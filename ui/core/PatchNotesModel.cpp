#include "ui/core/PatchNotesModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "services/firmware/FwPackageInfo.h"
#include "services/software/SwPackageInfo.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>

NV_STATIC_LOGGING_CATEGORY(lcPatchNotesModel, "ui.patch_notes_model")

namespace Ui {

using ContentType = PatchNotesContentTypeNs::EnumValue;
using NotesByType = QMap<ContentType, QHash<QString, QStringList>>;

namespace {

template<typename Key, typename Value>
Value lookUp(const QHash<Key, Value> &mapping, Key key)
{
    const auto result = mapping.constFind(key);
    QString text;
    QDebug(&text) << key;
    NV_ASSERT(result != mapping.cend(), "Unsupported patch note type " + text);
    return *result;
}

NotesByType convert(const CommonUtils::PatchNotes &notes)
{
    using Type = CommonUtils::PatchNotesNs::PatchNotesType;
    static const QHash<Type, ContentType> mapping{
        {Type::New, PatchNotesContentTypeNs::New},
        {Type::Fixed, PatchNotesContentTypeNs::Fixed},
        {Type::Improved, PatchNotesContentTypeNs::Improved},
    };
    NotesByType result;
    for (auto it = notes.cbegin(); it != notes.cend(); ++it)
        result.insert(lookUp(mapping, it.key()), it.value());
    return result;
}

QString iconOf(ContentType type)
{
    static const QHash<ContentType, QString> mapping{
        {PatchNotesContentTypeNs::New, QStringLiteral("other/plus.svg")},
        {PatchNotesContentTypeNs::Fixed, QStringLiteral("arrows/arrow-narrow-up-right.svg")},
        {PatchNotesContentTypeNs::Improved, QStringLiteral("other/check.svg")},
    };
    return QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/") + lookUp(mapping, type);
}

QColor colorOf(ContentType type)
{
    static const QHash<ContentType, QRgb> mapping{
        {PatchNotesContentTypeNs::New, 0xEE7F00},
        {PatchNotesContentTypeNs::Fixed, 0x16A163},
        {PatchNotesContentTypeNs::Improved, 0x3D8DF5},
    };
    return QColor::fromRgb(lookUp(mapping, type));
}

} // namespace

struct PatchNotesModel::Impl
{
    std::weak_ptr<DevicesList> deviceList;
    QMap<QString, PatchNotesData> deviceNotes;
    PatchNotesData applicationNotes;
    std::optional<PatchNotesData> currentNotes;
};

PatchNotesModel::PatchNotesModel(const std::shared_ptr<DevicesList> &deviceList)
    : ITranslatable(nullptr)
    , m_impl(std::make_unique<Impl>())
{
    impl().deviceList = deviceList;
}

PatchNotesModel::~PatchNotesModel() = default;

int PatchNotesModel::rowCount(const QModelIndex &) const
{
    return impl().currentNotes ? int(impl().currentNotes->notesByType.size()) : 0;
}

QVariant PatchNotesModel::data(const QModelIndex &index, int role) const
{
    if (!impl().currentNotes || !index.isValid())
        return {};
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), QString());
    const NotesByType &notes = impl().currentNotes->notesByType;
    const auto entry = std::next(notes.cbegin(), index.row());
    const ContentType type = entry.key();
    switch (role) {
    case NoteTypeNameRole:
        // Named in full: the catalogue tool loses this class's name.
        switch (type) {
        case PatchNotesContentTypeNs::New:
            return QCoreApplication::translate("Ui::PatchNotesModel", "New");
        case PatchNotesContentTypeNs::Fixed:
            return QCoreApplication::translate("Ui::PatchNotesModel", "Fixed");
        case PatchNotesContentTypeNs::Improved:
            return QCoreApplication::translate("Ui::PatchNotesModel", "Improved");
        }
        return QString();
    case NoteContentsRole: {
        // The translator's choice, read afresh: it may have just changed.
        const QString language = CommonUtils::readSetting(QStringLiteral("language")).toString();
        const QHash<QString, QStringList> &byLanguage = entry.value();
        if (const auto found = byLanguage.constFind(language); found != byLanguage.cend())
            return *found;
        return byLanguage.value(QStringLiteral("en"));
    }
    case NoteIconRole:
        return iconOf(type);
    case NoteColorRole:
        return colorOf(type);
    }
    return {};
}

QHash<int, QByteArray> PatchNotesModel::roleNames() const
{
    return {
        {NoteTypeNameRole, "noteTypeName"},
        {NoteContentsRole, "noteContents"},
        {NoteIconRole, "noteIcon"},
        {NoteColorRole, "noteColor"},
    };
}

void PatchNotesModel::retranslate()
{
    beginResetModel();
    endResetModel();
}

QString PatchNotesModel::deviceName() const
{
    return impl().currentNotes ? impl().currentNotes->deviceName : QString();
}

bool PatchNotesModel::isDeviceNotes() const
{
    return impl().currentNotes && impl().currentNotes->isDeviceNotes;
}

QString PatchNotesModel::version() const
{
    return impl().currentNotes ? impl().currentNotes->version : QString();
}

bool PatchNotesModel::isEmpty() const
{
    return !impl().currentNotes || impl().currentNotes->notesByType.isEmpty();
}

void PatchNotesModel::requestUpdateNotesForDevice(const QUuid &id)
{
    beginResetModel();
    const std::shared_ptr<DevicesList> deviceList = impl().deviceList.lock();
    NV_ASSERT(deviceList, QString());
    // Whatever is missing selects empty notes, so the popup stays closed.
    PatchNotesData selected;
    selected.isDeviceNotes = true;
    if (const DeviceControllerPtr dev = deviceList->device(id)) {
        if (const auto fwUpdate = dev->manifest().config<DeviceManifest::FeatureId::FwUpdate>())
            selected = impl().deviceNotes.value(fwUpdate->productName, selected);
    }
    impl().currentNotes = selected;
    emit notesChanged();
    endResetModel();
}

void PatchNotesModel::requestUpdateNotesForApplication()
{
    beginResetModel();
    impl().currentNotes = impl().applicationNotes;
    emit notesChanged();
    endResetModel();
}

void PatchNotesModel::onDeviceFwInfoChanged(const QString &productName, const FwUpdateUtils::FwPackageInfo &info)
{
    impl().deviceNotes.insert(productName, PatchNotesData{info.patchNotes.deviceName, true, info.patchNotes.version,
                                                          convert(info.patchNotes.notes)});
}

void PatchNotesModel::onAppSwInfoChanged(const SwUpdateUtils::SwPackageInfo &info)
{
    impl().applicationNotes =
        PatchNotesData{QString(), false, info.patchNotes.version, convert(info.patchNotes.notes)};
}

} // namespace Ui
