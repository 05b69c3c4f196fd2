#pragma once

#include <QObject>

#include <csignal>
#include <cstddef>

// Turns SIGTERM, SIGINT and SIGHUP (a closed terminal, a session's end) into
// a normal quit of the event loop, so that the clean-up at quit runs as it
// does on any other request to quit. A SIGHUP the program was started to
// ignore (nohup) stays ignored.
class QuitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

    // Whether a signal asked to quit: one before the event loop runs is lost
    // there, to be asked again once it does.
    [[nodiscard]] bool requested() const { return m_requested; }

private:
    static constexpr std::size_t signalCount = 3;

    bool m_requested = false;
    // The quit runs (the event loop has ended): a signal then asks nothing more.
    bool m_quitting = false;
    // What each signal did before, given back at the end.
    struct sigaction m_before[signalCount] = {};
    bool m_taken[signalCount] = {};
};
