#include "ui/illumination/LightingEnums.h"

namespace Ui::Illumination {

void registerLightingMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<Modes>();
        qRegisterMetaType<Effects>();
        qRegisterMetaType<Directions>();
        qRegisterMetaType<ColorModes>();
        qRegisterMetaType<LayerId>("LayerId");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace Ui::Illumination
