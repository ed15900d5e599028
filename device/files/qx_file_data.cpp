/*
 * Saves and loads scene files and whole-machine preset files for the object's public members.
 * Saving builds a plain image from a header made from the members (HeaderToSave) and the values,
 * then WriteStored encodes it with two random trailer bytes and writes it in one step. Loading
 * reads the whole file through ReadStored, parses and checks it, then moves the values into
 * m_pValues or m_pPresetValues and copies header fields into the members with TakeHeader. A
 * whole-machine save needs SetupPresets first, then StorePreset for each slot. SaveMachineFile
 * checks that the counts fit the buffers before it writes.
 */
#include "device/files/qx_file_data.h"

#include "device/files/scene_file_codec.h"
#include "device/params/param_store.h"
#include "platform/file_io.h"

#include <algorithm>
#include <climits>
#include <new>

// Scene values travel as fixed-size spans of SCENE_VALUE_COUNT, so that count must match the
// parameter store's; a mismatch stops the build.
static_assert(SCENE_VALUE_COUNT == PARAM_COUNT, "a scene file holds one value per parameter of the unit");

namespace {

// A path counts as absolute only when it begins with '/'; LoadSceneFile then skips the folder
// search.
bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

}  // namespace

// The names buffer starts zero-filled at full length, so the names can be read before any load.
// The creation time is taken once, so every save from one object carries the same date.
CQX_FileData::CQX_FileData() : m_timeCreated(LocalTimeNow()), m_pNames(PRESET_NAMES_LEN, 0) {}

CQX_FileData::~CQX_FileData() = default;

int CQX_FileData::WriteStored(const std::string& path, const std::vector<std::uint8_t>& plain)
{
    // The two trailer bytes are drawn anew for each write, so saving the same data twice gives
    // different stored bytes.
    SceneRandom random;
    const std::uint8_t t0 = random.Byte();
    const std::uint8_t t1 = random.Byte();
    const std::vector<std::uint8_t> stored = EncodeSceneImage(plain, t0, t1);
    // Any failure of the write is reported as FILE_CANNOT_CREATE.
    return WriteFileAtomically(path, stored) ? FILE_OK : FILE_CANNOT_CREATE;
}

int CQX_FileData::ReadStored(const std::string& path, const std::string& ext, std::vector<std::uint8_t>& stored)
{
    if (path.empty())
        return FILE_EMPTY_PATH;
    // The read is capped at SCENE_MAX_FILE_SIZE. A larger file reports the same code as a bad
    // checksum, and only a file that cannot be opened lets LoadSceneFile go on searching.
    switch (ReadWholeFile(CompleteFileName(path, ext, true), SCENE_MAX_FILE_SIZE, stored, &m_file)) {
    case ReadResult::Ok:
        return FILE_OK;
    case ReadResult::TooLarge:
        return FILE_CHECK_FAILED;
    case ReadResult::CannotOpen:
        break;
    }
    return FILE_CANNOT_OPEN;
}

SceneHeader CQX_FileData::HeaderToSave(int perPreset, int presetCount) const
{
    SceneHeader header;
    header.model = m_nDeviceId;
    header.reserved1 = m_nReserved1;
    header.password = m_nPassword;
    header.reserved2 = m_nReserved2;
    // The saved date is the object's construction time, not the moment of the save.
    header.time = m_timeCreated;
    header.perPreset = perPreset;
    header.presetCount = presetCount;
    return header;
}

void CQX_FileData::TakeHeader(const SceneHeader& h)
{
    m_nPresetCount = h.presetCount;
    m_nHeaderLen = h.headerLen;
    m_nDeviceId = h.model;
    m_nPassword = h.password;
    m_nReserved1 = h.reserved1;
    m_nReserved2 = h.reserved2;
    // Only the date and time fields of m_timeFile are set; its other SYSTEMTIME fields keep their
    // values.
    m_timeFile.wYear = h.time.wYear;
    m_timeFile.wMonth = h.time.wMonth;
    m_timeFile.wDay = h.time.wDay;
    m_timeFile.wHour = h.time.wHour;
    m_timeFile.wMinute = h.time.wMinute;
    m_timeFile.wSecond = h.time.wSecond;
}

int CQX_FileData::SaveSceneFile(const std::string& path, std::span<const int, SCENE_VALUE_COUNT> values)
{
    if (path.empty())
        return FILE_EMPTY_PATH;
    const std::string full = CompleteFileName(path, m_strExtScene, true);
    SceneRandom random;
    // A scene file is written as one preset of SCENE_VALUE_COUNT values with no names.
    return WriteStored(full, BuildScenePlainImage(HeaderToSave(SCENE_VALUE_COUNT, 1), values, false, {}, random));
}

int CQX_FileData::ReadSceneFile(const std::string& path)
{
    std::vector<std::uint8_t> stored;
    const int rc = ReadStored(path, m_strExtScene, stored);
    if (rc != FILE_OK)
        return rc;
    return ReadSceneImage(stored);
}

int CQX_FileData::ReadSceneImage(std::span<const std::uint8_t> stored)
{
    SceneFileContent content;
    if (ParseSceneFile(stored, content) != FILE_OK)
        return FILE_CHECK_FAILED;

    const SceneHeader& h = content.header;
    // The members change only after the parse succeeds, so a failed read leaves the previous scene
    // in place.
    m_pValues = std::move(content.values);
    m_nCount = h.valueCount;
    TakeHeader(h);
    return FILE_OK;
}

