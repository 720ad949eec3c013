/*
 * Keeps finished plays as files in one folder and finds them again by the figures in their names.
 * keep writes the new play first and only then thins out the files of the same level, so older
 * plays go only once the new one is in place. fastestWin judges by file names alone, and
 * readFastestWin opens just the one file it picks. The folder is scanned afresh for each call, so
 * no list in memory can disagree with the disk.
 */
#include "rules/replay_shelf.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace kelvorn {

namespace {

// The pairs come in whatever order the directory gives, so callers compare sequence numbers and
// never rely on position. An empty or missing folder gives an empty list.
std::vector<std::pair<ReplayName, std::filesystem::path>> filesIn(
    const std::filesystem::path& folder) {
    std::vector<std::pair<ReplayName, std::filesystem::path>> files;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        if (auto name = parseReplayFileName(entry.path().filename().string())) {
            files.emplace_back(*name, entry.path());
        }
    }
    return files;
}

}  // namespace

bool ReplayShelf::keep(const Replay& replay, LevelResult result, std::uint64_t frames, Log& log) {
    // Set before anything can fail, so lastPlayed() holds this play even when there is no folder
    // or the write fails.
    lastPlayed_ = replay;
    if (folder_.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    auto files = filesIn(folder_);
    std::uint64_t sequence = 1;
    // Numbers run across all levels: with 3 and 41 in the folder, whatever their levels, the next
    // play is 42. An empty folder starts at 1.
    for (const auto& [name, path] : files) sequence = std::max(sequence, name.sequence + 1);
    const ReplayName name{replay.level, sequence, result, frames};
    const std::filesystem::path file = folder_ / replayFileName(name);
    // Written whole beside its place, then put there: a file cut short is never left behind.
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << writeReplay(replay);
        // Closing flushes what is still buffered, so a full disk shows in the stream's state
        // tested next, before the rename.
        out.close();
        if (!out) {
            std::filesystem::remove(part, ec);
            log.line("replays: cannot write " + file.string());
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        log.line("replays: cannot write " + file.string());
        return false;
    }
    // The folder was listed before this file existed; without this the new play would not count
    // among the last of its level.
    files.emplace_back(name, file);
    std::vector<ReplayName> names;
    for (const auto& [n, path] : files) {
        if (n.level == replay.level) names.push_back(n);
    }
    const std::vector<ReplayName> kept = replaysToKeep(names);
    for (const auto& each : files) {
        const ReplayName& n = each.first;
        if (n.level != replay.level) continue;
        const std::uint64_t play = n.sequence;
        // The sequence alone tells plays apart, since no two plays numbered above share one.
        const bool keepIt = std::any_of(kept.begin(), kept.end(),
                                        [play](const ReplayName& k) { return k.sequence == play; });
        // A file that cannot be removed does not turn the result to false: the new play is already
        // written.
        if (!keepIt) std::filesystem::remove(each.second, ec);
    }
    return true;
}

std::optional<ReplayName> ReplayShelf::fastestWin(unsigned level) const {
    std::optional<ReplayName> best;
    for (const auto& [name, path] : filesIn(folder_)) {
        if (name.level != level || name.result != LevelResult::Won) continue;
        // Equal frames go to the lower sequence, as in replaysToKeep: of wins 42 and 57, both of
        // 5,400 frames, 42 is chosen whatever order the directory lists them in.
        if (!best || name.frames < best->frames ||
            (name.frames == best->frames && name.sequence < best->sequence)) {
            best = name;
        }
    }
    return best;
}

std::optional<Replay> ReplayShelf::readFastestWin(unsigned level, Log& log) const {
    const auto best = fastestWin(level);
    if (!best) return std::nullopt;
    // The path is rebuilt from the figures, so replayFileName must give back the very name that
    // parseReplayFileName took apart.
    const std::filesystem::path file = folder_ / replayFileName(*best);
    auto read = readReplayFile(file);
    if (auto* fault = std::get_if<ReplayFault>(&read)) {
        log.warn("replays: " + file.string() + ": " + fault->text());
        return std::nullopt;
    }
    return std::get<Replay>(std::move(read));
}

std::variant<Replay, ReplayFault> readReplayFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return ReplayFault{0, "cannot be read"};
    // A file far larger than any play makes is refused before it is read.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > MaxReplayFileBytes) return ReplayFault{0, "is too large to be a replay"};
    std::ostringstream text;
    text << in.rdbuf();
    return readReplay(text.str(), KELVORN_VERSION);
}

}  // namespace kelvorn
