/*
 * Derives PBKDF2 keys with HMAC-SHA-256 and turns them into, and back out of, a four-field text
 * record split by "$". MakePasswordHashRecord fills a fresh salt from the system random source,
 * derives the key, and writes the scheme, the iteration count, the hex salt and the hex key.
 * ParsePasswordHashRecord splits that text and refuses any field that is malformed or out of
 * range. PasswordMatchesRecord derives the key again with the record's salt and count. Every
 * derivation adds one to an atomic counter shared by all threads.
 */
#include "pages/passwords/password_hash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <atomic>
#include <charconv>
#include <vector>

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
std::atomic<int> g_derivations{0};

// Empty fields are kept: "a$$b" gives "a", "", "b", and a trailing "$" gives an empty last part,
// so a record with one "$" too many has five parts and is refused.
std::vector<std::string_view> Split(std::string_view text, char sep)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// Every character is checked first because QByteArray::fromHex skips non-hex characters instead of
// failing; an odd length is refused so each byte has two digits.
std::optional<QByteArray> FromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    for (char c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return std::nullopt;
    return QByteArray::fromHex(QByteArray(hex.data(), static_cast<qsizetype>(hex.size())));
}

}  // namespace

QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    g_derivations.fetch_add(1);
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // One HMAC output of 32 bytes per block, so a length of 32 takes one block and 33 takes two,
    // cut back to 33 below.
    for (std::uint32_t block = 1; out.size() < length; ++block) {
        // The block number as four big-endian bytes: block 1 is 00 00 00 01.
        const char index[4] = {static_cast<char>(block >> 24), static_cast<char>(block >> 16),
                               static_cast<char>(block >> 8), static_cast<char>(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        // With 1 iteration T is U1 alone; each further round hashes the previous U and XORs it
        // into T.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = static_cast<char>(t[k] ^ u[k]);
        }
        out += t;
    }
    out.truncate(length);
    return out;
}

std::string MakePasswordHashRecord(const std::string& password, int iterations)
{
    QByteArray salt(PASSWORD_SALT_BYTES, '\0');
    // Fills PASSWORD_SALT_BYTES / 4 words of 32 bits: 16 bytes take 4 words, the whole salt.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), PASSWORD_SALT_BYTES / 4);
    const QByteArray key = Pbkdf2HmacSha256(QByteArray::fromStdString(password), salt, iterations, PASSWORD_KEY_BYTES);
    char count[16];
    const auto r = std::to_chars(count, count + sizeof count, iterations);
    return std::string(kScheme) + "$" + std::string(count, r.ptr) + "$" + salt.toHex().toStdString() + "$" +
           key.toHex().toStdString();
}

std::optional<PasswordHashRecord> ParsePasswordHashRecord(std::string_view text)
{
    const auto parts = Split(text, '$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return std::nullopt;
    PasswordHashRecord record;
    // The count must fill its whole field: "600000x" and "" fail, and a negative value fails the
    // range check.
    const auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), record.iterations);
    if (ec != std::errc() || end != parts[1].data() + parts[1].size() || record.iterations < 1 ||
        record.iterations > PASSWORD_HASH_MAX_ITERATIONS)
        return std::nullopt;
    const auto salt = FromHex(parts[2]);
    const auto key = FromHex(parts[3]);
    // The salt needs 16 to 128 hex digits, and the key exactly 64.
    if (!salt || !key || salt->size() < 8 || salt->size() > 64 || key->size() != PASSWORD_KEY_BYTES)
        return std::nullopt;
    record.salt = *salt;
    record.key = *key;
    return record;
}

bool PasswordMatchesRecord(const std::string& password, const PasswordHashRecord& record)
{
    const QByteArray key =
        Pbkdf2HmacSha256(QByteArray::fromStdString(password), record.salt, record.iterations, PASSWORD_KEY_BYTES);
    if (key.size() != record.key.size())
        return false;
    // Every byte is ORed into diff with no early exit, so the time spent does not depend on where
    // the first differing byte lies.
    unsigned diff = 0;
    for (qsizetype i = 0; i < key.size(); ++i)
        diff |= static_cast<unsigned>(static_cast<unsigned char>(key[i]) ^ static_cast<unsigned char>(record.key[i]));
    return diff == 0;
}

int PasswordKeyDerivations() { return g_derivations.load(); }
