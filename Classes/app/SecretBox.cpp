/*
 * Seals short secrets into text and opens them again with libsodium, under a key kept in one file.
 * Both directions fetch the key through loadKey for each call and hold it in a KeyBuffer, so it
 * stays in memory only for that call. loadKey sorts the file's condition into a KeyState, and that
 * state decides whether makeKey may create or replace the file. New keys are written to a
 * temporary file first and given their final name once complete. The object itself keeps only the
 * directory.
 */
#include "app/SecretBox.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr std::size_t kKeyBytes = crypto_secretbox_KEYBYTES;
constexpr std::size_t kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kMacBytes = crypto_secretbox_MACBYTES;
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;

bool sodiumReady() {
    // sodium_init answers 0 the first time and 1 when already initialised, so just a negative
    // result is failure. The static keeps the first answer for the rest of the process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Wipes the key when it goes out of scope, whatever path is taken.
struct KeyBuffer {
    unsigned char bytes[kKeyBytes] = {};
    // sodium_memzero is used because a compiler may drop a plain memset on memory that is about to
    // die.
    ~KeyBuffer() { sodium_memzero(bytes, sizeof bytes); }
};

bool readExactly(int fd, unsigned char* out, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::read(fd, out, size);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended early, which counts as failure: a partly filled key must not
        // be used.
        if (n <= 0)
            return false;
        out += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// What mkstemp puts in place of its XXXXXX.
bool isMkstempTail(std::string_view tail) {
    constexpr std::size_t kMkstempLetters = 6;
    if (tail.size() != kMkstempLetters)
        return false;
    for (char c : tail)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

bool writeExactly(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

SecretBox::SecretBox(std::string directory) : m_directory(std::move(directory)) {
    // An empty directory stays empty, which makes the key path relative to the working directory
    // instead of placing it at the root.
    if (!m_directory.empty() && m_directory.back() != '/')
        m_directory.push_back('/');
}

bool SecretBox::isSealed(const std::string& value) {
    return value.starts_with(kPrefix);
}

SecretBox::KeyState SecretBox::readKey(unsigned char* key) const {
    const std::string path = keyPath();
    // O_NOFOLLOW makes a symbolic link at the key's place fail to open. That error is not ENOENT,
    // so it counts as Unreadable and no key is made over it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? KeyState::Missing : KeyState::Unreadable;
    struct stat st {};
    KeyState state = KeyState::Loaded;
    if (::fstat(fd, &st) != 0)
        state = KeyState::Unreadable;
    else if (!S_ISREG(st.st_mode) || st.st_size != static_cast<off_t>(kKeyBytes))
        state = KeyState::Unusable;
    else if (!readExactly(fd, key, kKeyBytes))
        state = KeyState::Unreadable;
    // A key copied in with wider permissions is narrowed to its owner.
    if (state == KeyState::Loaded && (st.st_mode & 077) != 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return state;
}

bool SecretBox::makeKey(unsigned char* key, bool replace) const {
    randombytes_buf(key, kKeyBytes);
    // mkstemp creates the file 0600, so the key is never readable by others, not even briefly.
    // The pid lets the next start tell a killed writer's file from one being written.
    std::string temp = m_directory + std::string(kTempKeyPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    // mkstemp writes the chosen letters into its argument, so it needs a writable, terminated
    // copy; name then holds the real file name for the steps below.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        log("SecretBox: cannot create a key in %s: %s", m_directory.c_str(), std::strerror(errno));
        return false;
    }
    // The data is flushed before the file gets its final name, so a crash should not leave a key
    // file with missing content under that name.
    bool ok = writeExactly(fd, key, kKeyBytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    const std::string path = keyPath();
    // link() refuses to clobber a key that appeared meanwhile; only an unusable one is replaced.
    if (ok)
        ok = replace ? ::rename(name.data(), path.c_str()) == 0 : ::link(name.data(), path.c_str()) == 0;
    // Saved before unlink, which may change errno. After a link the unlink drops the spare name;
    // after a rename there is nothing left to remove.
    const int error = errno;
    ::unlink(name.data());
    if (ok)
        return true;
    // Another writer stored its key first. Its key is loaded over the one generated here, so both
    // writers seal under the key that is on disk.
    if (!replace && error == EEXIST)
        return readKey(key) == KeyState::Loaded;
    log("SecretBox: cannot store the key %s: %s", path.c_str(), std::strerror(error));
    return false;
}

std::size_t SecretBox::removeStaleTempKeys(const std::string& directory) {
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    return FileUtils::removeFilesIf(directory, [now](std::string_view name, std::int64_t modified) {
        if (FileUtils::isOrphanedTempName(name, kTempKeyPrefix))
            return true;
        // Matches the older form such as ".secret-key-aB3dE9". A name with a pid has a longer tail
        // and fails the six-letter test, so age alone never removes it.
        return name.starts_with(kTempKeyPrefix) && isMkstempTail(name.substr(kTempKeyPrefix.size())) &&
               now - modified > kPidlessTempKeyMaxAgeSeconds;
    });
}

bool SecretBox::loadKey(unsigned char* key, bool create) const {
    const KeyState state = readKey(key);
    if (state == KeyState::Loaded)
        return true;
    if (state == KeyState::Unusable)
        log("SecretBox: the key %s is not a key", keyPath().c_str());
    // An Unreadable key may still be good, for instance after a passing I/O error. Replacing it
    // would make everything sealed under it impossible to open, so just Missing and Unusable lead
    // to makeKey.
    if (!create || state == KeyState::Unreadable)
        return false;
    return makeKey(key, state == KeyState::Unusable);
}

bool SecretBox::seal(const std::string& plain, std::string& sealed) const {
    if (!sodiumReady())
        return false;
    KeyBuffer key;
    if (!loadKey(key.bytes, true))
        return false;
    // Layout is nonce, then MAC, then ciphertext. An empty text gives 24 + 16 + 0 = 40 bytes,
    // which become 56 base64 characters.
    std::vector<unsigned char> box(kNonceBytes + kMacBytes + plain.size());
    randombytes_buf(box.data(), kNonceBytes);
    crypto_secretbox_easy(box.data() + kNonceBytes, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                          box.data(), key.bytes);
    std::string text(sodium_base64_ENCODED_LEN(box.size(), kBase64), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), kBase64);
    // The encoded length includes a terminating zero, which must not become part of the sealed
    // text.
    text.resize(std::strlen(text.c_str()));
    sealed = std::string(kPrefix) + text;
    return true;
}

bool SecretBox::open(const std::string& sealed, std::string& plain) const {
    if (!isSealed(sealed) || !sodiumReady())
        return false;
    const char* text = sealed.data() + kPrefix.size();
    const std::size_t textSize = sealed.size() - kPrefix.size();
    // An upper bound for the decoded size: 56 characters reserve 45 bytes, of which 40 are filled.
    std::vector<unsigned char> box(textSize / 4 * 3 + 3);
    std::size_t boxSize = 0;
    const char* end = nullptr;
    // Decoding can stop at a foreign character and still succeed, so end must reach the end of the
    // text. The size check keeps the subtractions below from wrapping.
    if (sodium_base642bin(box.data(), box.size(), text, textSize, nullptr, &boxSize, &end, kBase64) != 0 ||
        end != text + textSize || boxSize < kNonceBytes + kMacBytes)
        return false;
    KeyBuffer key;
    if (!loadKey(key.bytes, false))
        return false;
    std::string out(boxSize - kNonceBytes - kMacBytes, '\0');
    // The MAC is verified here; plain is assigned only afterwards, so a failed open leaves the
    // caller's string as it was.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()), box.data() + kNonceBytes,
                                   boxSize - kNonceBytes, box.data(), key.bytes) != 0)
        return false;
    plain = std::move(out);
    return true;
}
