#pragma once

#include <QObject>
#include <QVariant>

namespace Ui {

// Whether a QML value names a key: the key screens show their controls only
// while the selected key is one.
class KeyUtils : public QObject
{
    Q_OBJECT

public:
    explicit KeyUtils(QObject *parent = nullptr);
    ~KeyUtils() override;

    // True for any value that converts to a DeviceKey::Id other than None;
    // the value is not checked against the enumeration's range.
    Q_INVOKABLE bool isValidKey(const QVariant &id) const;
};

} // namespace Ui
