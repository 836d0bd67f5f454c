#pragma once
// One game per data folder. Two copies saving into the same store would each overwrite the
// other's progress, so the first takes an exclusive lock on a file in the folder and the others
// learn it is taken. The system lets the lock go when the process ends, however it ends, so a
// crash or a kill never leaves the folder locked.
#include <string>

namespace rh {

class DataFolderLock {
public:
    enum class State {
        held,         // this process has the folder
        busy,         // another process has it
        unavailable,  // no lock could be taken (error() says why): nothing tells copies apart
    };

    static constexpr const char* kFileName = "reefhunt.lock";

    // Takes the lock on `folder`/reefhunt.lock at once, never waiting for it.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::unavailable;
    std::string error_;
};

}  // namespace rh
