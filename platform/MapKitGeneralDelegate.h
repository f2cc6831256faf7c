#pragma once
// Told how the map kit's start went. Both calls are optional.
namespace ui {

class MapKitGeneralDelegate {
public:
    virtual ~MapKitGeneralDelegate() = default;
    // 0 when the map kit can reach what it needs; ours draws without tiles, so it always can.
    virtual void didGetNetworkState(int /*errorCode*/) {}
    // 0 when the key was accepted, otherwise the reason it was refused (see MapKitManager).
    virtual void didGetPermissionState(int /*errorCode*/) {}
};

}  // namespace ui
