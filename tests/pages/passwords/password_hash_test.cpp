// Salted password hashes: the key derivation against published PBKDF2-HMAC-SHA256 vectors,
// records made here and by Python's hashlib, and records that must be refused.
#include "pages/passwords/password_hash.h"

#include <gtest/gtest.h>

// Checks Pbkdf2HmacSha256 against published PBKDF2-HMAC-SHA256 vectors by comparing the lower-case
// hex of the derived bytes.
TEST(PasswordHash, DerivationMatchesKnownVectors)
{
    const struct {
        const char* password;
        const char* salt;
        int iterations;
        int length;
        const char* hex;
    } cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        // Two blocks (RFC 7914, section 11).
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    };
    // The 64-byte case needs two 32-byte SHA-256 output blocks, so it drives the block counter
    // past one, which the 32-byte cases never do.
    for (const auto& c : cases)
        EXPECT_EQ(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length).toHex().toStdString(), c.hex)
            << c.password << " " << c.iterations;
}

TEST(PasswordHash, RecordsMatchOnlyTheirPassword)
{
    // Made by hashlib.pbkdf2_hmac('sha256', b'123456', bytes.fromhex('0011..ff'), 1000).
    const auto fromPython = ParsePasswordHashRecord("pbkdf2-sha256$1000$00112233445566778899aabbccddeeff$"
                                                    "5f96a43ec085d7e812c2d0fc4b797107078dce886b2ddcb376e63c5b07cdbac0");
    // A record made by Python's hashlib must parse, and it must match only its own password, not a
    // neighbouring one or the empty string.
    ASSERT_TRUE(fromPython);
    EXPECT_TRUE(PasswordMatchesRecord("123456", *fromPython));
    EXPECT_FALSE(PasswordMatchesRecord("123457", *fromPython));
    EXPECT_FALSE(PasswordMatchesRecord("", *fromPython));

    const std::string made = MakePasswordHashRecord("654321", 2000);
    // A made record never holds the password as plain text; it parses back with the given
    // iteration count and a salt of PASSWORD_SALT_BYTES bytes.
    EXPECT_EQ(made.find("654321"), std::string::npos);
    const auto record = ParsePasswordHashRecord(made);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->iterations, 2000);
    EXPECT_EQ(record->salt.size(), PASSWORD_SALT_BYTES);
    EXPECT_TRUE(PasswordMatchesRecord("654321", *record));
    EXPECT_FALSE(PasswordMatchesRecord("654320", *record));
    // A fresh salt every time: the same password never gives the same record.
    EXPECT_NE(MakePasswordHashRecord("654321", 2000), made);
}

TEST(PasswordHash, MalformedRecordsAreRefused)
{
    const std::string salt = "00112233445566778899aabbccddeeff";
    const std::string key = "5f96a43ec085d7e812c2d0fc4b797107078dce886b2ddcb376e63c5b07cdbac0";
    // A record has four dollar-separated fields: pbkdf2-sha256, the iteration count, the salt in
    // hex and the key in hex. Each entry breaks one rule: not a record at all, the wrong
    // algorithm, a zero, negative, too large or non-numeric count, a salt too short, a key one
    // byte short, an extra field, or a salt that is not hex.
    const std::string bad[] = {
        "",
        "123456",
        "pbkdf2-sha1$1000$" + salt + "$" + key,
        "pbkdf2-sha256$0$" + salt + "$" + key,
        "pbkdf2-sha256$-5$" + salt + "$" + key,
        "pbkdf2-sha256$10000001$" + salt + "$" + key,  // would hold the window for minutes
        "pbkdf2-sha256$1000x$" + salt + "$" + key,
        "pbkdf2-sha256$1000$0011$" + key,  // salt too short
        "pbkdf2-sha256$1000$" + salt + "$" + key.substr(2),
        "pbkdf2-sha256$1000$" + salt + "$" + key + "$",
        "pbkdf2-sha256$1000$zz112233445566778899aabbccddeeff$" + key,
    };
    for (const auto& text : bad)
        EXPECT_FALSE(ParsePasswordHashRecord(text)) << text;
}
