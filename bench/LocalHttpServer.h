// A small HTTP server on 127.0.0.1 for the benchmarks' remote media: every request gets the
// file whole (HTTP/1.0, no byte ranges), as MPEG-TS. It runs on threads of its own until it
// is destroyed; a client that goes away just ends its connection.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace MardelBench {

class LocalHttpServer {
 public:
  // Serves the file's bytes; Port() is 0 when the socket did not open.
  explicit LocalHttpServer(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    body_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || body_.empty() ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::lock_guard lock(mutex_);
    for (std::thread& connection : connections_) connection.join();
    if (listener_ >= 0) ::close(listener_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  // The URL of the file on this server.
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/clip.ts"; }

 private:
  void Accept() {
    while (!stop_) {
      pollfd ready{listener_, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, client] { Serve(client); });
    }
  }
  // Reads the request, then sends the header and the file until done, stopped or refused.
  void Serve(int client) {
    std::string request;
    char buffer[4096];
    while (!stop_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd ready{client, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    const std::string header = "HTTP/1.0 200 OK\r\nContent-Type: video/mp2t\r\nContent-Length: " +
                               std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n";
    bool sent = ::send(client, header.data(), header.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(header.size());
    for (std::size_t at = 0; sent && !stop_ && at < body_.size();) {
      pollfd ready{client, POLLOUT, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      const ssize_t n =
          ::send(client, body_.data() + at, std::min<std::size_t>(65536, body_.size() - at),
                 MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno != EAGAIN) sent = false;
      if (n > 0) at += static_cast<std::size_t>(n);
    }
    ::close(client);
  }

  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
};

}  // namespace MardelBench
