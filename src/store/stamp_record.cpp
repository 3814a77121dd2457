/*
 * Keeps a handful of settings values in a small two-slot file beside the database, so that saving
 * them takes one positioned write. Read decodes both slots and picks the highest-numbered one
 * whose generation and base hash match the database; Apply then lays its values over the
 * database's. The constructor takes what Read returned, so Read has to come first: it decides
 * which slot is overwritten next and how that write is numbered. Write alternates between the
 * slots after each success, which keeps the previous slot whole while the other is being replaced.
 */
#include "store/stamp_record.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>
#include <variant>

#include "engine/bit_cast.hpp"
#include "engine/log.hpp"

namespace purrlens {
namespace {

constexpr char kMagic[4] = {'P', 'L', 'S', 'T'};
constexpr std::uint32_t kVersion = 1;
// Magic 4, version 4, sequence 8, generation 8, base hash 8, entries length 4 and entry count 4
// add up to 40. Write's order and Decode's offsets both depend on this layout.
constexpr std::size_t kHeaderSize = 40;
constexpr std::size_t kChecksumSize = 8;
// These codes are stored on disk, so renumbering them would make Decode misread existing slots
// unless kVersion changes too.
constexpr std::uint8_t kAbsent = 0, kInt = 1, kFloat = 2, kText = 3;

// Serves both as the slot checksum and as the base hash, and both results are stored, so another
// algorithm would make existing slots unusable.
std::uint64_t Fnv1a(const unsigned char* data, std::size_t size) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Lowest byte first whatever the machine's order: 0x0102 in two bytes becomes 02 01. Higher bytes
// are dropped silently, so the caller checks the range.
void PutLe(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

std::uint64_t GetLe(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

// The entries of `keys` as they stand in `values`; false when a key or text is too long to encode.
bool Encode(const std::vector<std::string>& keys, const SettingsMap::Values& values, std::string& out) {
    // An entry is a two-byte key length, the key, a type byte and, unless absent, a four-byte word
    // that text bytes may follow. Key "ab" with int 5 gives 02 00 61 62 01 05 00 00 00. On failure
    // `out` is left holding a partial encoding.
    for (const std::string& key : keys) {
        if (key.size() > std::numeric_limits<std::uint16_t>::max()) return false;
        PutLe(out, key.size(), 2);
        out += key;
        const auto it = values.find(key);
        if (it == values.end()) {
            // A missing key is written down too, so that Apply can erase it and the hash tells
            // "absent" from any stored value.
            out += static_cast<char>(kAbsent);
            continue;
        }
        bool fits = true;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    out += static_cast<char>(kInt);
                    PutLe(out, static_cast<std::uint32_t>(v), 4);
                } else if constexpr (std::is_same_v<T, float>) {
                    out += static_cast<char>(kFloat);
                    PutLe(out, BitCast<std::uint32_t>(v), 4);
                } else {
                    // The visitor cannot return from Encode itself, so it leaves its verdict in
                    // `fits`, checked after the visit.
                    fits = v.size() <= std::numeric_limits<std::uint32_t>::max();
                    out += static_cast<char>(kText);
                    PutLe(out, v.size(), 4);
                    out += v;
                }
            },
            it->second);
        if (!fits) return false;
    }
    return true;
}

// One slot's bytes as a slot, or the reason they are not one; an all-zero slot was never written.
std::optional<StampRecord::Slot> Decode(const unsigned char* bytes, std::size_t index, std::string& problem) {
    // Leaves `problem` empty, so Read passes over a slot of a newly created file without a
    // warning.
    if (std::all_of(bytes, bytes + StampRecord::kSlotSize, [](unsigned char b) { return b == 0; }))
        return std::nullopt;
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
        problem = "not a slot";
        return std::nullopt;
    }
    if (GetLe(bytes + 4, 4) != kVersion) {
        problem = "version " + std::to_string(GetLe(bytes + 4, 4));
        return std::nullopt;
    }
    const std::uint64_t length = GetLe(bytes + 32, 4);
    // The length is not yet verified here, and the checksum below reads up to it and eight bytes
    // beyond, so this bound must come first.
    if (length > StampRecord::kSlotSize - kHeaderSize - kChecksumSize) {
        problem = "entries longer than a slot";
        return std::nullopt;
    }
    const std::size_t end = kHeaderSize + length;
    if (Fnv1a(bytes, end) != GetLe(bytes + end, 8)) {
        problem = "its checksum does not match (a write cut short?)";
        return std::nullopt;
    }
    StampRecord::Slot slot;
    slot.index = index;
    slot.sequence = GetLe(bytes + 8, 8);
    slot.generation = GetLe(bytes + 16, 8);
    slot.baseHash = GetLe(bytes + 24, 8);
    const std::uint64_t count = GetLe(bytes + 36, 4);
    std::size_t at = kHeaderSize;
    // `at` never passes `end`, because every advance is checked beforehand, so the subtraction
    // cannot wrap; `at + n` is avoided for the same reason.
    const auto need = [&](std::size_t n) { return end - at >= n; };
    for (std::uint64_t i = 0; i < count; ++i) {
        // Three bytes are the smallest entry: an empty key's length and a type. Breaking out
        // leaves fewer keys than `count`, which the check after the loop reports.
        if (!need(3)) break;
        const std::size_t keyLength = GetLe(bytes + at, 2);
        at += 2;
        if (!need(keyLength + 1)) break;
        std::string key(reinterpret_cast<const char*>(bytes + at), keyLength);
        at += keyLength;
        const std::uint8_t type = bytes[at++];
        if (type == kAbsent) {
            slot.keys.push_back(std::move(key));
            continue;
        }
        if (!need(4)) break;
        // The value's bits for an int or float, but the byte length for text.
        const auto word = static_cast<std::uint32_t>(GetLe(bytes + at, 4));
        at += 4;
        SettingValue value;
        if (type == kInt) {
            value = static_cast<int>(word);
        } else if (type == kFloat) {
            value = BitCast<float>(word);
        } else if (type == kText && need(word)) {
            value = std::string(reinterpret_cast<const char*>(bytes + at), word);
            at += word;
        } else {
            problem = "an entry of unknown type or length";
            return std::nullopt;
        }
        // The key is copied into `values` before it is moved into `keys`; the other order would
        // insert under a moved-from string.
        slot.values.insert_or_assign(key, std::move(value));
        slot.keys.push_back(std::move(key));
    }
    // Also catches bytes left over after the last counted entry.
    if (slot.keys.size() != count || at != end) {
        problem = "its entries do not add up";
        return std::nullopt;
    }
    return slot;
}

}  // namespace

