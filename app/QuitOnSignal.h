#pragma once

#include <QObject>

// Turns SIGTERM and SIGINT into a normal quit of the event loop, so that the
// clean-up at quit runs as it does on any other request to quit.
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
    bool m_requested = false;
};
