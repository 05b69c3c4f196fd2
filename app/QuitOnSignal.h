#pragma once

#include <QCoreApplication>
#include <QObject>

#include <csignal>
#include <cstddef>
#include <functional>

// Turns SIGTERM, SIGINT and SIGHUP (a closed terminal, a session's end) into
// a normal quit of the event loop, so that the clean-up at quit runs as it
// does on any other request to quit. A SIGHUP the program was started to
// ignore (nohup) stays ignored. From its end on the signals are caught and
// dropped: the quit is complete, and one arriving then must not end the
// process by the signal.
class QuitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

    // Whether a signal asked to quit: one before the event loop runs is lost
    // there, to be asked again once it does.
    [[nodiscard]] bool requested() const { return m_requested; }
    // What a signal's quit calls; QCoreApplication::quit until set.
    void setQuit(std::function<void()> quit) { m_quit = std::move(quit); }

private:
    static constexpr std::size_t signalCount = 3;

    std::function<void()> m_quit = [] { QCoreApplication::quit(); };
    bool m_requested = false;
    // The quit runs (the event loop has ended): a signal then asks nothing more.
    bool m_quitting = false;
    // What each signal did before: SIGHUP ignored from the start stays so.
    struct sigaction m_before[signalCount] = {};
    bool m_taken[signalCount] = {};
};
