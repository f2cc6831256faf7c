#pragma once
// A key-frame animation of a layer's transform: the view is shown passing through `values` at
// `keyTimes` (fractions of the duration). Before the first key time it shows the first value,
// after the last the last one. Without key times (or with a count that does not match the values)
// the frames are spread evenly.
#include "platform/Animation.h"
#include "platform/Geometry.h"

#include <QString>
#include <vector>

namespace ui {

class KeyframeAnimation : public Animation {
public:
    static std::shared_ptr<KeyframeAnimation> create(const QString& keyPath = QStringLiteral("transform"));
    explicit KeyframeAnimation(QString keyPath) : m_keyPath(std::move(keyPath)) {}

    const QString& keyPath() const { return m_keyPath; }
    const std::vector<Transform>& values() const { return m_values; }
    void setValues(std::vector<Transform> values) { m_values = std::move(values); }
    const std::vector<double>& keyTimes() const { return m_keyTimes; }
    void setKeyTimes(std::vector<double> times) { m_keyTimes = std::move(times); }
    // Timing between consecutive frames; the last entry serves the remaining gaps, none is linear.
    const std::vector<TimingFunction>& timingFunctions() const { return m_timingFunctions; }
    void setTimingFunctions(std::vector<TimingFunction> functions) { m_timingFunctions = std::move(functions); }

    // The transform shown at run-loop time `time`.
    Transform valueAt(double time) const;

private:
    double keyTime(size_t index) const;

    QString m_keyPath;
    std::vector<Transform> m_values;
    std::vector<double> m_keyTimes;
    std::vector<TimingFunction> m_timingFunctions;
};

}  // namespace ui
