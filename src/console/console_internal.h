// What the console's files share: splitting a line into words and refusing a command's arguments.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace kelvorn::detail {

std::vector<std::string> tokenize(std::string_view line);

[[noreturn]] void refuse(std::string message);

void expectArgs(const Console::Args& args, std::size_t min, std::size_t max,
                std::string_view usage);

}  // namespace kelvorn::detail
