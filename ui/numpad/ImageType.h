#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QObject>

namespace Ui::Numpad {

// The image kinds as the numpad screen's tabs offer them; None: no tab.
// Not the profile's values (Custom 0, Solid 1, Black 2): the screen model
// converts between the two.
namespace ImageType {
Q_NAMESPACE
enum EnumType { None = 0, Custom = 1, Solid = 2, Black = 3 };
Q_ENUM_NS(EnumType)
} // namespace ImageType

} // namespace Ui::Numpad

Q_DECLARE_METATYPE(Ui::Numpad::ImageType::EnumType)
