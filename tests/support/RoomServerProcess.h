#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// The project's room server (server/, on Node.js) started for one test on a free port of 127.0.0.1,
// and stopped with it. Started() is false (and Error() says why) when it did not print its
// listening line in time.
class RoomServerProcess {
public:
    // extraEnv: NAME=VALUE pairs for the server (its limits, say).
    explicit RoomServerProcess(std::vector<std::pair<std::string, std::string>> extraEnv = {},
                               std::chrono::seconds startLimit = std::chrono::seconds(20),
                               const std::string& script = "index.js");
    ~RoomServerProcess();
    RoomServerProcess(const RoomServerProcess&) = delete;
    RoomServerProcess& operator=(const RoomServerProcess&) = delete;

    bool Started() const { return port_ != 0; }
    const std::string& Error() const { return error_; }
    int Port() const { return port_; }
    // The server's resident memory in KiB (0 when it is not running).
    long ResidentKiB() const;
    // "http://127.0.0.1:PORT"
    std::string Url() const;
    // What the server printed so far (read on Stop and while starting).
    const std::string& Output() const { return output_; }
    void Stop();
    // Whether the last Stop had to kill the server because it did not end on SIGTERM.
    bool Killed() const { return killed_; }

private:
    bool killed_ = false;
    int pid_ = -1;
    int out_ = -1;
    int port_ = 0;
    std::string error_;
    std::string output_;
};

// A child process of the test (path and arguments); Kill ends it at once, as a crash would.
class ChildProcess {
public:
    ChildProcess(const std::string& path, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& env);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool Running() const { return pid_ > 0; }
    // Lines the child printed so far (reads what is there without waiting).
    const std::vector<std::string>& Lines();
    // Waits up to `limit` for a line that contains `part`.
    bool WaitForLine(const std::string& part, std::chrono::milliseconds limit);
    void Kill();
    // Sends the child `signal` (SIGTERM, say) and leaves it running.
    void Signal(int signal);
    // Waits up to `limit` for the child to end; its exit code, or -1.
    int Wait(std::chrono::milliseconds limit);

private:
    int pid_ = -1;
    int out_ = -1;
    std::string partial_;
    std::vector<std::string> lines_;
};

}  // namespace test_support
