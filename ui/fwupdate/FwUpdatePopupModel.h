#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace Ui::FwUpdate {

// What the firmware update popup shows of the latest update run: its state,
// the status line and the completed fraction, which only the firmware update
// model writes; and whether the program's quit waits for the installation's
// end, and whether the session manager's logout was put off for it, which
// the program's root tells. Each setter announces and logs a real
// change only. GUI thread only.
class FwUpdatePopupModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged FINAL)
    Q_PROPERTY(bool quitWaits READ quitWaits NOTIFY quitWaitsChanged FINAL)
    Q_PROPERTY(bool logoutPutOff READ logoutPutOff NOTIFY logoutPutOffChanged FINAL)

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
    // A quit asked while the installation runs: the program ends once it has
    // ended, and the popup says so.
    [[nodiscard]] bool quitWaits() const;
    // The session manager's logout asked while the installation runs was
    // put off: the user is to log out again once it has ended, which the
    // popup says.
    [[nodiscard]] bool logoutPutOff() const;

    void setState(State state);
    void setMessage(const QString &message);
    void setProgress(double progress);
    void setQuitWaits(bool waits);
    void setLogoutPutOff(bool putOff);

signals:
    void stateChanged();
    void messageChanged();
    void progressChanged();
    void quitWaitsChanged();
    void logoutPutOffChanged();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::FwUpdate
