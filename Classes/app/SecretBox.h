#pragma once
// Protects the stored password: authenticated encryption (XSalsa20-Poly1305, a fresh random nonce per
// seal) under a random 32-byte key kept owner-only in a directory, made on the first seal. The sealed
// form is text: kPrefix followed by base64 of nonce and ciphertext. seal() and open() return false on
// any failure (no key, unreadable key, tampered or foreign value) and never log the secret.

#include <string>
#include <string_view>

class SecretBox {
public:
    static constexpr std::string_view kPrefix = "sb1:";
    static constexpr const char* kKeyFileName = "secret.key";

    // The directory that holds the key; a trailing "/" is optional.
    explicit SecretBox(std::string directory);

    // Whether the value is in the sealed form (it may still fail to open).
    static bool isSealed(const std::string& value);

    // Makes the key file when there is none.
    bool seal(const std::string& plain, std::string& sealed) const;
    // Never makes a key: without one nothing sealed can be opened anyway.
    bool open(const std::string& sealed, std::string& plain) const;

    std::string keyPath() const { return m_directory + kKeyFileName; }

private:
    enum class KeyState { Loaded, Missing, Unusable, Unreadable };

    KeyState readKey(unsigned char* key) const;
    bool makeKey(unsigned char* key, bool replace) const;
    bool loadKey(unsigned char* key, bool create) const;

    std::string m_directory;
};
