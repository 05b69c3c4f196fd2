#pragma once


#include <QObject>

#include <memory>

namespace Translator {
class Translator;
}

namespace Ui::Banner {

// The home screen's banner. Until its screen is built it keeps what the core model gives it.
class BannerModel : public QObject
{
    Q_OBJECT

public:
    BannerModel(const std::shared_ptr<::Translator::Translator> &translator, QObject *parent = nullptr);
    ~BannerModel() override;

private:
    std::weak_ptr<::Translator::Translator> m_translator;
};

} // namespace Ui::Banner
