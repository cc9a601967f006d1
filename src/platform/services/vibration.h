#pragma once
// Device vibration (Service Locator with a default): the game calls Vibration::vibrate(); the
// application installs the backend of the device it runs on (Installed<VibrationBackend>,
// locator.h). Without one, the default backend writes the log line "vibrate". Frame-loop
// thread only.
namespace engine {

class VibrationBackend {
public:
    virtual ~VibrationBackend() = default;
    // One short vibration of the device.
    virtual void vibrate() = 0;
};

// The default: the log line "vibrate", at log level.
class LogVibration : public VibrationBackend {
public:
    void vibrate() override;
};

// The device's own motor, for a window: in the browser build the page's navigator.vibrate,
// where the browser has one and the player has touched the page (browsers refuse it before);
// elsewhere (a desktop has no motor), and without those, the default's log line.
class DeviceVibration : public VibrationBackend {
public:
    static constexpr int kMilliseconds = 200;
    void vibrate() override;
};

// For tests: counts the vibrations it was asked for.
class RecordingVibration : public VibrationBackend {
public:
    void vibrate() override { ++count_; }
    int count() const { return count_; }

private:
    int count_ = 0;
};

class Vibration {
public:
    static void vibrate();
    // The installed backend, or the default.
    static VibrationBackend& backend();
};

}  // namespace engine
