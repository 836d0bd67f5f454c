#include "platform/core/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/data_folder.h"

namespace rh {

DataFolderLock::DataFolderLock(const std::string& folder) {
    // Private and never through a link, like every file of the folder; it holds nothing.
    fd_ = openPrivateFile(folder + "/" + kFileName, O_RDWR);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    // flock rather than fcntl's record locks: those belong to the whole process, so a second
    // holder inside one process would never be refused, and closing any descriptor of the file
    // would drop them.
    int rc;
    while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        state_ = State::held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::busy;
    } else {
        error_ = std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace rh
