/*
 * SQLite comes in through the static functions of Vfs and the store through the members of
 * MemoryStoreFiles, and both work on one table from names to shared File objects. Open builds a
 * Handle in SQLite's memory, and reads, writes and locks then reach the File through it, not
 * through the name, so a removed or renamed entry does not disturb them. What connections compete
 * for is kept in the database's File, while each Handle records its own share so that it gives
 * back just that. The mutex is not recursive, so a function holding it must not call another that
 * takes it.
 */
#include "memory_store_files.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <sstream>

namespace purrlens::fuzz {

namespace {

// Lock levels as SQLite numbers them.
constexpr int kNone = SQLITE_LOCK_NONE, kShared = SQLITE_LOCK_SHARED, kReserved = SQLITE_LOCK_RESERVED,
              kPending = SQLITE_LOCK_PENDING, kExclusive = SQLITE_LOCK_EXCLUSIVE;

// What POSIX shared memory a first connection finds left of an index it truncates: a few bytes,
// less than a header, as SQLite's own unix file system leaves them.
constexpr std::size_t kTruncatedIndex = 3;

}  // namespace

// Contents take one of two forms: a growing string, or equal regions once SQLite has mapped the
// file, and Size and ReadAt go by the regions as soon as there is one. SQLite keeps region
// pointers between calls, which a reallocating string would leave dangling. Nothing here locks;
// the caller must hold the mutex.
struct MemoryStoreFiles::File {
    std::string bytes;
    // Once mapped as a log index, the file's bytes are these regions, which never move.
    std::vector<std::unique_ptr<char[]>> regions;
    std::size_t regionSize = 0;
    std::vector<std::unique_ptr<char[]>> spareRegions;  // kept from a truncation, for the next growth

    // The database's locks: connections holding SHARED or more, and the one holding more.
    int readers = 0;
    const void* writer = nullptr;
    int writerLevel = kNone;

    // Its log index while connections have it mapped, and the index's eight lock slots.
    std::shared_ptr<File> index;
    int indexUsers = 0;
    // A slot has either shared holders, counted here, or one exclusive holder, never both. The
    // totals do not tell who holds what, so each Handle keeps its own bits.
    int sharedSlots[SQLITE_SHM_NLOCK] = {};
    bool exclusiveSlots[SQLITE_SHM_NLOCK] = {};

