#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>
#ifdef __linux__
#include <sys/mount.h>
#endif

namespace test_support {

// A tiny file system of its own (a tmpfs of the given size), for runs that fill the disk. Only
// where the test may mount one (Linux, as root); Ready() says whether it is there.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& size)
    {
        static int next = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("tavrin-small-disk-" + std::to_string(getpid()) + "-" + std::to_string(next++));
        std::error_code ignored;
        std::filesystem::create_directories(path_, ignored);
#ifdef __linux__
        const std::string options = "size=" + size + ",mode=0755";
        ready_ = mount("tavrin-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
#else
        static_cast<void>(size);
#endif
    }
    ~SmallDisk()
    {
#ifdef __linux__
        if (ready_) umount(path_.c_str());
#endif
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Ready() const { return ready_; }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    bool ready_ = false;
};

}  // namespace test_support
