#pragma once


#include <QObject>

#include <memory>

class DevicesList;
namespace Translator {
class Translator;
}

namespace Ui::Tutorial {

// The tutorial. Until its screen is built it keeps what the core model gives it.
class TutorialModel : public QObject
{
    Q_OBJECT

public:
    TutorialModel(const std::shared_ptr<DevicesList> &devicesList, const std::shared_ptr<::Translator::Translator> &translator);
    ~TutorialModel() override;

private:
    std::weak_ptr<DevicesList> m_devicesList;
    std::weak_ptr<::Translator::Translator> m_translator;
};

} // namespace Ui::Tutorial