    std::size_t Size() const { return regions.empty() ? bytes.size() : regions.size() * regionSize; }
    // Copies up to `size` bytes from `offset`; how many there were.
    std::size_t ReadAt(std::size_t offset, char* out, std::size_t size) const {
        const std::size_t end = std::min(Size(), offset + size);
        for (std::size_t at = offset; at < end;) {
            // A piece stops at its region's edge: with two regions of 32768 bytes, 16 bytes from
            // offset 32760 come as 8 from the first and 8 from the second. Plain bytes go in one
            // piece.
            const std::size_t n =
                regions.empty() ? end - at : std::min(end - at, regionSize - at % regionSize);
            std::memcpy(
                out + (at - offset),
                regions.empty() ? bytes.data() + at : regions[at / regionSize].get() + at % regionSize, n);
            at += n;
        }
        return end > offset ? end - offset : 0;
    }
    std::string Content() const {
        std::string content(Size(), '\0');
        ReadAt(0, content.data(), content.size());
        return content;
    }
};

namespace {

// Reads a file a piece at a time, as a file descriptor would, without copying it whole.
class FileReader final : public std::streambuf {
public:
    // The mutex belongs to the MemoryStoreFiles, so a reader must not outlive that object. The
    // shared File keeps the bytes alive after their name is removed or given to another file.
    FileReader(std::mutex& mutex, std::shared_ptr<const MemoryStoreFiles::File> file)
        : _mutex(mutex), _file(std::move(file)) {}

protected:
    std::streamsize xsgetn(char* out, std::streamsize size) override {
        std::lock_guard lock(_mutex);
        const std::size_t n = _file->ReadAt(_offset, out, static_cast<std::size_t>(size));
        _offset += n;
        return static_cast<std::streamsize>(n);
    }
    // Leaves the locking to xsgetn; taking the same mutex here first would deadlock.
    int_type underflow() override {
        if (xsgetn(&_byte, 1) == 0) return traits_type::eof();
        setg(&_byte, &_byte, &_byte + 1);
        return traits_type::to_int_type(_byte);
    }

private:
    std::mutex& _mutex;
    std::shared_ptr<const MemoryStoreFiles::File> _file;
    std::size_t _offset = 0;
    char _byte = 0;
};

// A stream that owns its reader.
class FileStream final : public std::istream {
public:
    // The base is initialised before the member, so the parameter still owns the buffer when get()
    // is called.
    explicit FileStream(std::unique_ptr<FileReader> reader)
        : std::istream(reader.get()), _reader(std::move(reader)) {}

private:
    std::unique_ptr<FileReader> _reader;
};

}  // namespace

// The SQLite side: a handle per open file, in the room SQLite gives it (szOsFile).
struct MemoryStoreFiles::Vfs {
    // Lives in raw memory that SQLite allocates, so Open uses placement new and Close calls the
    // destructor by hand. The lock, mapped and slot fields mirror what this handle has added to
    // the File's totals, and must change together with them under the mutex.
    struct Handle {
        sqlite3_file base;  // first, as SQLite casts one to the other
        MemoryStoreFiles* files;
        std::string name;
        std::shared_ptr<File> file;
        bool readOnly = false;
        int lock = kNone;
        bool mapped = false;
        unsigned sharedSlots = 0, exclusiveSlots = 0;  // index lock slots held, one bit each
    };

    static Handle& Of(sqlite3_file* f) { return *reinterpret_cast<Handle*>(f); }
    static MemoryStoreFiles& Files(sqlite3_vfs* vfs) {
        return *static_cast<MemoryStoreFiles*>(vfs->pAppData);
    }

    static const sqlite3_io_methods kMethods;

    static int Open(sqlite3_vfs* vfs, const char* zName, sqlite3_file* out, int flags, int* outFlags) {
        MemoryStoreFiles& files = Files(vfs);
        std::lock_guard lock(files._mutex);
        // SQLite calls xClose only when pMethods is set, so the early returns below leave it
        // nothing to close.
        out->pMethods = nullptr;
        std::shared_ptr<File> file;
        std::string name = zName ? zName : "";
        if (zName && !(flags & SQLITE_OPEN_DELETEONCLOSE)) {
            auto found = files._files.find(name);
            if (found != files._files.end()) {
                // An index is shared memory to SQLite, never a file it opens.
                if ((flags & SQLITE_OPEN_EXCLUSIVE) || !found->second->regions.empty())
                    return SQLITE_CANTOPEN;
                file = found->second;
            } else if (!(flags & SQLITE_OPEN_CREATE) || (flags & SQLITE_OPEN_READONLY)) {
                return SQLITE_CANTOPEN;
            } else {
                file = std::make_shared<File>();
                files._files.emplace(name, file);
            }
        } else {
            // A temporary file: as SQLite's unix file system unlinks it at once, it has no name.
            file = std::make_shared<File>();
        }
        // This clears base as well, so pMethods has to be set after it.
        auto* handle = new (out) Handle{};
        handle->files = &files;
        handle->name = std::move(name);
        handle->file = std::move(file);
        handle->readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
        out->pMethods = &kMethods;
        if (outFlags) *outFlags = flags;
        return SQLITE_OK;
    }

