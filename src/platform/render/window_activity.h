#pragma once
// Whether the game's time runs: not while the window is minimised or hidden, nor while a
// phone has sent the app to the background. Each change says whether play just paused or just
// resumed, so the runner can stop the clock and the sound exactly once each way.
namespace engine {

class WindowActivity {
public:
    enum class Change { None, Paused, Resumed };

    Change setMinimized(bool on) { return set(minimized_, on); }
    Change setHidden(bool on) { return set(hidden_, on); }
    Change setInBackground(bool on) { return set(background_, on); }
    bool running() const { return !minimized_ && !hidden_ && !background_; }

private:
    Change set(bool& flag, bool on) {
        const bool was = running();
        flag = on;
        if (was == running()) return Change::None;
        return was ? Change::Paused : Change::Resumed;
    }

    bool minimized_ = false;
    bool hidden_ = false;
    bool background_ = false;
};

}  // namespace engine
