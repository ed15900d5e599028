// A fresh folder tree per test: the program folder, the per-user folder ($XDG_DATA_HOME) and
// a current folder, all below one temporary folder that is removed afterwards.
#pragma once

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// A gtest fixture that keeps each test away from the real program folder, per-user data and
// current folder. SetUp makes root with prog, cwd and other below it, points XDG_DATA_HOME at
// root/xdg (which it does not create), sets the program folder and enters cwd. TearDown undoes
// these in reverse order and removes root.
class TempFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder level: a parameterised test's names hold '/'.
        std::string name =
            "orvan-files-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        root = fs::temp_directory_path() / name;
        // Removes anything left under the same name by an earlier run, so every test starts from
        // empty folders.
        fs::remove_all(root);
        fs::create_directories(root / "prog");
        fs::create_directories(root / "cwd");
        fs::create_directories(root / "other");
        // The value and the hadHome flag are kept apart so TearDown can tell an unset variable
        // from one set to an empty string and restore it exactly.
        savedHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        hadHome = std::getenv("XDG_DATA_HOME") != nullptr;
        setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
        SetProgramDirForTesting((root / "prog").string());
        savedCwd = fs::current_path();
        fs::current_path(root / "cwd");
    }
    void TearDown() override
    {
        namespace fs = std::filesystem;
        // Leaves root/cwd before root is removed, since the process may not stay in a folder that
        // is deleted.
        fs::current_path(savedCwd);
        SetProgramDirForTesting("");
        if (hadHome)
            setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        fs::remove_all(root);
    }

    // Each path ends in '/' so tests can append a file name directly. Data and User are not
    // created by SetUp; a test that writes there gets the folders from WriteBytes.
    std::string Prog() const { return (root / "prog").string() + "/"; }
    std::string Data() const { return (root / "prog" / "FileData").string() + "/"; }
    std::string User() const { return (root / "xdg" / "Orvan").string() + "/"; }
    std::string Other() const { return (root / "other").string() + "/"; }

    static std::vector<std::uint8_t> ReadBytes(const std::string& path)
    {
        // A missing file opens as a failed stream, whose iterators are already at the end, so the
        // result is an empty vector.
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        // Parent folders are created first so a test can write into Data() or User() before either
        // exists.
        const auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void WriteText(const std::string& path, const std::string& text)
    {
        WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    static std::string ReadText(const std::string& path)
    {
        const auto b = ReadBytes(path);
        return std::string(b.begin(), b.end());
    }

    std::filesystem::path root;
    std::filesystem::path savedCwd;
    std::string savedHome;
    bool hadHome = false;
};