int CQX_FileData::LoadSceneFile(const std::string& path)
{
    int rc = ReadSceneFile(path);
    // Only FILE_CANNOT_OPEN moves the search on. For "a.kvb" missing everywhere, the order is
    // "a.kvb", the data folder + "a.kvb", then the user folder + "a.kvb". A checksum failure at
    // the first place returns at once.
    if (rc != FILE_CANNOT_OPEN || IsAbsolute(path))
        return rc;
    rc = ReadSceneFile(GetDataFolder() + path);
    const std::string user = GetUserDataFolder();
    if (rc != FILE_CANNOT_OPEN || user.empty())
        return rc;
    return ReadSceneFile(user + path);
}

int CQX_FileData::SetupPresets(int perPreset)
{
    // The bound keeps PRESET_SLOT_COUNT * perPreset within int.
    if (perPreset < 0 || perPreset > INT_MAX / PRESET_SLOT_COUNT)
        return FILE_CANNOT_CREATE;
    const int total = PRESET_SLOT_COUNT * perPreset;
    std::vector<int> slots;
    // An allocation failure becomes a code, and the members stay unchanged.
    try {
        slots.assign(static_cast<std::size_t>(total), 0);
    } catch (const std::bad_alloc&) {
        return FILE_CANNOT_CREATE;
    }
    m_pPresetValues = std::move(slots);
    m_nCount = perPreset;
    m_nPerPreset = perPreset;
    m_nTotalValues = total;
    m_nPresetCount = PRESET_SLOT_COUNT;
    return FILE_OK;
}

int CQX_FileData::StorePreset(std::span<const int, SCENE_VALUE_COUNT> values, int slot)
{
    // SetupPresets must have run with at least SCENE_VALUE_COUNT values per preset.
    if (m_nPerPreset < SCENE_VALUE_COUNT || m_nTotalValues <= 0 || m_pPresetValues.empty())
        return FILE_CHECK_FAILED;
    if (slot < 0 || slot >= m_nPresetCount)
        return FILE_BAD_SLOT;
    // The product is computed in size_t: slot 2 with 4055 values per preset starts at 8110.
    const std::size_t first = static_cast<std::size_t>(slot) * static_cast<std::size_t>(m_nPerPreset);
    if (first + SCENE_VALUE_COUNT > m_pPresetValues.size())
        return FILE_BAD_SLOT;
    std::copy(values.begin(), values.end(), m_pPresetValues.begin() + static_cast<std::ptrdiff_t>(first));
    return FILE_OK;
}

int CQX_FileData::SaveMachineFile(const std::string& path)
{
    // The counts may have been set by hand, so they are checked against the real buffer sizes
    // before any span is built.
    if (m_nTotalValues < 1)
        return FILE_CHECK_FAILED;
    // The members must describe buffers that exist.
    if (static_cast<std::size_t>(m_nTotalValues) > m_pPresetValues.size() || m_nNamesLen < 0 ||
        static_cast<std::size_t>(m_nNamesLen) > m_pNames.size())
        return FILE_CHECK_FAILED;
    if (path.empty())
        return FILE_EMPTY_PATH;
    const std::string full = CompleteFileName(path, m_strExtMachine, true);
    SceneRandom random;
    // Only the first m_nTotalValues values and the first m_nNamesLen name bytes are saved, even
    // when the buffers are longer.
    const std::span<const int> values(m_pPresetValues.data(), static_cast<std::size_t>(m_nTotalValues));
    const std::span<const std::uint8_t> names(m_pNames.data(), static_cast<std::size_t>(m_nNamesLen));
    return WriteStored(full,
                       BuildScenePlainImage(HeaderToSave(m_nPerPreset, m_nPresetCount), values, true, names, random));
}

int CQX_FileData::LoadMachineFile(const std::string& path, int slot)
{
    std::vector<std::uint8_t> stored;
    const int rc = ReadStored(path, m_strExtMachine, stored);
    if (rc != FILE_OK)
        return rc;
    return LoadMachineImage(stored, slot);
}

int CQX_FileData::LoadMachineImage(std::span<const std::uint8_t> stored, int slot)
{
    SceneFileContent content;
    if (ParseMachineFile(stored, content) != FILE_OK)
        return FILE_CHECK_FAILED;

    const SceneHeader& h = content.header;
    // Every member is replaced before the slot is checked, so FILE_NO_SUCH_SLOT still leaves the
    // whole file loaded.
    m_pPresetValues = std::move(content.values);
    m_nTotalValues = h.valueCount;
    m_nPerPreset = h.perPreset;
    m_nNamesLen = h.namesLen;
    // Readers of a name may rely on 7 names of 25 bytes being there.
    content.names.resize(std::max<std::size_t>(content.names.size(), PRESET_NAMES_LEN), 0);
    m_pNames = std::move(content.names);
    TakeHeader(h);

    // The slot is checked against the file's own preset count, not against PRESET_SLOT_COUNT.
    if (slot < 0 || slot >= h.presetCount)
        return FILE_NO_SUCH_SLOT;
    // ParseMachineFile has checked that perPreset * presetCount fits valueCount, so the slot's
    // range lies inside the vector. Slot 3 with 4055 values per preset copies values 12165 to
    // 16219.
    const auto first = m_pPresetValues.begin() + static_cast<std::ptrdiff_t>(slot) * h.perPreset;
    m_pValues.assign(first, first + h.perPreset);
    m_nCount = h.perPreset;
    return FILE_OK;
}
