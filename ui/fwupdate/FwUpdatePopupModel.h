#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace Ui::FwUpdate {

// What the firmware update popup shows of the latest update run: its state,
// the status line and the completed fraction. Only the firmware update model
// writes it; each setter announces and logs a real change only. GUI thread
// only.
class FwUpdatePopupModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged FINAL)

public:
    enum State : int32_t {
        WaitForUpdate = 0,
        Installation = 1,
        SuccessfulCompletion = 2,
        DownloadFailed = 3,
        InstallationFailed = 4,
    };
    Q_ENUM(State)

    FwUpdatePopupModel();
    ~FwUpdatePopupModel() override;

    [[nodiscard]] State state() const;
    [[nodiscard]] QString message() const;
    // From 0 to 1.
    [[nodiscard]] double progress() const;

    void setState(State state);
    void setMessage(const QString &message);
    void setProgress(double progress);

signals:
    void stateChanged();
    void messageChanged();
    void progressChanged();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::FwUpdate
