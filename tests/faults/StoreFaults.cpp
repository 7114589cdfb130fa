// Preloaded into a `vorod` run by the store tests (LD_PRELOAD): it watches
// the system calls that write the settings store and its companions, and can
// kill the game at any one of them or make the store unreadable.
//
//   VOROD_FAULT_STORE       the store's path, as the game is given it
//   VOROD_FAULT_KILL_AT     n: SIGKILL just before the n-th such call (1 = first)
//   VOROD_FAULT_KILL_AFTER_REPLACE
//                           m: SIGKILL just after the m-th rename that puts a new
//                           file in the store's place (the m-th whole write)
//   VOROD_FAULT_COUNT_FILE  at exit, "calls <n>\nreplaces <m>\n": the calls seen
//                           and how many renames put a new file in the store's place
//   VOROD_FAULT_READ_ERRNO  EACCES or EIO: opening the store to read fails so
//
// Store writes are calls on the store, "<store>.bak", "<store>.damaged" and
// any "<store>.tmp..." name: an open that creates or writes, a write, fsync
// or close of what such an open gave, a rename, link or unlink.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

constexpr int kTrackedFds = 4096;

struct State {
    std::string store;
    long killAt = 0;
    long killAfterReplace = 0;
    long calls = 0;
    long replaces = 0;
    int readErrno = 0;
    const char* countFile = nullptr;
    bool tracked[kTrackedFds] = {};
};

State& state() {
    static State* s = [] {
        auto* made = new State();
        if (const char* store = getenv("VOROD_FAULT_STORE")) made->store = store;
        if (const char* at = getenv("VOROD_FAULT_KILL_AT")) made->killAt = atol(at);
        if (const char* after = getenv("VOROD_FAULT_KILL_AFTER_REPLACE")) made->killAfterReplace = atol(after);
        made->countFile = getenv("VOROD_FAULT_COUNT_FILE");
        if (const char* e = getenv("VOROD_FAULT_READ_ERRNO")) {
            if (strcmp(e, "EACCES") == 0) made->readErrno = EACCES;
            if (strcmp(e, "EIO") == 0) made->readErrno = EIO;
        }
        return made;
    }();
    return *s;
}

bool isStoreFile(const char* path) {
    const State& s = state();
    if (!path || s.store.empty()) return false;
    const std::string p(path);
    return p == s.store || p == s.store + ".bak" || p == s.store + ".damaged" || p.rfind(s.store + ".tmp", 0) == 0;
}

void storeCall() {
    State& s = state();
    ++s.calls;
    if (s.killAt > 0 && s.calls == s.killAt) raise(SIGKILL);
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool tracked(int fd) { return fd >= 0 && fd < kTrackedFds && state().tracked[fd]; }

void track(int fd, bool on) {
    if (fd >= 0 && fd < kTrackedFds) state().tracked[fd] = on;
}

int openedStore(int flags, int fd) {
    if (fd >= 0 && (flags & (O_WRONLY | O_RDWR | O_CREAT))) track(fd, true);
    return fd;
}

bool refusesRead(const char* path, int flags) {
    return state().readErrno != 0 && (flags & (O_WRONLY | O_RDWR)) == 0 && path && path == state().store;
}

bool writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0; }

int openThrough(int (*next)(const char*, int, ...), const char* path, int flags, mode_t mode) {
    const bool store = isStoreFile(path);
    if (store && refusesRead(path, flags)) {
        errno = state().readErrno;
        return -1;
    }
    if (store && writes(flags)) storeCall();
    const int fd = next(path, flags, mode);
    return store ? openedStore(flags, fd) : fd;
}

__attribute__((destructor)) void writeCounts() {
    const State& s = state();
    if (!s.countFile) return;
    if (FILE* out = fopen(s.countFile, "w")) {
        fprintf(out, "calls %ld\nreplaces %ld\n", s.calls, s.replaces);
        fclose(out);
    }
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    va_end(args);
    static auto next = real<int (*)(const char*, int, ...)>("open");
    return openThrough(next, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    va_end(args);
    static auto next = real<int (*)(const char*, int, ...)>("open64");
    return openThrough(next, path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
    if (tracked(fd)) storeCall();
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    return next(fd, data, size);
}

int fsync(int fd) {
    if (tracked(fd)) storeCall();
    static auto next = real<int (*)(int)>("fsync");
    return next(fd);
}

int close(int fd) {
    if (tracked(fd)) {
        storeCall();
        track(fd, false);
    }
    static auto next = real<int (*)(int)>("close");
    return next(fd);
}

int rename(const char* from, const char* to) {
    const bool store = isStoreFile(from) || isStoreFile(to);
    if (store) storeCall();
    static auto next = real<int (*)(const char*, const char*)>("rename");
    const int result = next(from, to);
    State& s = state();
    if (result == 0 && to && to == s.store && ++s.replaces == s.killAfterReplace) raise(SIGKILL);
    return result;
}

int link(const char* from, const char* to) {
    if (isStoreFile(from) || isStoreFile(to)) storeCall();
    static auto next = real<int (*)(const char*, const char*)>("link");
    return next(from, to);
}

int unlink(const char* path) {
    if (isStoreFile(path)) storeCall();
    static auto next = real<int (*)(const char*)>("unlink");
    return next(path);
}

} // extern "C"
