#pragma once

#include "services/firmware/McuUpdateInfo.h"
#include "translations/ITranslatable.h"

#include <QAbstractListModel>

#include <memory>

namespace Ui::FwUpdate {

// One row per MCU of the device the firmware update model serves: its name,
// its current version, a newer one on offer, and whether the current one is
// valid (below 99.99.9999). Rows change only as a whole, their names also
// with the language. GUI thread only.
class FwVersionsModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT
    Q_PROPERTY(bool hasSeveralMcus READ hasSeveralMcus NOTIFY hasSeveralMcusChanged FINAL)
    Q_PROPERTY(bool newVersionAvailable READ newVersionAvailable NOTIFY newVersionAvailableChanged FINAL)

public:
    enum Role {
        McuNameRole = Qt::UserRole,
        CurrentMcuFwVersionRole,
        AvailableMcuFwVersionRole,
        McuFwVersionValidRole,
    };

    FwVersionsModel();
    ~FwVersionsModel() override;

    // Resets the model, also with the same list.
    void setMcuUpdateInfo(const QList<FwUpdateUtils::McuUpdateInfo> &infos);

    [[nodiscard]] bool hasSeveralMcus() const;
    [[nodiscard]] bool newVersionAvailable() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void retranslate() override;

    // Versions from this one on mark a controller that does not answer.
    static const QVersionNumber &invalidVersion();

signals:
    void hasSeveralMcusChanged();
    void newVersionAvailableChanged();

private:
    QString mcuName(const FwUpdateUtils::McuUpdateInfo &info) const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::FwUpdate
