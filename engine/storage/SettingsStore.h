#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The key-value store that holds all of the player's progress: one flat
// namespace of string keys, each holding a string, a bool, an integer or a
// float. Sets live in memory until flush().
//
// flush() never writes the file in place (AtomicFileWriter): it keeps the
// current file as "<file>.bak" and replaces the file in one step, so a process
// killed at any moment leaves either the previous or the new flush on disk.
// Inside a StoreTransaction flushes wait for its end and become one write.
// Loading falls back from a damaged file to "<file>.bak", else to an empty
// store, logging each step; a file that exists but cannot be read is not
// damaged, and is left alone. The file format is in docs/formats.md,
// "Settings store file".
class SettingsStore {
public:
    // One stored value as text, for state dumps. type is "string", "bool",
    // "integer" or "float".
    struct Entry {
        std::string key;
        std::string type;
        std::string value;
    };

    // A store file larger than this is damaged without being read (a store
    // of every level's stars and scores is a few hundred KiB), and a flush
    // that would write more is refused.
    static constexpr size_t kMaxFileBytes = size_t{16} * 1024 * 1024;
    static constexpr const char* kMaxFileText = "16 MiB";

    static SettingsStore& getInstance();

    // The store's file name inside a data folder.
    static constexpr const char* kFileName = "settings.json";

    // A desktop's data folder for the game: $XDG_DATA_HOME/vorod, else
    // $HOME/.local/share/vorod; empty (logged) when neither is set.
    static std::string defaultDataFolder();
    // kFileName in defaultDataFolder(); empty when that is.
    static std::string defaultFilePath();

    // Empty when the store may own path: a regular file or nothing yet.
    // Otherwise what the path is, for a message ("is a directory").
    static std::string refusalOf(const std::string& path);
    // Empty when path is missing or can be read; otherwise why it cannot
    // ("cannot be read: Permission denied"), for a message.
    static std::string readProblemOf(const std::string& path);

    // The file text for body (everything after the first line): the header
    // line with the format, version, body length and CRC-32, then body.
    static std::string withHeader(const std::string& body);

    // Loads the store from path, dropping every unflushed set. An empty path
    // makes the store memory-only (flush() then keeps values for this process).
    // A path that names anything but a regular file (a directory, device,
    // FIFO, socket or symbolic link) is refused with a log line, and the
    // store is memory-only: replacing it would replace that thing. So is a
    // file that cannot be read (no permission, an I/O error): it may hold
    // progress, and writing would lose it.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return filePath_; }

    // A missing key, or one holding another type, yields the default (the
    // wrong type is logged once per key and type).
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;

    // A set replaces the key's value whatever its previous type. An empty key
    // or a float that is not finite is refused with a log line.
    void setStringForKey(const std::string& key, const std::string& value);
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);

    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);

    // Writes the store to its file when it changed since it was last
    // written (inside a transaction: when the outermost one ends). False when
    // the file could not be replaced; the values stay in memory for the next
    // try. The first failure is logged, and problem() says it until a write
    // works again.
    bool flush();

    // Why the progress is not being saved to the file now (the path was
    // refused, the file cannot be read, the last write failed); empty while
    // it is, and for a store kept in memory on purpose.
    const std::string& problem() const { return problem_; }

    // Sorted by key.
    std::vector<Entry> allEntries() const;

    // Empties the store and detaches it from its file, so that nothing a
    // test does reaches a real settings file.
    void clearForTests();

private:
    friend class StoreTransaction;
    using Value = std::variant<std::string, bool, int, float>;
    enum class LoadResult { Loaded, Missing, Damaged, Unreadable };

    SettingsStore() = default;
    void holdFlushes() { ++heldFlushes_; }
    void releaseFlushes();
    bool acceptKey(const std::string& key) const;
    void set(const std::string& key, Value value);
    template <class T>
    const T* find(const std::string& key, const char* askedType) const;
    void load();
    LoadResult loadFile(const std::string& path, std::map<std::string, Value>& out, std::string& reason) const;
    std::string serialize() const;
    bool replaceFile(const std::string& text);
    bool reportWrite(bool written, const std::string& error);
    void keepInMemoryOnly(const std::string& why);

    std::string filePath_;
    std::map<std::string, Value> values_;
    // True while the file on disk is known to be good (loaded cleanly or
    // written by us). Only a good file may become the backup; a damaged one
    // must not push the good backup out.
    bool fileIsGood_ = false;
    // Values set since the file was last written.
    bool changed_ = false;
    int heldFlushes_ = 0;
    bool flushHeld_ = false;
    // Temporaries of killed writers are swept before this store's first write.
    bool swept_ = false;
    std::string problem_;
};

} // namespace engine
