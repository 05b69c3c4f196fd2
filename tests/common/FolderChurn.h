#pragma once

// Files that come and go in a folder while a test runs, as a second run, a
// user or a cleaner makes and removes them: a thread of its own removes and
// writes "<stem>-<n>.log" files there in a loop, some 20 of them at any
// moment, until it is destroyed.

#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

namespace TestSupport {

class FolderChurn
{
public:
    explicit FolderChurn(const QString &folder, const QString &stem = QStringLiteral("Tavrin_churn"))
        : m_thread([this, folder, stem] {
            const auto name = [&](int i) { return QStringLiteral("%1/%2-%3.log").arg(folder, stem).arg(i % 40); };
            for (int i = 0; !m_done; ++i) {
                QFile::remove(name(i));
                QFile file(name(i + 20));
                if (file.open(QIODevice::WriteOnly))
                    file.write("churn\n");
            }
        })
    {
    }
    ~FolderChurn()
    {
        m_done = true;
        m_thread.join();
    }
    FolderChurn(const FolderChurn &) = delete;
    FolderChurn &operator=(const FolderChurn &) = delete;

private:
    std::atomic<bool> m_done {false};
    std::thread m_thread;
};

} // namespace TestSupport
