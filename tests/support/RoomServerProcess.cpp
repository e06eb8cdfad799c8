#include "support/RoomServerProcess.h"

#include <cstdio>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace test_support {

namespace {

// Starts path with args and the environment plus env, its stdout and stderr on a pipe.
int Spawn(const std::string& path, const std::vector<std::string>& args,
          const std::vector<std::pair<std::string, std::string>>& env, int& out, std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
    for (auto& [k, v] : env) envText.push_back(k + "=" + v);
    std::vector<char*> argv, envp;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        error = fmt::format("cannot start {}: {}", path, std::strerror(rc));
        return -1;
    }
    out = fds[0];
    return pid;
}

// Reads what the pipe holds within `wait`; false at its end.
bool ReadSome(int fd, std::string& into, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return true;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
}

int Reap(int pid, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        int status = 0;
        int r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0) return -1;
        if (std::chrono::steady_clock::now() >= end) return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

RoomServerProcess::RoomServerProcess(std::vector<std::pair<std::string, std::string>> extraEnv,
                                     std::chrono::seconds startLimit, const std::string& script) {
    // The source tree: from the environment (the tests), else where the program was built from.
    const char* root = std::getenv("GAME_SOURCE_DIR");
#ifdef GAME_SOURCE_DIR
    std::string dir = root != nullptr ? root : GAME_SOURCE_DIR;
#else
    std::string dir = root != nullptr ? root : ".";
#endif
    extraEnv.emplace_back("HOST", "127.0.0.1");
    extraEnv.emplace_back("PORT", "0");
    pid_ = Spawn("node", {dir + "/server/" + script}, extraEnv, out_, error_);
    if (pid_ < 0) return;
    auto end = std::chrono::steady_clock::now() + startLimit;
    const std::string mark = " listening on 127.0.0.1:";
    while (std::chrono::steady_clock::now() < end) {
        if (!ReadSome(out_, output_, 100)) break;
        auto at = output_.find(mark);
        if (at == std::string::npos) continue;
        auto eol = output_.find('\n', at);
        if (eol == std::string::npos) continue;
        port_ = std::atoi(output_.substr(at + mark.size(), eol - at - mark.size()).c_str());
        if (port_ > 0) return;
    }
    error_ = fmt::format("the room server did not start (is `npm ci --prefix server` done?): {}", output_);
    Stop();
}

RoomServerProcess::~RoomServerProcess() { Stop(); }

long RoomServerProcess::ResidentKiB() const {
    if (pid_ <= 0) return 0;
    std::FILE* status = std::fopen(fmt::format("/proc/{}/status", pid_).c_str(), "r");
    if (status == nullptr) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) break;
    }
    std::fclose(status);
    return kib;
}

std::string RoomServerProcess::Url() const { return fmt::format("http://127.0.0.1:{}", port_); }

void RoomServerProcess::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (Reap(pid_, std::chrono::seconds(3)) == -2) {
            killed_ = true;
            kill(pid_, SIGKILL);
            Reap(pid_, std::chrono::seconds(3));
        }
        pid_ = -1;
    }
    if (out_ >= 0) {
        for (std::size_t before = std::string::npos; before != output_.size();) {
            before = output_.size();
            if (!ReadSome(out_, output_, 0)) break;
        }
        close(out_);
        out_ = -1;
    }
}

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& args,
                           const std::vector<std::pair<std::string, std::string>>& env) {
    std::string error;
    pid_ = Spawn(path, args, env, out_, error);
}

ChildProcess::~ChildProcess() {
    Kill();
    if (out_ >= 0) close(out_);
}

const std::vector<std::string>& ChildProcess::Lines() {
    if (out_ >= 0) {
        while (true) {
            std::string got;
            if (!ReadSome(out_, got, 0) || got.empty()) break;
            partial_ += got;
        }
        std::size_t eol;
        while ((eol = partial_.find('\n')) != std::string::npos) {
            lines_.push_back(partial_.substr(0, eol));
            partial_.erase(0, eol + 1);
        }
    }
    return lines_;
}

bool ChildProcess::WaitForLine(const std::string& part, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    std::size_t seen = 0;
    while (true) {
        const auto& lines = Lines();
        for (; seen < lines.size(); ++seen) {
            if (lines[seen].find(part) != std::string::npos) return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        if (out_ >= 0) {
            pollfd p{out_, POLLIN, 0};
            poll(&p, 1, 20);
        }
    }
}

void ChildProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    Reap(pid_, std::chrono::seconds(5));
    pid_ = -1;
}

void ChildProcess::Signal(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return -1;
    int code = Reap(pid_, limit);
    if (code != -2) pid_ = -1;
    return code;
}

}  // namespace test_support
