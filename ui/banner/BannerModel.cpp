#include "ui/banner/BannerModel.h"

namespace Ui::Banner {

BannerModel::BannerModel(const std::shared_ptr<::Translator::Translator> &translator, QObject *parent)
    : QObject(parent)
    , m_translator(translator)
{
}

BannerModel::~BannerModel() = default;
} // namespace Ui::Banner
