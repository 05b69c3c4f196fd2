#pragma once

#include "devices/list/DevicesList.h"
#include "translations/ITranslatable.h"

#include <QAbstractListModel>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace FwUpdateUtils {
struct FwPackageInfo;
}
namespace SwUpdateUtils {
struct SwPackageInfo;
}

namespace Ui {

namespace PatchNotesContentTypeNs {
Q_NAMESPACE
enum EnumValue : int32_t {
    New = 0,
    Fixed = 1,
    Improved = 2,
};
Q_ENUM_NS(EnumValue)
} // namespace PatchNotesContentTypeNs

// The notes of one firmware product or of the application.
struct PatchNotesData
{
    QString deviceName; // empty for the application
    bool isDeviceNotes = false;
    QString version;
    // Per content type: language code -> lines.
    QMap<PatchNotesContentTypeNs::EnumValue, QHash<QString, QStringList>> notesByType;
};

// The patch-notes popup's rows: one per content type of the selected notes,
// in the user's language. Collects the notes that arrive with the firmware
// and software package information; a request selects one set. The lines
// are the maker's servers' text, shown as plain text. GUI thread only.
class PatchNotesModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY notesChanged FINAL)
    Q_PROPERTY(bool isDeviceNotes READ isDeviceNotes NOTIFY notesChanged FINAL)
    Q_PROPERTY(QString version READ version NOTIFY notesChanged FINAL)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY notesChanged FINAL)

public:
    enum Roles {
        NoteTypeNameRole = Qt::UserRole + 1,
        NoteContentsRole,
        NoteIconRole,
        NoteColorRole,
    };
    Q_ENUM(Roles)

    // The list is held weakly.
    explicit PatchNotesModel(const std::shared_ptr<DevicesList> &deviceList);
    ~PatchNotesModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void retranslate() override;

    [[nodiscard]] QString deviceName() const;
    [[nodiscard]] bool isDeviceNotes() const;
    [[nodiscard]] QString version() const;
    [[nodiscard]] bool isEmpty() const;

    // Selects the notes of the device's firmware product; empty notes when
    // the device, its product or its notes are unknown.
    Q_INVOKABLE void requestUpdateNotesForDevice(const QUuid &id);
    Q_INVOKABLE void requestUpdateNotesForApplication();

public slots:
    void onDeviceFwInfoChanged(const QString &productName, const FwUpdateUtils::FwPackageInfo &info);
    void onAppSwInfoChanged(const SwUpdateUtils::SwPackageInfo &info);

signals:
    void notesChanged();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui
