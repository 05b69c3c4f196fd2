#pragma once

#include "devices/types/Lightings.h"
#include "keys/ids/DeviceKey.h"

#include <QColor>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <variant>

namespace DeviceProtocol::Lightings {

struct Dual
{
    QColor first;
    QColor second;

    friend bool operator==(const Dual &, const Dual &) = default;
};

struct GradientStop
{
    QColor color;
    double t = 0; // position along the gradient

    friend bool operator==(const GradientStop &, const GradientStop &) = default;
};

using Gradient = QList<GradientStop>;

// The alternative's position is stored by profile files: never reorder.
using LayerColor = std::variant<QColor, Dual, Gradient>;

struct LightingLayer
{
    QUuid id; // custom layers have a non-null one
    LightingEffect effect = LightingEffect::Unassigned;
    LayerColor color;
    LightingDirection direction = LightingDirection::Unknown;
    int speed = 0;
    int brightness = 0; // percent
    QString name;       // as the device stores it
    QList<DeviceKey::Id> assignments;

    friend bool operator==(const LightingLayer &, const LightingLayer &) = default;
};

// "#rrggbb", "Dual[#..;#..]" or "Gradient[{t:0 #..}; ...]".
QString colorText(const LayerColor &color);
// "LightingLayer{Static; #ff0000; direction:Up; speed:50; brightness:80%; {}}";
// the id and name are left out.
QString layerText(const LightingLayer &layer);

QDebug operator<<(QDebug debug, const LayerColor &color);
QDebug operator<<(QDebug debug, const LightingLayer &layer);

} // namespace DeviceProtocol::Lightings

Q_DECLARE_METATYPE(DeviceProtocol::Lightings::LightingLayer)
