// Salted password hashes: PBKDF2 with HMAC-SHA-256 (RFC 8018), kept as one line of text
//
//     pbkdf2-sha256$<iterations>$<salt, hex>$<32-byte key, hex>
//
// with a fresh 16-byte salt from the system's random source for every hash. Python's
// hashlib.pbkdf2_hmac makes the same records (README.md shows the command). Qt's hash takes
// about 1.3 s for 600000 iterations here, so a check is only made where it can decide
// something.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>

inline constexpr int PASSWORD_HASH_ITERATIONS = 600000;
inline constexpr int PASSWORD_HASH_MAX_ITERATIONS = 10000000;  // a record asking for more is refused
inline constexpr int PASSWORD_SALT_BYTES = 16;
inline constexpr int PASSWORD_KEY_BYTES = 32;

// The derived key of `length` bytes (1 <= iterations, 1 <= length).
QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

struct PasswordHashRecord {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// A new record of the password with a random salt.
std::string MakePasswordHashRecord(const std::string& password, int iterations = PASSWORD_HASH_ITERATIONS);
// Nothing unless the text is a well-formed record: the scheme name, 1..10000000 iterations,
// a salt of 8..64 bytes and a key of 32 bytes.
std::optional<PasswordHashRecord> ParsePasswordHashRecord(std::string_view text);
// Compares the derived key in constant time.
bool PasswordMatchesRecord(const std::string& password, const PasswordHashRecord& record);

// How many keys Pbkdf2HmacSha256 has derived since the program started (tests check which
// checks pay for the hash).
int PasswordKeyDerivations();
