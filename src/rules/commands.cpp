/*
 * Turns player commands into lines of text and back, with one table of words, kinds and argument
 * counts serving both directions. Going out, formatCommand finds the word by kind and appends the
 * arguments unchecked. Coming in, parseCommand splits the line, finds the word, checks the
 * argument count and then the arguments, and returns either a command or the reason of the first
 * check that failed. The named constructors and the parser both start from default fields and set
 * just those the kind uses, so equal commands compare equal however they were made.
 */
#include "rules/commands.h"

#include <array>
#include <charconv>
#include <vector>

namespace kelvorn {

namespace {

bool baseNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Empty when `name` can name a base, else why not.
std::string baseNameFault(std::string_view name) {
    // Length is judged first, so an overlong name gets that reason even if it also holds bad
    // characters. An empty name would pass here; splitWords keeps empty words from arriving.
    if (name.size() > MaxBaseName) {
        return "a base name has at most " + std::to_string(MaxBaseName) + " characters";
    }
    for (char c : name) {
        if (!baseNameChar(c)) return "a base name has only letters, digits and '_'";
    }
    return {};
}

// The words of a line split at single spaces; an empty word (two spaces, a space at either end)
// makes the line malformed.
std::optional<std::vector<std::string_view>> splitWords(std::string_view text) {
    // The words are views into `text`, not copies, so they last only as long as the caller's
    // buffer.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = text.find(' ', start);
        // On the last word `space` is npos and the count becomes huge, which substr cuts to what
        // is left. For "pause " the second round starts at 6, the end of the text, gets an empty
        // word and refuses the line.
        const std::string_view word = text.substr(start, space - start);
        if (word.empty()) return std::nullopt;
        words.push_back(word);
        if (space == std::string_view::npos) return words;
        start = space + 1;
    }
}

struct Form {
    std::string_view word;
    CommandKind kind;
    std::size_t arguments;
    std::string_view usage;
};

// Both directions read this table, so a new command needs a row here as well as a case in
// formatCommand and parseCommand. `arguments` leaves out the command word itself.
constexpr std::array<Form, 10> Forms{{
    {"send", CommandKind::Send, 2, "send FROM TO"},
    {"throw", CommandKind::Throw, 2, "throw FROM TO"},
    {"arm", CommandKind::Arm, 1, "arm ABILITY"},
    {"cancel", CommandKind::Cancel, 1, "cancel ABILITY"},
    {"apply", CommandKind::Apply, 1, "apply BASE"},
    {"pause", CommandKind::Pause, 0, "pause"},
    {"resume", CommandKind::Resume, 0, "resume"},
    {"tutorialOk", CommandKind::TutorialOk, 1, "tutorialOk N"},
    {"leave", CommandKind::Leave, 0, "leave"},
    {"restart", CommandKind::Restart, 0, "restart"},
}};

const Form& formOf(CommandKind kind) {
    for (const Form& f : Forms) {
        if (f.kind == kind) return f;
    }
    // Each kind in the enum has a row, so this return serves only a value cast from outside it.
    return Forms.front();
}

}  // namespace

std::string_view abilityWord(AbilityId ability) {
    return abilityIdName(ability);
}

std::optional<AbilityId> abilityFromWord(std::string_view word) {
    for (std::size_t i = 0; i < AbilityIds; ++i) {
        const auto ability = static_cast<AbilityId>(i);
        // Compares with the same names abilityWord writes, so the two stay inverse; the match is
        // exact, case included.
        if (abilityIdName(ability) == word) return ability;
    }
    return std::nullopt;
}

std::string_view resultWord(LevelResult result) {
    switch (result) {
        case LevelResult::Won:
            return "won";
        case LevelResult::Lost:
            return "lost";
        case LevelResult::Left:
            break;
    }
    return "left";
}

namespace {

// A command of this kind with nothing else set.
Command ofKind(CommandKind kind) {
    Command c;
    c.kind = kind;
    return c;
}

}  // namespace