std::filesystem::path StampRecord::PathFor(const std::filesystem::path& database) {
    return std::filesystem::path(database.string() + "-stamps");
}

// The order of `keys` affects the result. Read hashes in the order stored in the slot, so the base
// hash given to Write must come from the same keys in the same order.
std::uint64_t StampRecord::HashOf(const std::vector<std::string>& keys, const SettingsMap::Values& values) {
    std::string entries;
    Encode(keys, values, entries);
    return Fnv1a(reinterpret_cast<const unsigned char*>(entries.data()), entries.size());
}

StampRecord::Contents StampRecord::Read(const std::filesystem::path& path, std::uint64_t generation,
                                        const SettingsMap::Values& database) {
    Contents contents;
    // Not following a link, and not waiting on a pipe put in its place.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // No record yet is an ordinary state and yields empty contents without a warning.
        if (errno != ENOENT)
            Log::Warning("settings store: ignored the clock record " + path.string() + " (" +
                         std::generic_category().message(errno) + ")");
        return contents;
    }
    struct stat info {};
    std::array<unsigned char, kFileSize> bytes{};
    std::string problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else if (info.st_size != static_cast<off_t>(kFileSize)) {
        problem = std::to_string(info.st_size) + " bytes, not " + std::to_string(kFileSize);
    } else if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        problem = "it cannot be read";
    }
    ::close(fd);
    if (!problem.empty()) {
        Log::Warning("settings store: ignored the clock record " + path.string() + ": " + problem);
        return contents;
    }
    for (std::size_t index = 0; index < 2; ++index) {
        std::string damage;
        auto slot = Decode(bytes.data() + index * kSlotSize, index, damage);
        if (!damage.empty())
            Log::Warning("settings store: ignored slot " + std::to_string(index) + " of the clock record " +
                         path.string() + ": " + damage);
        if (!slot) continue;
        // Counted before the match is tested, so stale slots raise the number too. If slot 0 is
        // stale with sequence 7 and slot 1 matches with 6, slot 1 is chosen, and the next write
        // goes to slot 0 as 8.
        contents.lastSequence = std::max(contents.lastSequence, slot->sequence);
        // The hash catches a database whose values for these keys changed while its generation
        // stayed the same.
        const bool current = slot->generation == generation && slot->baseHash == HashOf(slot->keys, database);
        if (current && (!contents.newest || slot->sequence > contents.newest->sequence))
            contents.newest = std::move(slot);
    }
    return contents;
}

