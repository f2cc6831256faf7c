#pragma once
// Tells when the application has settled for a screenshot: no network request in flight, no
// animation running that will end (a spinning indicator never does), no web page loading, no
// notice waiting to hide itself, and that for a little while (a completion that arrives may start
// the next request or animation). The same command thus gives the same picture every run.
#include <functional>

class QTimer;

namespace ui {

class SettleWatch {
public:
    // How long everything must stay quiet, and how often it is looked at, in seconds.
    static constexpr double kQuietPeriod = 0.3;
    static constexpr double kPollInterval = 0.05;

    // `done(settled)` runs once: settled, or not settled when `timeout` seconds ran out first.
    SettleWatch(double timeout, std::function<void(bool settled)> done);
    ~SettleWatch();
    SettleWatch(const SettleWatch&) = delete;
    SettleWatch& operator=(const SettleWatch&) = delete;

    void start();
    // What it watches, as it stands now.
    static bool isQuiet();

private:
    void poll();

    double m_timeout;
    std::function<void(bool)> m_done;
    QTimer* m_timer = nullptr;
    double m_started = 0;
    double m_quietSince = -1;
};

}  // namespace ui
