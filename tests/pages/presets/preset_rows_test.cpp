// Preset rows: blank slots, trimming, names to and from GBK, the number column and the menu.
#include "pages/presets/preset_rows.h"
#include "text/lang_text.h"

#include <gtest/gtest.h>

namespace {

PresetName Bytes(std::initializer_list<int> bytes)
{
    PresetName name{};
    int k = 0;
    for (int b : bytes)
        name[k++] = static_cast<std::uint8_t>(b);
    return name;
}

PresetName Ascii(const char* text)
{
    PresetName name{};
    for (int k = 0; text[k] && k < PRESET_NAME_SIZE; ++k)
        name[k] = static_cast<std::uint8_t>(text[k]);
    return name;
}

std::string Hex(const PresetName& name, int count)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int k = 0; k < count; ++k) {
        s += digits[name[k] >> 4];
        s += digits[name[k] & 15];
    }
    return s;
}

}  // namespace

TEST(PresetRows, OnlyRowsZeroToFiveArePresets)
{
    EXPECT_FALSE(IsPresetRow(-1));
    EXPECT_TRUE(IsPresetRow(0));
    EXPECT_TRUE(IsPresetRow(5));
    EXPECT_FALSE(IsPresetRow(6));
}

TEST(PresetRows, BlankSlotsOfferOnlyNewScene)
{
    const struct {
        const char* what;
        PresetName name;
        bool blank;
    } cases[] = {
        {"empty", Bytes({}), true},
        {"one blank", Bytes({0x20}), true},
        {"one control byte", Bytes({0x09}), true},
        {"one high byte (negative as a signed byte)", Bytes({0xB0}), true},
        {"one letter", Bytes({'A'}), false},
        {"'!' is above 32", Bytes({'!'}), false},
        {"two blanks", Bytes({0x20, 0x20}), false},
        {"zero first hides the rest", Bytes({0, 'A', 'B'}), true},
        {"a Chinese name", Bytes({0xD6, 0xD0, 0xCE, 0xC4}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsBlankPresetName(c.name), c.blank) << c.what;
        const PresetMenuState m = PresetMenuFor(c.name);
        EXPECT_EQ(m.newScene, c.blank) << c.what;
        for (bool named : {m.load, m.save, m.modifyName, m.remove})
            EXPECT_EQ(named, !c.blank) << c.what;
    }
}

TEST(PresetRows, TrimmingClearsBytesNineteenDownToOne)
{
    PresetName padded = Ascii("AB                       ");  // 25 bytes
    const PresetName trimmed = TrimmedPresetName(padded);
    EXPECT_EQ(Hex(trimmed, 25), "4142" + std::string(18 * 2, '0') + "2020202020");

    // Byte 0 is never trimmed away; control bytes go with the blanks.
    EXPECT_EQ(Hex(TrimmedPresetName(Bytes({0x20, 0x20, 0x09, 0x0A})), 4), "20000000");
    // Trimming stops at the first larger byte.
    EXPECT_EQ(Hex(TrimmedPresetName(Ascii("A B ")), 4), "41204200");
    // GBK trail bytes are above 0x20 and stay.
    EXPECT_EQ(Hex(TrimmedPresetName(Bytes({0xD6, 0xD0, 0x20})), 3), "d6d000");
}

TEST(PresetRows, NamesDecodeFromGbk)
{
    EXPECT_EQ(DecodePresetName(Bytes({0xD6, 0xD0, 0xCE, 0xC4})), QString::fromUtf8("中文"));
    EXPECT_EQ(DecodePresetName(Bytes({0x88, 0xF6, 0xBE, 0xB0})), QString::fromUtf8("場景"));
    EXPECT_EQ(DecodePresetName(Ascii("Club 1")), QStringLiteral("Club 1"));
    EXPECT_EQ(DecodePresetName(Bytes({})), QString());
    // A dangling lead byte shows as one replacement character, not as nothing.
    EXPECT_EQ(DecodePresetName(Bytes({'A', 0xD6})), QStringLiteral("A") + QChar(0xFFFD));
    EXPECT_EQ(DecodePresetName(Bytes({0xD6, 0xD0, 0xCE})), QString::fromUtf8("中") + QChar(0xFFFD));
    // All 25 bytes when there is no zero.
    EXPECT_EQ(DecodePresetName(Ascii("ABCDEFGHIJKLMNOPQRSTUVWXYZ")), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
}

TEST(PresetRows, NamesEncodeToGbkFilledWithBlanks)
{
    const struct {
        const char* what;
        QString text;
        std::string bytes;  // hex of the name's bytes; the rest of the 25 are blanks
        QString readBack;
    } cases[] = {
        {"Chinese", QString::fromUtf8("中文"), "d6d0cec4", QString::fromUtf8("中文")},
        {"traditional", QString::fromUtf8("場景"), "88f6beb0", QString::fromUtf8("場景")},
        {"ASCII", QStringLiteral("Club"), "436c7562", QStringLiteral("Club")},
        {"no code in GBK", QString::fromUtf8("A😀B"), "413f42", QStringLiteral("A?B")},
    };
    for (const auto& c : cases) {
        const EncodedPresetName e = EncodePresetName(c.text);
        const int n = static_cast<int>(c.bytes.size() / 2);
        EXPECT_EQ(Hex(e.local, n), c.bytes) << c.what;
        for (int k = n; k < PRESET_NAME_SIZE; ++k)
            EXPECT_EQ(e.local[k], 0x20) << c.what << " byte " << k;
        EXPECT_EQ(Hex(e.toStore, 20), Hex(e.local, 20)) << c.what;
        EXPECT_EQ(DecodePresetName(TrimmedPresetName(e.local)), c.readBack) << c.what;
    }
}

TEST(PresetRows, LongNamesKeepTwentyFiveBytesAndReachTheUnitAsTwenty)
{
    // 26 ASCII bytes: the 26th is cut locally, bytes 20..24 never reach the unit.
    const EncodedPresetName ascii = EncodePresetName(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(std::string(ascii.local.begin(), ascii.local.end()), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(std::string(ascii.toStore.begin(), ascii.toStore.begin() + 20), "ABCDEFGHIJKLMNOPQRST");

    // Nineteen letters and a Chinese character: the character would be cut at byte 20, so the
    // unit gets a blank there; locally it is whole.
    const EncodedPresetName straddle =
        EncodePresetName(QStringLiteral("ABCDEFGHIJKLMNOPQRS") + QString::fromUtf8("中"));
    EXPECT_EQ(Hex(straddle.local, 21), Hex(Ascii("ABCDEFGHIJKLMNOPQRS"), 19) + "d6d0");
    EXPECT_EQ(Hex(straddle.toStore, 20), Hex(Ascii("ABCDEFGHIJKLMNOPQRS"), 19) + "20");

    // Thirteen Chinese characters are 26 bytes: twelve fit in 25, the 25th byte is a blank
    // (past the trimmed part, so it shows); the unit keeps ten.
    const EncodedPresetName chinese = EncodePresetName(QString::fromUtf8("中文中文中文中文中文中文中"));
    EXPECT_EQ(DecodePresetName(TrimmedPresetName(chinese.local)), QString::fromUtf8("中文中文中文中文中文中文 "));
    PresetName unit{};
    std::copy(chinese.toStore.begin(), chinese.toStore.begin() + 20, unit.begin());
    EXPECT_EQ(DecodePresetName(unit), QString::fromUtf8("中文中文中文中文中文"));
}

TEST(PresetRows, ANameTakesItsBytesInGbk)
{
    EXPECT_EQ(PresetNameBytes(QString()), 0);
    EXPECT_EQ(PresetNameBytes(QStringLiteral("Club 1")), 6);
    EXPECT_EQ(PresetNameBytes(QString::fromUtf8("中文场景")), 8);
    EXPECT_EQ(PresetNameBytes(QString::fromUtf8("場景A")), 5);
    EXPECT_EQ(PresetNameBytes(QString::fromUtf8("A😀B")), 3) << "'?' for a character without a GBK code";
}

// The name box holds at most the 20 bytes the unit keeps: what is typed or pasted beyond them
// is cut at a whole character, and a character that does not fit is not taken.
TEST(PresetRows, TheNameBoxTakesNoMoreThanTheUnitKeeps)
{
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const QString nineteen = twenty.left(19);
    const QString zh = QString::fromUtf8("中文场景");  // 8 bytes
    const struct {
        const char* what;
        QString before, after;
        int cursor;
        bool taken;
        QString kept;
        int keptCursor;
    } cases[] = {
        {"a Chinese name that fits", QString(), zh, 4, true, zh, 4},
        {"a letter into 19 bytes", nineteen, twenty, 20, true, twenty, 20},
        {"a letter into 20 bytes", twenty, twenty + "U", 21, false, {}, 0},
        {"the same letter again into 20 bytes", twenty, twenty + "T", 21, false, {}, 0},
        {"a Chinese character into 19 bytes (never half of it)",
         nineteen,
         nineteen + QString::fromUtf8("中"),
         20,
         false,
         {},
         0},
        {"a letter in the middle of 20 bytes", twenty, "AB" + QStringLiteral("x") + twenty.mid(2), 3, false, {}, 0},
        {"a Chinese paste at the end: six characters fit", QStringLiteral("ABCDEFGH"),
         QStringLiteral("ABCDEFGH") + zh + zh, 16, true, QStringLiteral("ABCDEFGH") + zh + QString::fromUtf8("中文"),
         14},
        {"a paste in the middle keeps the text behind it", QStringLiteral("ABCD"),
         QStringLiteral("AB") + QString(20, QLatin1Char('x')) + QStringLiteral("CD"), 22, true,
         QStringLiteral("AB") + QString(16, QLatin1Char('x')) + QStringLiteral("CD"), 18},
        {"a paste over a selection", twenty, QStringLiteral("AB") + QString::fromUtf8("中文场") + twenty.mid(4), 5,
         true, QStringLiteral("AB") + QString::fromUtf8("中") + twenty.mid(4), 3},
        {"a deletion", twenty, twenty.left(18), 18, true, twenty.left(18), 18},
    };
    for (const auto& c : cases) {
        const std::optional<FittedPresetName> fitted = FitTypedPresetName(c.before, c.after, c.cursor);
        ASSERT_EQ(fitted.has_value(), c.taken) << c.what;
        if (!fitted)
            continue;
        EXPECT_EQ(fitted->text, c.kept) << c.what;
        EXPECT_EQ(fitted->cursor, c.keptCursor) << c.what;
        EXPECT_LE(PresetNameBytes(fitted->text), PRESET_NAME_SENT) << c.what;
    }
}

TEST(PresetRows, NumberColumnMarksTheCurrentNamedPreset)
{
    const struct {
        int row, current;
        bool empty;
        int lang;
        const char* text;
    } cases[] = {
        {2, 3, false, LANG_EN, "3-Current"},
        {2, 3, false, LANG_ZH_CN, "3-当前场景"},
        {2, 3, false, LANG_ZH_TW, "3-當前名稱:"},
        {2, 3, true, LANG_EN, "3"},  // an unnamed current preset shows its plain number
        {1, 3, false, LANG_EN, "2"},
        {0, 0xFFFF, false, LANG_EN, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetNumberCell(c.row, c.current, c.empty, c.lang).toStdString(), c.text) << c.row << " " << c.lang;
}
