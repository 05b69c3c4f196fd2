#pragma once

#include "qml/Core/common/RecordingTestSetup.h"

#include <memory>

namespace DpiTest {
struct DpiBench;
}

namespace TestBench {

// The DPI panel's model over a fake mouse's profile ("bench.model").
class DpiTestSetup : public RecordingTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model CONSTANT)

public:
    explicit DpiTestSetup(QObject *parent = nullptr);
    ~DpiTestSetup() override;

    QObject *model() const;
    // A fresh profile collection with the model bound to its mouse (or to
    // nothing).
    Q_INVOKABLE void bindMouse(bool bound = true);
    // The level the profile holds.
    Q_INVOKABLE int storedValue(int row) const;
    Q_INVOKABLE QString galleryPath() const;

private:
    std::unique_ptr<DpiTest::DpiBench> m_bench;
};

} // namespace TestBench
