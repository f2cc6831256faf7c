/*
 * Accepts or refuses a map kit key by its form alone, records the result, and reports network and
 * permission state to a weakly held delegate on a later run-loop turn.
 */
#include "platform/MapKitManager.h"

#include "platform/MapKitGeneralDelegate.h"
#include "platform/RunLoop.h"

#include <algorithm>

namespace ui {

std::shared_ptr<MapKitManager> MapKitManager::create() { return std::make_shared<MapKitManager>(); }

// "A" repeated 24 times passes; 23 characters, or any '-', fails.
bool MapKitManager::isWellFormedKey(const QString& key) {
    constexpr int keyLength = 24;
    return key.size() == keyLength && std::all_of(key.begin(), key.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
           });
}

bool MapKitManager::start(const QString& key, std::weak_ptr<MapKitGeneralDelegate> delegate) {
    m_started = isWellFormedKey(key);
    const int permission = m_started ? permissionGranted : permissionKeyRefused;
    // Posted, so the delegate hears after start has returned; the network state is always 0.
    RunLoop::main().post([delegate = std::move(delegate), permission] {
        if (auto listener = delegate.lock()) {
            listener->didGetNetworkState(0);
            listener->didGetPermissionState(permission);
        }
    });
    return m_started;
}

}  // namespace ui
