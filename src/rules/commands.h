// The player's acts as plain values: what a drag, a click on an ability button, a press on a base
// with an armed ability, the pause and the tutorial windows' OK buttons come to once the pointer
// input is resolved. The level carries them out through one entry point, and each has a text
// form in the console's own words (docs/console.md), read back strictly, which the replay files
// keep one a line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "rules/battle_events.h"

namespace kelvorn {

enum class CommandKind {
    Send,        // `send FROM TO`: half of FROM's warriors march to TO
    Throw,       // `throw FROM TO`: the armed catapult throws from FROM at TO
    Arm,         // `arm ABILITY`: the ability's button, while it is not armed
    Cancel,      // `cancel ABILITY`: the arming taken back (the button again, or a base it refuses)
    Apply,       // `apply BASE`: the armed ability (boom, bomber or reinforcements) on a base
    Pause,       // `pause`
    Resume,      // `resume`
    TutorialOk,  // `tutorialOk N`: the OK button of tutorial N's window (1 to 9)
    Leave,       // `leave`: the level left for another screen while in play
    Restart,     // `restart`: the level started again while in play
};

// The four abilities (rules/battle_events.h), by the names the console's `abilities` field gives
// them.
std::string_view abilityWord(AbilityId ability);
std::optional<AbilityId> abilityFromWord(std::string_view word);

struct Command {
    CommandKind kind = CommandKind::Pause;
    std::string from;                         // Send, Throw: the source base; Apply: the base
    std::string to;                           // Send, Throw: the target base
    AbilityId ability = AbilityId::Catapult;  // Arm, Cancel
    int tutorial = 0;                         // TutorialOk

    static Command send(std::string from, std::string to);
    static Command throwAt(std::string from, std::string to);
    static Command arm(AbilityId ability);
    static Command cancel(AbilityId ability);
    static Command apply(std::string base);
    static Command pause();
    static Command resume();
    static Command tutorialOk(int number);
    static Command leave();
    static Command restart();

    bool operator==(const Command&) const = default;
};

// The longest base name a command takes; base names are letters, digits and '_'.
inline constexpr std::size_t MaxBaseName = 64;
inline constexpr int FirstTutorial = 1;
inline constexpr int LastTutorial = 9;

// The text form: the command word, then its arguments, one space apart.
std::string formatCommand(const Command& command);

// Reads a text form back: exactly the words formatCommand writes, single spaces, nothing more.
// Anything else gives the reason it was refused.
struct CommandRefusal {
    std::string reason;
};
std::variant<Command, CommandRefusal> parseCommand(std::string_view text);

// Whoever watches the level's commands: each one as the level takes it, with the number of frames
// the level had run when it came (commands come between frames), and the end of the level.
enum class LevelResult { Won, Lost, Left };
std::string_view resultWord(LevelResult result);

class CommandObserver {
public:
    virtual ~CommandObserver() = default;
    virtual void commandTaken(std::uint64_t frame, const Command& command) = 0;
    virtual void levelEnded(std::uint64_t frame, LevelResult result) = 0;
};

}  // namespace kelvorn
