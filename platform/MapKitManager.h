#pragma once
// The map kit's entry point: the app starts it once at launch with its API key. A real map kit
// refuses a malformed key at once; so does ours. Nothing is fetched: our map view draws without
// tiles, so a good key only needs the right form, 24 ASCII letters and digits.
#include <QString>

#include <memory>

namespace ui {

class MapKitGeneralDelegate;

class MapKitManager {
public:
    static constexpr int permissionGranted = 0;
    static constexpr int permissionKeyRefused = -1;

    static std::shared_ptr<MapKitManager> create();

    // Whether `key` has the form of a map kit key.
    static bool isWellFormedKey(const QString& key);

    // Returns whether the key was accepted. The delegate, held weakly, then hears the network and
    // permission state on the main run loop.
    bool start(const QString& key, std::weak_ptr<MapKitGeneralDelegate> delegate = {});
    bool isStarted() const { return m_started; }

    MapKitManager() = default;

private:
    bool m_started = false;
};

}  // namespace ui
