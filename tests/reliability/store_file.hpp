#pragma once

// The game's store file as an outsider sees it: read with SQLite itself, and the clock record beside
// it decoded from its documented layout, so a check never relies on the store code under test.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "../support/temp_dir.hpp"

namespace purrlens::test {

struct StoreFile {
    std::string integrity;  // the first row of PRAGMA integrity_check ("ok" when sound)
    std::map<std::string, std::variant<long long, std::string>> values;  // floats are left out
    bool fromRecord = false;  // a slot of the clock record beside the database was applied

    std::optional<long long> Int(const std::string& key) const {
        auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<long long>(it->second)) return std::nullopt;
        return std::get<long long>(it->second);
    }
    std::optional<std::string> Text(const std::string& key) const {
        auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
        return std::get<std::string>(it->second);
    }
    bool Has(const std::string& key) const { return values.count(key) != 0; }
};

namespace record {

inline std::uint64_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

inline std::uint64_t Fnv(const std::string& b, std::size_t from, std::size_t to) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = from; i < to; ++i) h = (h ^ static_cast<unsigned char>(b[i])) * 0x100000001b3ULL;
    return h;
}

using Value = std::variant<long long, std::string, std::uint32_t>;  // int, text, float bits
using Entries = std::vector<std::pair<std::string, std::optional<Value>>>;

inline std::string Encode(const Entries& entries) {
    std::string out;
    auto le = [&](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    for (const auto& [key, value] : entries) {
        le(key.size(), 2);
        out += key;
        if (!value) {
            out += '\0';
        } else if (const auto* i = std::get_if<long long>(&*value)) {
            out += '\1';
            le(static_cast<std::uint32_t>(*i), 4);
        } else if (const auto* f = std::get_if<std::uint32_t>(&*value)) {
            out += '\2';
            le(*f, 4);
        } else {
            const auto& text = std::get<std::string>(*value);
            out += '\3';
            le(text.size(), 4);
            out += text;
        }
    }
    return out;
}

struct Slot {
    std::uint64_t sequence = 0, generation = 0, baseHash = 0;
    Entries entries;
};

// The sound slots of the record: magic, version 1, a checksum that matches, entries that add up.
inline std::vector<Slot> Slots(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Slot> slots;
    if (b.size() != 8192) return slots;
    for (std::size_t base = 0; base < b.size(); base += 4096) {
        if (b.compare(base, 4, "PLST") != 0 || Le(b, base + 4, 4) != 1) continue;
        const std::size_t length = Le(b, base + 32, 4);
        if (length > 4096 - 48 || Fnv(b, base, base + 40 + length) != Le(b, base + 40 + length, 8)) continue;
        Slot slot{Le(b, base + 8, 8), Le(b, base + 16, 8), Le(b, base + 24, 8), {}};
        std::size_t at = base + 40;
        for (std::uint64_t n = Le(b, base + 36, 4); n > 0; --n) {
            std::string key = b.substr(at + 2, Le(b, at, 2));
            at += 2 + key.size();
            const char type = b[at++];
            std::optional<Value> value;
            if (type == 1) value = static_cast<long long>(static_cast<std::int32_t>(Le(b, at, 4)));
            if (type == 2) value = static_cast<std::uint32_t>(Le(b, at, 4));
            if (type == 3) value = b.substr(at + 4, Le(b, at, 4));
            at += type == 0 ? 0 : type == 3 ? 4 + std::get<std::string>(*value).size() : 4;
            slot.entries.emplace_back(std::move(key), std::move(value));
        }
        if (at == base + 40 + length) slots.push_back(std::move(slot));
    }
    return slots;
}

}  // namespace record

// Nothing when the file cannot be opened as a database at all.
//
// SQLite reads a copy of the file with its journal or log, as any program opening it would: a kill
// while the store is being made can leave a journal that only a writer may roll back (a read-only
// connection refuses the file), and rolling it back in place would change what is checked.
inline std::optional<StoreFile> ReadStoreFile(const std::filesystem::path& path,
                                              std::string* error = nullptr) {
    const TempDir scratch;
    const std::filesystem::path copy = scratch / "settings.db";
    for (const std::string suffix : {"", "-journal", "-wal"}) {
        const std::filesystem::path from = path.string() + suffix;
        std::error_code ec;
        if (!suffix.empty() && !std::filesystem::exists(from, ec)) continue;
        if (!std::filesystem::copy_file(from, copy.string() + suffix, ec)) {
            if (error) *error = "cannot copy " + from.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        if (error) *error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return std::nullopt;
    }
    StoreFile file;
    auto query = [&](const char* sql, auto onRow) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            if (error) *error = sqlite3_errmsg(db);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE && error) *error = sqlite3_errmsg(db);
        return rc == SQLITE_DONE;
    };
    auto text = [](sqlite3_stmt* s, int column) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
    };
    bool ok = query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        if (file.integrity.empty()) file.integrity = text(s, 0);
    });
    // A store killed before its first commit has no table yet: that is an empty store.
    bool hasTable = false;
    ok = ok && query("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'",
                     [&](sqlite3_stmt*) { hasTable = true; });
    std::map<std::string, record::Value> all;  // floats too, for the record's base
    ok = ok && (!hasTable || query("SELECT key, type, value FROM settings", [&](sqlite3_stmt* s) {
             const std::string type = text(s, 1);
             if (type == "int") all[text(s, 0)] = static_cast<long long>(sqlite3_column_int64(s, 2));
             if (type == "text") all[text(s, 0)] = text(s, 2);
             if (type == "float") all[text(s, 0)] = static_cast<std::uint32_t>(sqlite3_column_int64(s, 2));
         }));
    long long generation = 0;
    ok =
        ok && query("PRAGMA user_version", [&](sqlite3_stmt* s) { generation = sqlite3_column_int64(s, 0); });
    sqlite3_close(db);
    if (!ok) return std::nullopt;

    // The newest slot based on this database (its generation and the light values it holds) wins.
    std::optional<record::Slot> newest;
    for (auto& slot : record::Slots(path.string() + "-stamps")) {
        record::Entries base;
        for (const auto& [key, value] : slot.entries) {
            const auto it = all.find(key);
            base.emplace_back(key, it == all.end() ? std::nullopt : std::optional(it->second));
        }
        const std::string encoded = record::Encode(base);
        const bool current = generation > 0 && slot.generation == std::uint64_t(generation) &&
                             slot.baseHash == record::Fnv(encoded, 0, encoded.size());
        if (current && (!newest || slot.sequence > newest->sequence)) newest = std::move(slot);
    }
    file.fromRecord = newest.has_value();
    if (newest)
        for (const auto& [key, value] : newest->entries) {
            if (value)
                all[key] = *value;
            else
                all.erase(key);
        }
    for (const auto& [key, value] : all) {
        if (const auto* i = std::get_if<long long>(&value)) file.values[key] = *i;
        if (const auto* t = std::get_if<std::string>(&value)) file.values[key] = *t;
    }
    return file;
}

}  // namespace purrlens::test
