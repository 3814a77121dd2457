/*
 * Turns the remote value into label text by fetching it, decoding its escapes and reducing it to
 * plain text; an unset or damaged value ends in nullopt, which callers take as keeping the text
 * they already show.
 */
#include "privacy/remote_policy_text.hpp"

#include "engine/log.hpp"
#include "privacy/escape_decoder.hpp"
#include "privacy/plain_text.hpp"
#include "services/interfaces/i_remote.hpp"

namespace purrlens {
namespace {
constexpr std::size_t kReportedSequences = 5;
}  // namespace

std::optional<std::string> RemotePolicyText::Fetch(OrvaneRemote::IRemote& remote) {
    const std::string raw = remote.GetPrivacyText();
    if (raw.empty() || raw == "base") return std::nullopt;
    auto decoded = EscapeDecoder::Decode(raw);
    if (!decoded.malformed.empty()) {
        std::string list;
        // Caps the list, not the count: with 7 bad sequences the line says 7, names the first 5
        // and ends in ", ...".
        for (std::size_t i = 0; i < decoded.malformed.size() && i < kReportedSequences; ++i)
            list += (i ? ", " : "") + PlainText::FromOutside(decoded.malformed[i]);
        if (decoded.malformed.size() > kReportedSequences) list += ", ...";
        Log::Error("privacy: the remote policy text has " + std::to_string(decoded.malformed.size()) +
                   " escape sequence(s) that cannot be decoded (" + list +
                   "); the built-in policy text stays");
        return std::nullopt;
    }
    return PlainText::FromOutside(decoded.text);
}

}  // namespace purrlens
