// The diagnostic log. Lines go to standard error (when asked) and are kept so the console can
// hand them out with its `log` command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvorn {

class Log {
public:
    explicit Log(bool toStderr = true) : toStderr_(toStderr) {}
    void line(std::string_view text);
    void warn(std::string_view text);  // the same line, marked as a warning
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines since the last call, in order.
    std::vector<std::string> take();

private:
    bool toStderr_;
    std::vector<std::string> lines_;
    std::size_t taken_ = 0;
};

}  // namespace kelvorn
