#pragma once
// Protects the stored password: authenticated encryption (XSalsa20-Poly1305, a fresh random nonce per
// seal) under a random 32-byte key kept owner-only in a directory, made on the first seal. The sealed
// form is text: kPrefix followed by base64 of nonce and ciphertext. seal() and open() return false on
// any failure (no key, unreadable key, tampered or foreign value) and never log the secret.

#include <cstdint>
#include <string>
#include <string_view>

class SecretBox {
public:
    static constexpr std::string_view kPrefix = "sb1:";
    static constexpr const char* kKeyFileName = "secret.key";
    // A key is written as kTempKeyPrefix<pid>-XXXXXX and renamed; builds before the pid wrote
    // kTempKeyPrefix followed by the six letters alone.
    static constexpr std::string_view kTempKeyPrefix = ".secret-key-";
    // A pid-less temporary key older than this is left over: writing one takes milliseconds.
    static constexpr std::int64_t kPidlessTempKeyMaxAgeSeconds = 10 * 60;

    // The directory that holds the key; a trailing "/" is optional.
    explicit SecretBox(std::string directory);

    // Whether the value is in the sealed form (it may still fail to open).
    static bool isSealed(const std::string& value);

    // Makes the key file when there is none.
    bool seal(const std::string& plain, std::string& sealed) const;
    // Never makes a key: without one nothing sealed can be opened anyway.
    bool open(const std::string& sealed, std::string& plain) const;

    std::string keyPath() const { return m_directory + kKeyFileName; }

    // Removes the temporary keys killed writers left in directory: those whose pid is no running
    // process, and pid-less ones older than kPidlessTempKeyMaxAgeSeconds. Returns how many went.
    static std::size_t removeStaleTempKeys(const std::string& directory);

private:
    enum class KeyState { Loaded, Missing, Unusable, Unreadable };

    KeyState readKey(unsigned char* key) const;
    bool makeKey(unsigned char* key, bool replace) const;
    bool loadKey(unsigned char* key, bool create) const;

    std::string m_directory;
};
