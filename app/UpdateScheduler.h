#pragma once

// When the main window looks for a release to install: a first tick 10 s after the
// window is shown switches to a 12-hour period; every later tick says an install
// is due. The window's Timer1Timer handler drives Tick.

#include <QObject>

class QTimer;

class TUpdateScheduler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFirstInterval = 10000;
    static constexpr int kLongInterval = 43200000;

    explicit TUpdateScheduler(QObject *aParent);

    /// The window timer, object name "Timer1".
    QTimer *Timer() const { return FTimer; }
    void Start();
    void Stop();
    /// One tick of the timer.
    void Tick();

signals:
    /// A release that has been on the web long enough may be installed now.
    void InstallDue();

private:
    QTimer *FTimer = nullptr;
};
