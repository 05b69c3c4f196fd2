#pragma once

#include "qml/Core/common/RecordingTestSetup.h"

#include <memory>

namespace NumpadTest {
struct NumpadBench;
}

namespace TestBench {

// The numpad model over a fake Kestrel's profile ("bench.model").
class NumpadTestSetup : public RecordingTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model CONSTANT)

public:
    explicit NumpadTestSetup(QObject *parent = nullptr);
    ~NumpadTestSetup() override;

    QObject *model() const;
    // A fresh profile with its default pictures, the model bound to it (or
    // to nothing) and the key of the index selected (-1: none).
    Q_INVOKABLE void bind(int key = 3, bool bound = true);
    // The profile's picture of a key in a line ("Solid 3.webp").
    Q_INVOKABLE QString stored(int key) const;
    Q_INVOKABLE void storeBlack(int key, int picture);
    // A picture of ours handed to the numpad store as a user's import.
    Q_INVOKABLE void importPicture();
    // The model replaces its image and edit models.
    Q_INVOKABLE void replaceModels();
    Q_INVOKABLE QString galleryPath(const QString &name) const;

private:
    // Made at first use: the store's folder follows the application's name,
    // which the test runner sets after the setup is made.
    NumpadTest::NumpadBench &bench() const;

    mutable std::unique_ptr<NumpadTest::NumpadBench> m_bench;
};

} // namespace TestBench
