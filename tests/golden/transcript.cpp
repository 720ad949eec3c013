/*
 * Turns a console session into lines of text and back, and compares a recorded reply with a fresh
 * one. read() and write() mirror each other, apart from the title, for which a Transcript has no
 * field. difference() walks both JSON values together and stops at the first mismatch, building
 * its path on the way down.
 */
#include "golden/transcript.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace kelvorn::golden {

Transcript read(std::istream& in) {
    Transcript t;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# seed ", 0) == 0) {
            t.seed = std::stoull(line.substr(7));
        } else if (line == "# skip-intro") {
            t.skipIntro = true;
        } else if (line.rfind("> ", 0) == 0) {
            t.entries.push_back({line.substr(2), std::nullopt});
        } else if (line.rfind("< ", 0) == 0 && !t.entries.empty()) {
            // A reply belongs to the latest command, so the order of lines matters; one before the
            // first command is passed over.
            t.entries.back().reply = line.substr(2);
        }
    }
    return t;
}

void write(std::ostream& out, const Transcript& t, const std::string& title) {
    out << "# " << title << "\n# seed " << t.seed << "\n";
    if (t.skipIntro) out << "# skip-intro\n";
    for (const Entry& e : t.entries) {
        out << "> " << e.command << "\n";
        if (e.reply) out << "< " << *e.reply << "\n";
    }
}

std::string difference(const Json& expected, const Json& actual, const std::string& path) {
    const auto shown = [&](const std::string& why) {
        return (path.empty() ? std::string("(reply)") : path) + ": " + why + ": expected " +
               expected.dump() + ", got " + actual.dump();
    };
    if (expected.isObject()) {
        if (!actual.isObject()) return shown("not an object");
        for (const auto& [key, value] : expected.asObject()) {
            const Json* other = actual.get(key);
            const std::string at = path.empty() ? key : path + "." + key;
            if (other == nullptr) return at + ": missing, expected " + value.dump();
            // The path grows with each level: a mismatch in {"g":{"b":[{"n":1}]}} is reported at
            // g.b[0].n.
            if (std::string d = difference(value, *other, at); !d.empty()) return d;
        }
        return {};
    }
    if (expected.isArray()) {
        if (!actual.isArray()) return shown("not an array");
        const auto& a = expected.asArray();
        const auto& b = actual.asArray();
        if (a.size() != b.size()) return shown("lengths differ");
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::string d = difference(a[i], b[i], path + "[" + std::to_string(i) + "]");
                !d.empty()) {
                return d;
            }
        }
        return {};
    }
    // Comparing the dumped text makes the type count as well: null against 0 is a difference.
    return expected.dump() == actual.dump() ? std::string() : shown("values differ");
}

}  // namespace kelvorn::golden
