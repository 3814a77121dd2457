#include "store/wal_inspection.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace purrlens {
namespace {

constexpr std::uint32_t kWalMagic = 0x377f0682;  // the low bit says big-endian checksums
constexpr std::uint32_t kWalVersion = 3007000;
constexpr std::size_t kWalHeader = 32;
constexpr std::size_t kFrameHeader = 24;
constexpr std::size_t kIndexHeader = 48;  // the -shm file starts with two copies of it

std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t LittleEndian32(const unsigned char* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// SQLite's log checksum: pairs of 32-bit words, read in the byte order the log names.
void Checksum(const unsigned char* data, std::size_t size, bool bigEndian, std::uint32_t sum[2]) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const auto word = [&](std::size_t at) {
            return bigEndian ? BigEndian32(data + at) : LittleEndian32(data + at);
        };
        sum[0] += word(i) + sum[1];
        sum[1] += word(i + 4) + sum[0];
    }
}

// The log index's header as the last writer left it: frames committed and the salts of its
// generation of the log. None when the file is missing or its header does not check out.
struct IndexHeader {
    std::uint32_t maxFrame = 0;
    unsigned char salt[8] = {};  // the log header's salt bytes, copied as they are
};

std::optional<IndexHeader> ReadIndexHeader(const StoreFiles& files, const std::filesystem::path& shm) {
    const auto in = files.OpenForReading(shm);
    std::array<unsigned char, 2 * kIndexHeader> bytes{};
    if (!in->read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
    if (std::memcmp(bytes.data(), bytes.data() + kIndexHeader, kIndexHeader) != 0) return std::nullopt;
    // Written in the machine's own byte order; the checksum covers the first 40 bytes.
    std::uint32_t words[12];
    std::memcpy(words, bytes.data(), sizeof words);
    if (words[0] != kWalVersion || bytes[12] != 1) return std::nullopt;  // version, isInit
    std::uint32_t sum[2] = {0, 0};
    for (int i = 0; i < 10; i += 2) {
        sum[0] += words[i] + sum[1];
        sum[1] += words[i + 1] + sum[0];
    }
    if (sum[0] != words[10] || sum[1] != words[11]) return std::nullopt;
    IndexHeader result{words[4], {}};
    std::memcpy(result.salt, bytes.data() + 32, sizeof result.salt);
    return result;
}

}  // namespace

WalInspection InspectWal(const StoreFiles& files, const std::filesystem::path& wal,
                         const std::filesystem::path& shm) {
    WalInspection result;
    const auto size = files.Size(wal).value_or(0);
    if (size == 0) return result;
    const auto in = files.OpenForReading(wal);
    unsigned char header[kWalHeader];
    if (size < kWalHeader || !in->read(reinterpret_cast<char*>(header), kWalHeader)) {
        result.damage = "it is " + std::to_string(size) + " bytes, shorter than its header";
        return result;
    }
    const std::uint32_t magic = BigEndian32(header);
    const std::uint32_t pageSize = BigEndian32(header + 8);
    const bool bigEndian = (magic & 1) != 0;
    std::uint32_t sum[2] = {0, 0};
    Checksum(header, 24, bigEndian, sum);
    if ((magic & ~1u) != kWalMagic || BigEndian32(header + 4) != kWalVersion || pageSize < 512 ||
        pageSize > 65536 || (pageSize & (pageSize - 1)) != 0 || sum[0] != BigEndian32(header + 24) ||
        sum[1] != BigEndian32(header + 28)) {
        result.damage = "its header fails its checks";
        return result;
    }
    const unsigned char* salt = header + 16;

    std::vector<unsigned char> frame(kFrameHeader + pageSize);
    int frames = 0;
    bool broken = false;  // a frame of this generation failed its checksum
    while (in->read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
        const bool thisGeneration = std::memcmp(&frame[8], salt, 8) == 0;
        if (broken) {
            if (thisGeneration) {
                result.damage = "its checksum chain breaks after " + std::to_string(frames) +
                                " frames, before later frames of the same log";
                return result;
            }
            continue;
        }
        if (!thisGeneration) break;  // an older generation of the log: nothing more of this one
        std::uint32_t next[2] = {sum[0], sum[1]};
        Checksum(frame.data(), 8, bigEndian, next);
        Checksum(frame.data() + kFrameHeader, pageSize, bigEndian, next);
        if (BigEndian32(&frame[0]) == 0 || next[0] != BigEndian32(&frame[16]) ||
            next[1] != BigEndian32(&frame[20])) {
            broken = true;
            continue;
        }
        sum[0] = next[0];
        sum[1] = next[1];
        ++frames;
        if (BigEndian32(&frame[4]) != 0) result.committedFrames = frames;  // a transaction's last frame
    }

    const auto index = ReadIndexHeader(files, shm);
    if (index && std::memcmp(index->salt, salt, 8) == 0 &&
        index->maxFrame > static_cast<std::uint32_t>(result.committedFrames))
        result.damage = "it yields " + std::to_string(result.committedFrames) + " committed frames of the " +
                        std::to_string(index->maxFrame) + " its index counts";
    return result;
}

}  // namespace purrlens
