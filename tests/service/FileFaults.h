#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Faults of files and file systems that the service must outlive, each undone when it goes out of
// scope. Each needs rights a test may not have (root, or a file system that supports it): when it
// could not be made, a test skips, saying why (whyNot()).

// A file made immutable (chattr +i): nobody may write it, through a descriptor opened before too.
class ImmutableFile {
public:
    explicit ImmutableFile(std::filesystem::path path);
    ~ImmutableFile();
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool holds() const { return m_holds; }
    const std::string& whyNot() const { return m_whyNot; }
    // Writable again.
    void clear();

private:
    bool setImmutable(bool immutable);

    std::filesystem::path m_path;
    bool m_holds = false;
    std::string m_whyNot;
};

// A fresh tmpfs of a few bytes mounted on a new folder: a disk that fills at once.
class SmallFileSystem {
public:
    SmallFileSystem(std::filesystem::path mountPoint, size_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& whyNot() const { return m_whyNot; }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    bool m_mounted = false;
    std::string m_whyNot;
};
