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
};