    // Takes away only the name: handles and streams that share the File go on using it. A missing
    // name has its own code, which SQLite can tell from a real failure.
    static int Delete(sqlite3_vfs* vfs, const char* name, int) {
        MemoryStoreFiles& files = Files(vfs);
        std::lock_guard lock(files._mutex);
        const auto found = files._files.find(std::string_view(name));
        if (found == files._files.end()) return SQLITE_IOERR_DELETE_NOENT;
        files._files.erase(found);
        return SQLITE_OK;
    }

    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
        MemoryStoreFiles& files = Files(vfs);
        std::lock_guard lock(files._mutex);
        const auto found = files._files.find(std::string_view(name));
        const bool exists = found != files._files.end();
        // As SQLite's unix file system: an empty file does not count as existing.
        *result = flags == SQLITE_ACCESS_EXISTS ? exists && found->second->Size() > 0 : exists;
        return SQLITE_OK;
    }

    // Makes a relative name absolute but does not fold ".." or links, so two spellings of one path
    // are two entries. The store's own calls look a path up as given, so they must use the
    // spelling SQLite ends up with.
    static int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
        std::error_code ec;
        const std::filesystem::path path(name);
        const std::string full =
            path.is_absolute() ? path.string() : std::filesystem::absolute(path, ec).string();
        // An equal length is refused too, to leave room for the terminating zero: a size of 512
        // takes at most 511 characters.
        if (ec || full.size() >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
        std::memcpy(out, full.c_str(), full.size() + 1);
        return SQLITE_OK;
    }

