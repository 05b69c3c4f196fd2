#include "qml/Dpi/DpiTestSetup.h"

#include "ui/dpi/DpiBench.h"

#include <QQmlEngine>

namespace TestBench {

DpiTestSetup::DpiTestSetup(QObject *parent)
    : RecordingTestSetup(parent)
{
}

DpiTestSetup::~DpiTestSetup() = default;

QObject *DpiTestSetup::model() const
{
    return &m_bench->model;
}

void DpiTestSetup::bindMouse(bool bound)
{
    if (!m_bench) {
        m_bench = std::make_unique<DpiTest::DpiBench>();
        QQmlEngine::setObjectOwnership(&m_bench->model, QQmlEngine::CppOwnership);
    }
    m_bench->model.setProfileController(nullptr);
    m_bench->sub(m_bench->first)->resetToDefaults();
    if (bound)
        m_bench->model.setProfileController(m_bench->controller(m_bench->mouse));
}

int DpiTestSetup::storedValue(int row) const
{
    return m_bench->sub(m_bench->first)->dpiConfig().at(row).value;
}

QString DpiTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_GALLERY_PATH);
}

} // namespace TestBench
