#pragma once
// Messages from native code (SDK callbacks, possibly on other threads), delivered on the main
// thread once per frame to the named object's components that publish the named operation.
#include <mutex>
#include <string>
#include <vector>

namespace rh {

struct NativeMessage {
    std::string object;
    std::string method;
    std::string argument;
};

class NativeMessageQueue {
public:
    void post(std::string object, std::string method, std::string argument) {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(object), std::move(method), std::move(argument)});
    }
    // Moves out everything queued so far; messages posted while delivering wait for the next frame.
    void drain(std::vector<NativeMessage>& out) {
        std::lock_guard lock(mutex_);
        out.swap(queue_);
        queue_.clear();
    }
    bool empty() {
        std::lock_guard lock(mutex_);
        return queue_.empty();
    }

private:
    std::mutex mutex_;
    std::vector<NativeMessage> queue_;
};

}  // namespace rh