    // The default VFS, which does the library loading, randomness, sleep and time. Each call hands
    // it its own pointer, as its functions expect their own pAppData, not this one's.
    static sqlite3_vfs* System(sqlite3_vfs* vfs) { return Files(vfs)._system; }
    static void* DlOpen(sqlite3_vfs* vfs, const char* name) {
        return System(vfs)->xDlOpen(System(vfs), name);
    }
    static void DlError(sqlite3_vfs* vfs, int size, char* out) {
        System(vfs)->xDlError(System(vfs), size, out);
    }
    static void (*DlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
        return System(vfs)->xDlSym(System(vfs), library, symbol);
    }
    static void DlClose(sqlite3_vfs* vfs, void* library) { System(vfs)->xDlClose(System(vfs), library); }
    static int Randomness(sqlite3_vfs* vfs, int size, char* out) {
        return System(vfs)->xRandomness(System(vfs), size, out);
    }
    static int Sleep(sqlite3_vfs* vfs, int us) { return System(vfs)->xSleep(System(vfs), us); }
    static int CurrentTime(sqlite3_vfs* vfs, double* now) {
        return System(vfs)->xCurrentTime(System(vfs), now);
    }
    static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
        return System(vfs)->xCurrentTimeInt64(System(vfs), now);
    }
    static int GetLastError(sqlite3_vfs*, int, char*) { return 0; }

    // Files.

    static int Close(sqlite3_file* f) {
        // Both calls work through the handle and take the mutex themselves, so they come before
        // the destructor and outside any lock. The File may outlive this handle, and locks left in
        // it would block the other connections.
        Unlock(f, kNone);
        ShmUnmap(f, 0);
        Of(f).~Handle();
        return SQLITE_OK;
    }

    static int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
        Handle& h = Of(f);
        std::lock_guard lock(h.files->_mutex);
        const std::string& bytes = h.file->bytes;
        const auto at = static_cast<std::size_t>(offset);
        const std::size_t wanted = static_cast<std::size_t>(amount);
        // Reading 4096 bytes at 0 from a 100-byte file gives 100 bytes, 3996 zeros and a short
        // read; an offset at or past the end gives zeros alone.
        const std::size_t available = at < bytes.size() ? std::min(wanted, bytes.size() - at) : 0;
        if (available > 0) std::memcpy(out, bytes.data() + at, available);
        if (available == wanted) return SQLITE_OK;
        // SQLite relies on the rest being zeroed.
        std::memset(static_cast<char*>(out) + available, 0, wanted - available);
        return SQLITE_IOERR_SHORT_READ;
    }

    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        Handle& h = Of(f);
        if (h.readOnly) return SQLITE_IOERR_WRITE;
        std::lock_guard lock(h.files->_mutex);
        std::string& bytes = h.file->bytes;
        const auto at = static_cast<std::size_t>(offset), size = static_cast<std::size_t>(amount);
        // A gap before the write is filled with zeros: 10 bytes at offset 20 of an empty file make
        // it 30 long. A write inside the file leaves its length alone.
        if (bytes.size() < at + size) bytes.resize(at + size);
        std::memcpy(bytes.data() + at, data, size);
        return SQLITE_OK;
    }

    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        Handle& h = Of(f);
        if (h.readOnly) return SQLITE_IOERR_TRUNCATE;
        std::lock_guard lock(h.files->_mutex);
        h.file->bytes.resize(static_cast<std::size_t>(size));
        return SQLITE_OK;
    }

    static int Sync(sqlite3_file*, int) { return SQLITE_OK; }

    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        Handle& h = Of(f);
        std::lock_guard lock(h.files->_mutex);
        *size = static_cast<sqlite3_int64>(h.file->bytes.size());
        return SQLITE_OK;
    }

    // POSIX locks as SQLite's unix file system takes them: many readers, one writer, and a
    // writer that wants EXCLUSIVE holds PENDING, keeping new readers out, until the readers go.
    static int Lock(sqlite3_file* f, int level) {
        Handle& h = Of(f);
        std::lock_guard lock(h.files->_mutex);
        File& file = *h.file;
        if (h.lock >= level) return SQLITE_OK;
        if (level == kShared) {
            if (file.writer && file.writerLevel >= kPending) return SQLITE_BUSY;
            ++file.readers;
            h.lock = kShared;
            return SQLITE_OK;
        }
        if (file.writer && file.writer != &h) return SQLITE_BUSY;
        file.writer = &h;
        if (level == kReserved) {
            file.writerLevel = h.lock = kReserved;
            return SQLITE_OK;
        }
        // PENDING stays even when BUSY is returned. With A and B reading, readers is 2: A asks for
        // EXCLUSIVE and is left at PENDING, and a third handle is refused SHARED. Once B unlocks,
        // readers is 1, which is A itself, and A's next try succeeds.
        file.writerLevel = h.lock = kPending;
        if (file.readers > 1) return SQLITE_BUSY;
        file.writerLevel = h.lock = kExclusive;
        return SQLITE_OK;
    }

    static int Unlock(sqlite3_file* f, int level) {
        Handle& h = Of(f);
        std::lock_guard lock(h.files->_mutex);
        File& file = *h.file;
        if (h.lock <= level) return SQLITE_OK;
        if (file.writer == &h) {
            file.writer = nullptr;
            file.writerLevel = kNone;
        }
        // A handle that goes down to SHARED gives up the writer's place but stays counted as a
        // reader. One with no lock has already returned above, so it is not taken off the count
        // twice.
        if (level == kNone) --file.readers;
        h.lock = level;
        return SQLITE_OK;
    }

    static int CheckReservedLock(sqlite3_file* f, int* result) {
        Handle& h = Of(f);
        std::lock_guard lock(h.files->_mutex);
        *result = h.file->writer != nullptr;
        return SQLITE_OK;
    }

    // Compares File objects, not just names: after another file is renamed or written over the
    // name, the name still exists but leads elsewhere, and that counts as moved. NOTFOUND is how a
    // VFS says it does not handle a request.
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        if (op != SQLITE_FCNTL_HAS_MOVED) return SQLITE_NOTFOUND;
        Handle& h = Of(f);
        std::lock_guard lock(h.files->_mutex);
        const auto found = h.files->_files.find(h.name);
        *static_cast<int*>(arg) = found == h.files->_files.end() || found->second != h.file;
        return SQLITE_OK;
    }

    static int SectorSize(sqlite3_file*) { return 4096; }
    static int DeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; }

    // The log index.

    static int ShmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out) {
        Handle& h = Of(f);
        std::lock_guard lock(h.files->_mutex);
        File& db = *h.file;
        if (!h.mapped) {
            if (db.indexUsers == 0) {
                auto& slot = h.files->_files[h.name + "-shm"];
                if (!slot) slot = std::make_shared<File>();
                db.index = slot;
                // The first connection starts the index afresh; the log is read again to fill it.
                File& index = *db.index;
                if (index.Size() > kTruncatedIndex) {
                    // A mapped index has its contents in the regions, so the first three bytes are
                    // copied back before the regions become spares. Once regions is empty, bytes
                    // counts again and Size gives 3.
                    index.bytes.resize(kTruncatedIndex);
                    index.ReadAt(0, index.bytes.data(), kTruncatedIndex);
                    for (auto& region : index.regions) index.spareRegions.push_back(std::move(region));
                    index.regions.clear();
                }
            }
            ++db.indexUsers;
            h.mapped = true;
        }
        File& index = *db.index;
        const auto wanted = static_cast<std::size_t>(region) + 1;
        if (index.regions.size() < wanted) {
            const auto size = static_cast<std::size_t>(regionSize);
            // A null region with SQLITE_OK tells SQLite that the index is not that long yet, which
            // is not a failure. After the cut to three bytes, asking for region 0 without extend
            // ends here.
            if (!extend && index.Size() < wanted * size) {
                *out = nullptr;
                return SQLITE_OK;
            }
            // The file's bytes move into regions, zero-filled past its end.
            if (index.regionSize != size) index.spareRegions.clear();
            index.regionSize = size;
            while (index.regions.size() < wanted) {
                const std::size_t at = index.regions.size() * size;
                std::unique_ptr<char[]> bytes;
                if (!index.spareRegions.empty()) {
                    bytes = std::move(index.spareRegions.back());
                    index.spareRegions.pop_back();
                    // A spare still holds its old contents, while a new array from make_unique is
                    // already zeroed.
                    std::memset(bytes.get(), 0, size);
                } else {
                    bytes = std::make_unique<char[]>(size);
                }
                // Only a region that begins inside the old bytes gets data: with three bytes left,
                // region 0 starts with them and later regions stay zero.
                if (at < index.bytes.size())
                    std::memcpy(bytes.get(), index.bytes.data() + at,
                                std::min(size, index.bytes.size() - at));
                // If the vector reallocates, only the owning pointers move, so addresses handed
                // out earlier stay valid.
                index.regions.push_back(std::move(bytes));
            }
            index.bytes.clear();
        }
        *out = index.regions[static_cast<std::size_t>(region)].get();
        return SQLITE_OK;
    }

    static int ShmLock(sqlite3_file* f, int offset, int count, int flags) {
        Handle& h = Of(f);
        std::lock_guard lock(h.files->_mutex);
        File& db = *h.file;
        // Bits offset to offset + count - 1: offset 3 and count 2 give 31 & ~7 = 24, which is
        // slots 3 and 4.
        const unsigned mask = ((1u << (offset + count)) - 1u) & ~((1u << offset) - 1u);
        if (flags & SQLITE_SHM_UNLOCK) {
            for (int i = offset; i < offset + count; ++i) {
                // The handle's own bits decide, so unlocking a slot it does not hold leaves other
                // connections' locks alone.
                if (h.sharedSlots & (1u << i)) --db.sharedSlots[i];
                if (h.exclusiveSlots & (1u << i)) db.exclusiveSlots[i] = false;
            }
            h.sharedSlots &= ~mask;
            h.exclusiveSlots &= ~mask;
            return SQLITE_OK;
        }
        if (flags & SQLITE_SHM_SHARED) {
            if (h.sharedSlots & mask) return SQLITE_OK;
            if (db.exclusiveSlots[offset]) return SQLITE_BUSY;
            ++db.sharedSlots[offset];
            h.sharedSlots |= mask;
            return SQLITE_OK;
        }
        if ((h.exclusiveSlots & mask) == mask) return SQLITE_OK;
        // Every slot is tested before one is taken, so BUSY leaves nothing half locked. A shared
        // hold by this same handle refuses the request too.
        for (int i = offset; i < offset + count; ++i)
            if (db.sharedSlots[i] > 0 || db.exclusiveSlots[i]) return SQLITE_BUSY;
        for (int i = offset; i < offset + count; ++i) db.exclusiveSlots[i] = true;
        h.exclusiveSlots |= mask;
        return SQLITE_OK;
    }

    static void ShmBarrier(sqlite3_file* f) {
        // Taking the lock is a full fence.
        std::lock_guard lock(Of(f).files->_mutex);
    }

    static int ShmUnmap(sqlite3_file* f, int deleteIndex) {
        Handle& h = Of(f);
        std::lock_guard lock(h.files->_mutex);
        if (!h.mapped) return SQLITE_OK;
        File& db = *h.file;
        // Slots still held would otherwise stay in the File's totals with no handle left to
        // release them.
        for (int i = 0; i < SQLITE_SHM_NLOCK; ++i) {
            if (h.sharedSlots & (1u << i)) --db.sharedSlots[i];
            if (h.exclusiveSlots & (1u << i)) db.exclusiveSlots[i] = false;
        }
        h.sharedSlots = h.exclusiveSlots = 0;
        h.mapped = false;
        if (--db.indexUsers > 0) return SQLITE_OK;
        // The last connection leaves the index behind as a file, or removes it.
        if (deleteIndex) {
            const auto found = h.files->_files.find(h.name + "-shm");
            // The name may lead to another file by now, and that one must stay.
            if (found != h.files->_files.end() && found->second == db.index) h.files->_files.erase(found);
        }
        db.index.reset();
        return SQLITE_OK;
    }
};

