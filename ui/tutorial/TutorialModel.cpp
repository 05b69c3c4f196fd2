#include "ui/tutorial/TutorialModel.h"

namespace Ui::Tutorial {

TutorialModel::TutorialModel(const std::shared_ptr<DevicesList> &devicesList, const std::shared_ptr<::Translator::Translator> &translator)
    : QObject(nullptr)
    , m_devicesList(devicesList)
    , m_translator(translator)
{
}

TutorialModel::~TutorialModel() = default;
} // namespace Ui::Tutorial