Command Command::send(std::string from, std::string to) {
    Command c = ofKind(CommandKind::Send);
    c.from = std::move(from);
    c.to = std::move(to);
    return c;
}
Command Command::throwAt(std::string from, std::string to) {
    // Borrows send for the two bases; the kind must be changed afterwards, since send sets its
    // own.
    Command c = send(std::move(from), std::move(to));
    c.kind = CommandKind::Throw;
    return c;
}
Command Command::arm(AbilityId ability) {
    Command c = ofKind(CommandKind::Arm);
    c.ability = ability;
    return c;
}
Command Command::cancel(AbilityId ability) {
    Command c = arm(ability);
    c.kind = CommandKind::Cancel;
    return c;
}
Command Command::apply(std::string base) {
    Command c = ofKind(CommandKind::Apply);
    // The single base goes in `from` and `to` stays empty, just as parseCommand fills them.
    c.from = std::move(base);
    return c;
}
Command Command::pause() {
    return ofKind(CommandKind::Pause);
}
Command Command::resume() {
    return ofKind(CommandKind::Resume);
}
Command Command::tutorialOk(int number) {
    Command c = ofKind(CommandKind::TutorialOk);
    c.tutorial = number;
    return c;
}
Command Command::leave() {
    return ofKind(CommandKind::Leave);
}
Command Command::restart() {
    return ofKind(CommandKind::Restart);
}

std::string formatCommand(const Command& command) {
    std::string text(formOf(command.kind).word);
    switch (command.kind) {
        case CommandKind::Send:
        case CommandKind::Throw:
            text += ' ' + command.from + ' ' + command.to;
            break;
        case CommandKind::Arm:
        case CommandKind::Cancel:
            text += ' ';
            text += abilityWord(command.ability);
            break;
        case CommandKind::Apply:
            text += ' ' + command.from;
            break;
        case CommandKind::TutorialOk:
            text += ' ' + std::to_string(command.tutorial);
            break;
        case CommandKind::Pause:
        case CommandKind::Resume:
        case CommandKind::Leave:
        case CommandKind::Restart:
            break;
    }
    return text;
}

std::variant<Command, CommandRefusal> parseCommand(std::string_view text) {
    const auto refuse = [](std::string reason) { return CommandRefusal{std::move(reason)}; };
    if (text.empty()) return refuse("no command");
    const auto words = splitWords(text);
    if (!words) return refuse("the words of a command are one space apart");
    const std::string_view word = words->front();
    const Form* form = nullptr;
    for (const Form& f : Forms) {
        if (f.word == word) form = &f;
    }
    if (form == nullptr) {
        // The echoed word is cut to 64 characters, with dots to mark the cut, so a long line
        // cannot swell the reason.
        const std::string shown(word.substr(0, MaxBaseName));
        return refuse("unknown command '" + shown + (word.size() > MaxBaseName ? "...'" : "'"));
    }
    // The count includes the command word: "send a b" has 3 words, so 2 arguments.
    if (words->size() - 1 != form->arguments) {
        return refuse("'" + std::string(form->word) + "' is written " + std::string(form->usage));
    }
    Command c;
    c.kind = form->kind;
    switch (form->kind) {
        case CommandKind::Send:
        case CommandKind::Throw:
        case CommandKind::Apply: {
            for (std::size_t i = 1; i < words->size(); ++i) {
                if (std::string fault = baseNameFault((*words)[i]); !fault.empty()) {
                    return refuse(std::move(fault));
                }
            }
            c.from = std::string((*words)[1]);
            if (form->arguments == 2) c.to = std::string((*words)[2]);
            if (form->kind != CommandKind::Apply && c.from == c.to) {
                return refuse("a base sends to another base, not to itself");
            }
            break;
        }
        case CommandKind::Arm:
        case CommandKind::Cancel: {
            const auto ability = abilityFromWord((*words)[1]);
            if (!ability) return refuse("the abilities are catapult, boom, bomber, reinforcements");
            c.ability = *ability;
            break;
        }
        case CommandKind::TutorialOk: {
            const std::string_view n = (*words)[1];
            int number = 0;
            const auto res = std::from_chars(n.data(), n.data() + n.size(), number);
            // from_chars stops at the first character that is not a digit, so "3x" reads as 3 and
            // is caught by the end pointer. The leading zero test refuses "03", which
            // std::to_string does not write, and "+3" fails in from_chars itself. front() is valid
            // because splitWords lets no empty word through.
            if (res.ec != std::errc{} || res.ptr != n.data() + n.size() || n.front() == '0' ||
                number < FirstTutorial || number > LastTutorial) {
                return refuse("the tutorials are numbered 1 to 9");
            }
            c.tutorial = number;
            break;
        }
        case CommandKind::Pause:
        case CommandKind::Resume:
        case CommandKind::Leave:
        case CommandKind::Restart:
            break;
    }
    return c;
}

}  // namespace kelvorn
