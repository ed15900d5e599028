#include "pages/presets/preset_rows.h"

#include "pages/presets/preset_manager_texts.h"

#include <QStringDecoder>
#include <QStringEncoder>

std::uint16_t g_LastShownPreset = 0xFFFF;

namespace {

constexpr char kCodePage[] = "GBK";

int TextLength(const PresetName& name)
{
    int n = 0;
    while (n < PRESET_NAME_SIZE && name[n] != 0)
        ++n;
    return n;
}

// One character (one code point) in the unit's code page; '?' for one it has no code for.
QByteArray EncodedCharacter(QStringView character)
{
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(character);
    if (encoder.hasError() || bytes.isEmpty())
        bytes = QByteArray("?");
    return bytes;
}

// The length of the character starting at i: a surrogate pair is one character.
qsizetype CharacterLength(QStringView text, qsizetype i)
{
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
}

}  // namespace

PresetName TrimmedPresetName(PresetName name)
{
    for (int k = PRESET_NAME_SENT - 1; k >= 1 && name[k] <= 0x20; --k)
        name[k] = 0;
    return name;
}

bool IsBlankPresetName(const PresetName& name)
{
    const int length = TextLength(name);
    return length == 0 || (length == 1 && static_cast<std::int8_t>(name[0]) <= 32);
}

QString DecodePresetName(const PresetName& name)
{
    // A GBK lead byte (0x81..0xFE) takes the next byte with it. A lead byte left alone at the
    // end (a name cut inside a character) shows as a replacement character; the converter
    // would otherwise keep it as state and drop it.
    const int length = TextLength(name);
    int whole = 0;
    while (whole < length) {
        const int step = (name[whole] >= 0x81 && name[whole] <= 0xFE) ? 2 : 1;
        if (whole + step > length)
            break;
        whole += step;
    }
    QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(reinterpret_cast<const char*>(name.data()), whole));
    if (whole < length)
        text += QChar(QChar::ReplacementCharacter);
    return text;
}

EncodedPresetName EncodePresetName(const QString& text)
{
    EncodedPresetName out;
    out.local.fill(0x20);
    out.toStore.fill(0x20);
    int used = 0;
    // One character at a time, so a name is only ever cut between characters.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype step = CharacterLength(text, i);
        const QByteArray bytes = EncodedCharacter(QStringView(text).mid(i, step));
        i += step;
        if (used + bytes.size() > PRESET_NAME_SIZE)
            break;
        for (qsizetype k = 0; k < bytes.size(); ++k) {
            out.local[used + k] = static_cast<std::uint8_t>(bytes[k]);
            if (used + bytes.size() <= PRESET_NAME_SENT)
                out.toStore[used + k] = static_cast<std::uint8_t>(bytes[k]);
        }
        used += static_cast<int>(bytes.size());
    }
    return out;
}

int PresetNameBytes(const QString& text)
{
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype step = CharacterLength(text, i);
        bytes += static_cast<int>(EncodedCharacter(QStringView(text).mid(i, step)).size());
        i += step;
    }
    return bytes;
}

std::optional<FittedPresetName> FitTypedPresetName(const QString& before, const QString& after, int cursor)
{
    if (PresetNameBytes(after) <= PRESET_NAME_SENT)
        return FittedPresetName{after, cursor};
    if (cursor < 0 || cursor > after.size())
        return std::nullopt;
    // The edit as an insertion ending at the cursor: the text behind the cursor is the old
    // text's end, and the old text's beginning stands before the insertion.
    const QString tail = after.mid(cursor);
    if (!before.endsWith(tail))
        return std::nullopt;
    const qsizetype replacedEnd = before.size() - tail.size();
    qsizetype start = 0;
    while (start < cursor && start < replacedEnd && after[start] == before[start])
        ++start;
    if (start > 0 && after[start - 1].isHighSurrogate())
        --start;  // never inside a character
    if (start == cursor)
        return std::nullopt;
    const QString head = after.left(start);
    const QStringView inserted = QStringView(after).mid(start, cursor - start);
    int room = PRESET_NAME_SENT - PresetNameBytes(head) - PresetNameBytes(tail);
    qsizetype kept = 0;
    while (kept < inserted.size()) {
        const qsizetype step = CharacterLength(inserted, kept);
        const int bytes = static_cast<int>(EncodedCharacter(inserted.mid(kept, step)).size());
        if (bytes > room)
            break;
        room -= bytes;
        kept += step;
    }
    if (kept == 0)
        return std::nullopt;
    return FittedPresetName{head + inserted.left(kept).toString() + tail, static_cast<int>(start + kept)};
}

QString PresetNumberCell(int row, int currentPreset, bool nameEmpty, int lang)
{
    if (currentPreset == row + 1 && !nameEmpty)
        return QString::number(currentPreset) + QLatin1Char('-') + QString::fromUtf8(TXT_PM_CURRENT[lang]);
    return QString::number(row + 1);
}

PresetMenuState PresetMenuFor(const PresetName& name)
{
    const bool blank = IsBlankPresetName(name);
    PresetMenuState s;
    s.load = s.save = s.modifyName = s.remove = !blank;
    s.newScene = blank;
    return s;
}
