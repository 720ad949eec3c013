/*
 * Reads and replaces the settings text, on disk or in memory, and works out its directory from the
 * environment. The text passes through unparsed. A read tells a file that is absent, which leaves
 * the state at Missing, from one that is there but cannot be read. A write reports failure as
 * returned text, and an empty string means success.
 */
#include "platform/settings_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kelvorn {

namespace {

std::string errnoText() {
    return std::strerror(errno);
}

// The user's home: $HOME, else the password database's entry of the user the game runs as.
std::optional<std::filesystem::path> homeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid());
        pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
        return pw->pw_dir;
    }
    return std::nullopt;
}

}  // namespace

SettingsStorage::Contents FileSettingsStorage::read() {
    Contents out;
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) {
        // A path through a plain file names no file either.
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
            out.state = Contents::State::Unreadable;
            out.error = ec.message();
        }
        return out;
    }
    // On Linux a directory can be opened for reading and fails only at the first read, so it is
    // caught here with a plain reason.
    if (std::filesystem::is_directory(status)) {
        out.state = Contents::State::Unreadable;
        out.error = "it is a directory";
        return out;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        out.state = Contents::State::Unreadable;
        out.error = errnoText();
        return out;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it still counts as Read, with
    // empty text.
    text << in.rdbuf();
    if (in.bad()) {
        out.state = Contents::State::Unreadable;
        out.error = errnoText();
        return out;
    }
    out.state = Contents::State::Read;
    out.text = text.str();
    return out;
}

std::string FileSettingsStorage::write(const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return "cannot make " + file_.parent_path().string() + ": " + ec.message();
    std::string temp = file_.string() + ".XXXXXX";
    // Replaces the X's in `temp` with the name it created, which the rename and the removal below
    // rely on.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "cannot write in " + file_.parent_path().string() + ": " + errnoText();
    std::string failure;
    const char* data = text.data();
    std::size_t left = text.size();
    // One call may accept only part of the text: of 100 bytes it may take 60, and the next round
    // offers the other 40. An interrupted call is tried again.
    while (left > 0 && failure.empty()) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = errnoText();
        } else {
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // The new text is on the disk before it takes the old one's place.
    if (failure.empty() && ::fsync(fd) != 0) failure = errnoText();
    // The descriptor is closed even after a failure, but the first error is the one reported.
    if (::close(fd) != 0 && failure.empty()) failure = errnoText();
    // Reached with a complete file only; any earlier failure leaves the old settings in place.
    if (failure.empty() && std::rename(temp.c_str(), file_.c_str()) != 0) failure = errnoText();
    if (!failure.empty()) {
        std::remove(temp.c_str());
        return "cannot write " + file_.string() + ": " + failure;
    }
    return {};
}

SettingsStorage::Contents MemorySettingsStorage::read() {
    Contents out;
    if (text_) {
        out.state = Contents::State::Read;
        out.text = *text_;
    }
    return out;
}

std::string MemorySettingsStorage::write(const std::string& text) {
    text_ = text;
    ++writes_;
    return {};
}

std::optional<std::filesystem::path> defaultConfigDir() {
    // An empty or relative XDG_CONFIG_HOME is invalid and counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "kelvorn";
    }
    const std::optional<std::filesystem::path> home = homeDir();
    if (!home) return std::nullopt;
    return *home / ".config" / "kelvorn";
}

}  // namespace kelvorn
