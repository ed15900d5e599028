// The preset files on the PC: scene files (".kvb", one image of the unit's parameters) and
// whole-machine files (".kvs", the images of the seven preset slots with their names); and
// the helpers for the program's folders, saved files and the language ini file.
//
// One object serves one operation on the stack of its user and belongs to that thread.
// Every operation returns a FILE_* code of device/scene_file_layout.h and shows nothing.
#pragma once

#include "device/files/scene_file_layout.h"
#include "device/files/system_time.h"
#include "platform/win_types.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SceneHeader;

class CQX_FileData {
public:
    CQX_FileData();
    virtual ~CQX_FileData();
    CQX_FileData(const CQX_FileData&) = delete;
    CQX_FileData& operator=(const CQX_FileData&) = delete;

    // Scene file of the 4055 values (each stored modulo 65536) and m_nDeviceId.
    int SaveSceneFile(const std::string& path, std::span<const int, SCENE_VALUE_COUNT> values);
    // ReadSceneFile on the path as given, then in the data folder, then in the per-user folder,
    // each next place only while the previous one could not be opened. An absolute path is
    // only tried as given.
    int LoadSceneFile(const std::string& path);
    int ReadSceneFile(const std::string& path);

    // Whole-machine file: SetupPresets(4055), StorePreset for slots 0..6, set the names
    // (m_pNames, m_nNamesLen) and m_nDeviceId, then SaveMachineFile.
    int SetupPresets(int perPreset);
    int StorePreset(std::span<const int, SCENE_VALUE_COUNT> values, int slot);
    int SaveMachineFile(const std::string& path);
    // Reads every slot and the names, then copies slot `slot` into m_pValues. A slot the file
    // does not hold gives FILE_NO_SUCH_SLOT with everything else loaded.
    int LoadMachineFile(const std::string& path, int slot);
    // The same reads on the stored bytes of a file.
    int ReadSceneImage(std::span<const std::uint8_t> stored);
    int LoadMachineImage(std::span<const std::uint8_t> stored, int slot);

    // Saved scene files of the preset manager: the name completed with ".kvb", looked for as
    // given and then in the per-user folder. DeleteSavedFile gives FILE_OK only when it
    // removed a file; FILE_CANNOT_OPEN when there is none, FILE_NOT_DELETED when the entry
    // found is not a file or cannot be removed.
    int DeleteSavedFile(const std::string& name);
    int SavedFileExists(const std::string& name);

    // Folders end with '/'. The per-user folder is empty when the account has no known home;
    // it is not created by asking for it.
    static std::string GetExeFolder();
    static std::string GetUserDataFolder();
    static std::string GetDataFolder();  // the program folder + "FileData/"
    // The executable's name without extension: the section of the ini files.
    static std::string GetExeName();
    static int CreateFolder(const std::string& path);
    static bool FolderExists(const std::string& path);
    static bool FileExists(const std::string& path);

    // Ini file "<name>.ini" in the per-user folder (created for it); nothing is ever written
    // beside the program. 1 on success.
    static int WriteIniString(const std::string& name, const std::string& key, const std::string& value);
    static int WriteIniInt(const std::string& name, const std::string& key, int n);
    // Key "Language" of the per-user folder's language ini, else of the data folder's (a
    // default beside the program); -1 when neither holds a value that is not negative.
    static int ReadLanguageSetting();

    SYSTEMTIME m_timeCreated;  // taken at construction; the date of every file saved
    int m_file = -1;           // descriptor of the file being read; closed before each call returns
    std::string m_strExtScene = ".kvb";
    std::string m_strExtMachine = ".kvs";
    SYSTEMTIME m_timeFile;             // date of the last file loaded
    std::vector<BYTE> m_pNames;        // preset names; at least 7 x 25 bytes, zero when unset
    std::vector<int> m_pValues;        // the loaded scene, or the chosen slot of a whole-machine file
    std::vector<int> m_pPresetValues;  // every preset slot, one after the other
    int m_nNamesLen = 0;
    int m_nCount = 0;
    int m_nTotalValues = 0;
    int m_nPerPreset = 0;
    int m_nPresetCount = 0;
    int m_nReserved1 = 0;
    int m_nHeaderLen = SCENE_HEADER_LEN;
    int m_nPassword = 0;
    int m_nReserved2 = 0;
    int m_nDeviceId = 0;

private:
    int WriteStored(const std::string& path, const std::vector<std::uint8_t>& plain);
    // The file's stored bytes, the name completed with ext.
    int ReadStored(const std::string& path, const std::string& ext, std::vector<std::uint8_t>& stored);
    // The header of a file saved now with the members' fields.
    SceneHeader HeaderToSave(int perPreset, int presetCount) const;
    // The fields of a loaded file's header both kinds of file keep.
    void TakeHeader(const SceneHeader& h);
};

// The name with the extension appended unless it already holds it. ignoreCase: search a
// lower-cased copy (save, read, delete); otherwise the exact letters (SavedFileExists).
std::string CompleteFileName(const std::string& name, const std::string& ext, bool ignoreCase);