// Walks `keys` rather than `values`, since a key recorded as absent appears only there and has to
// be erased.
void StampRecord::Apply(const Slot& slot, SettingsMap::Values& values) {
    for (const std::string& key : slot.keys) {
        const auto it = slot.values.find(key);
        if (it != slot.values.end())
            values.insert_or_assign(key, it->second);
        else
            values.erase(key);
    }
}

// Writing starts in the slot that does not hold the newest usable values, or in slot 0 when there
// are none.
StampRecord::StampRecord(std::filesystem::path path, const Contents& contents)
    : _path(std::move(path)),
      _sequence(contents.lastSequence),
      _next(contents.newest ? 1 - contents.newest->index : 0) {}

StampRecord::~StampRecord() {
    if (_fd >= 0) ::close(_fd);
}

// Opens on the first write and keeps the descriptor for later ones; Write resets it after a failed
// write, so the next call opens the file again.
bool StampRecord::OpenForWriting() {
    if (_fd >= 0) return true;
    const int fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    std::string problem;
    struct stat info {};
    if (fd < 0) {
        problem = std::generic_category().message(errno);
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else if (info.st_size != static_cast<off_t>(kFileSize) &&
               (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, kFileSize) != 0)) {
        // A file of another size was ignored when read: it starts again as two empty slots, so no
        // slot left in it can outrank what this session writes.
        problem = std::generic_category().message(errno);
    }
    if (!problem.empty()) {
        if (fd >= 0) ::close(fd);
        // Repeated failures with the same cause are logged once; a successful open clears
        // `_problem`, so a later recurrence is logged again.
        if (problem != _problem)
            Log::Warning("settings store: cannot write the clock record " + _path.string() + " (" + problem +
                         "); the clock stamps go to the database");
        _problem = problem;
        return false;
    }
    _problem.clear();
    _fd = fd;
    return true;
}

// False means the values were not recorded, because they do not fit in a slot or the file could
// not be written.
bool StampRecord::Write(std::uint64_t generation, std::uint64_t baseHash,
                        const std::vector<std::string>& keys, const SettingsMap::Values& values) {
    std::string slot(kMagic, sizeof kMagic);
    PutLe(slot, kVersion, 4);
    PutLe(slot, _sequence + 1, 8);
    PutLe(slot, generation, 8);
    PutLe(slot, baseHash, 8);
    std::string entries;
    if (!Encode(keys, values, entries) || entries.size() > kSlotSize - kHeaderSize - kChecksumSize)
        return false;
    PutLe(slot, entries.size(), 4);
    PutLe(slot, keys.size(), 4);
    slot += entries;
    // The checksum goes in before the padding, because Decode looks for it directly behind the
    // entries. Padding to the full slot size then overwrites whatever a longer earlier slot left
    // there.
    PutLe(slot, Fnv1a(reinterpret_cast<const unsigned char*>(slot.data()), slot.size()), 8);
    slot.resize(kSlotSize, '\0');
    if (!OpenForWriting()) return false;
    const off_t offset = static_cast<off_t>(_next * kSlotSize);
    if (::pwrite(_fd, slot.data(), slot.size(), offset) != static_cast<ssize_t>(slot.size())) {
        // A short write is a torn slot, which a reader ignores; the other one is still whole.
        ::close(_fd);
        _fd = -1;
        return false;
    }
    // Both move only after a complete write. After a failure the next try reuses the same number
    // and slot, instead of turning to the one that still holds the last good values.
    ++_sequence;
    _next = 1 - _next;
    return true;
}

}  // namespace purrlens
