#pragma once
// A tiny HTTP server on 127.0.0.1 for download tests: answers GETs from a table of paths, one
// connection at a time, on a thread of its own. Unknown paths get a 404.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace rh::test {

struct HttpAnswer {
    std::string status = "200 OK";
    std::string body;
    std::string headers;  // extra header lines, each ending in \r\n
};

// A socket bound to a free loopback port; listening or not, as asked.
inline int loopbackSocket(bool listening, int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (listening) listen(fd, 8);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::map<std::string, HttpAnswer> answers) : answers_(std::move(answers)) {
        fd_ = loopbackSocket(true, port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            answer(c);
            close(c);
        }
    }
    void answer(int c) {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<size_t>(n));
        }
        ++requests_;
        auto start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        auto it = answers_.find(path);
        HttpAnswer a = it != answers_.end() ? it->second : HttpAnswer{"404 Not Found", "no such file", ""};
        std::string reply = "HTTP/1.1 " + a.status + "\r\nContent-Length: " + std::to_string(a.body.size()) +
                            "\r\nConnection: close\r\n" + a.headers + "\r\n" + a.body;
        // The client may hang up once it has enough; that is not an error here.
        for (size_t sent = 0; sent < reply.size();) {
            ssize_t n = send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    std::map<std::string, HttpAnswer> answers_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace rh::test