// Version 2 brings in the Shm functions, which SQLite needs to share a write-ahead log between
// connections. The fetch pair belongs to version 3, so SQLite does not call it here.
const sqlite3_io_methods MemoryStoreFiles::Vfs::kMethods = {
    .iVersion = 2,
    .xClose = &Vfs::Close,
    .xRead = &Vfs::Read,
    .xWrite = &Vfs::Write,
    .xTruncate = &Vfs::Truncate,
    .xSync = &Vfs::Sync,
    .xFileSize = &Vfs::FileSize,
    .xLock = &Vfs::Lock,
    .xUnlock = &Vfs::Unlock,
    .xCheckReservedLock = &Vfs::CheckReservedLock,
    .xFileControl = &Vfs::FileControl,
    .xSectorSize = &Vfs::SectorSize,
    .xDeviceCharacteristics = &Vfs::DeviceCharacteristics,
    .xShmMap = &Vfs::ShmMap,
    .xShmLock = &Vfs::ShmLock,
    .xShmBarrier = &Vfs::ShmBarrier,
    .xShmUnmap = &Vfs::ShmUnmap,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

MemoryStoreFiles::MemoryStoreFiles(std::string vfsName) : _vfsName(std::move(vfsName)) {
    _system = sqlite3_vfs_find(nullptr);
    _vfs.iVersion = 2;
    _vfs.szOsFile = sizeof(Vfs::Handle);
    _vfs.mxPathname = 512;
    // SQLite keeps this pointer, pAppData and the address of _vfs itself, so the object must stay
    // where it is while registered.
    _vfs.zName = _vfsName.c_str();
    _vfs.pAppData = this;
    _vfs.xOpen = &Vfs::Open;
    _vfs.xDelete = &Vfs::Delete;
    _vfs.xAccess = &Vfs::Access;
    _vfs.xFullPathname = &Vfs::FullPathname;
    _vfs.xDlOpen = &Vfs::DlOpen;
    _vfs.xDlError = &Vfs::DlError;
    _vfs.xDlSym = &Vfs::DlSym;
    _vfs.xDlClose = &Vfs::DlClose;
    _vfs.xRandomness = &Vfs::Randomness;
    _vfs.xSleep = &Vfs::Sleep;
    _vfs.xCurrentTime = &Vfs::CurrentTime;
    _vfs.xGetLastError = &Vfs::GetLastError;
    _vfs.xCurrentTimeInt64 = &Vfs::CurrentTimeInt64;
    sqlite3_vfs_register(&_vfs, 0);
}

// Connections using this VFS must be closed first, since their handles point back to this object
// and closing them later would use it after its end.
MemoryStoreFiles::~MemoryStoreFiles() {
    sqlite3_vfs_unregister(&_vfs);
}

// Does not lock, as its callers already hold the mutex. The share it returns keeps the File alive
// even if the entry goes.
std::shared_ptr<MemoryStoreFiles::File> MemoryStoreFiles::Find(std::string_view name) const {
    const auto found = _files.find(name);
    return found == _files.end() ? nullptr : found->second;
}

StoreFiles::Kind MemoryStoreFiles::KindOf(const std::filesystem::path& path) const {
    std::lock_guard lock(_mutex);
    return Find(path.native()) ? Kind::Regular : Kind::None;
}

std::optional<std::uintmax_t> MemoryStoreFiles::Size(const std::filesystem::path& path) const {
    std::lock_guard lock(_mutex);
    const auto file = Find(path.native());
    if (!file) return std::nullopt;
    return file->Size();
}

std::unique_ptr<std::istream> MemoryStoreFiles::OpenForReading(const std::filesystem::path& path) const {
    std::lock_guard lock(_mutex);
    auto file = Find(path.native());
    if (!file) {
        // A missing file gives a stream that has already failed, not a null pointer, so the caller
        // can test it as it would an ifstream.
        auto missing = std::make_unique<std::istringstream>();
        missing->setstate(std::ios::failbit);
        return missing;
    }
    return std::make_unique<FileStream>(std::make_unique<FileReader>(_mutex, std::move(file)));
}

void MemoryStoreFiles::CreatePrivate(const std::filesystem::path& path) const {
    std::lock_guard lock(_mutex);
    // The lookup inserts a null entry for a new name, which must be filled before the mutex is
    // released. An existing file keeps its contents.
    auto& slot = _files[path.native()];
    if (!slot) slot = std::make_shared<File>();
}

bool MemoryStoreFiles::CopyPrivate(const std::filesystem::path& from, const std::filesystem::path& to) const {
    std::lock_guard lock(_mutex);
    const auto source = Find(from.native());
    if (!source || Find(to.native())) return false;
    auto copy = std::make_shared<File>();
    // Content joins the regions of a mapped index, so the copy is plain bytes, with no locks or
    // index of its own.
    copy->bytes = source->Content();
    _files.emplace(to.native(), std::move(copy));
    return true;
}

std::error_code MemoryStoreFiles::Rename(const std::filesystem::path& from,
                                         const std::filesystem::path& to) const {
    std::lock_guard lock(_mutex);
    auto file = Find(from.native());
    if (!file) return std::make_error_code(std::errc::no_such_file_or_directory);
    // The local share carries the File across the erase, even with no other owner. An existing
    // target is replaced, and renaming a file to its own name just puts the entry back.
    _files.erase(from.native());
    _files.insert_or_assign(to.native(), std::move(file));
    return {};
}

std::error_code MemoryStoreFiles::Remove(const std::filesystem::path& path) const {
    std::lock_guard lock(_mutex);
    _files.erase(path.native());
    return {};
}

void MemoryStoreFiles::Write(const std::filesystem::path& path, std::string_view bytes) {
    std::lock_guard lock(_mutex);
    // A new File, not a change in place: handles and streams open on the old one keep its bytes,
    // and its locks and index stay with it.
    auto file = std::make_shared<File>();
    file->bytes = bytes;
    _files.insert_or_assign(path.native(), std::move(file));
}

std::optional<std::string> MemoryStoreFiles::Read(const std::filesystem::path& path) const {
    std::lock_guard lock(_mutex);
    const auto file = Find(path.native());
    if (!file) return std::nullopt;
    return file->Content();
}

std::vector<std::string> MemoryStoreFiles::Names() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    for (const auto& entry : _files) names.push_back(entry.first);
    return names;
}

void MemoryStoreFiles::Clear() {
    std::lock_guard lock(_mutex);
    _files.clear();
}

}  // namespace purrlens::fuzz
