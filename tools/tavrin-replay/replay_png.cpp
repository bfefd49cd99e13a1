#include "tools/tavrin-replay/replay_png.h"

#include "platform/error.h"
#include "platform/output_file.h"
#include "tools/tavrin-replay/replay_frame_png.h"

namespace replay {

FrameNames::FrameNames(std::string folder, long lastFrame) : folder_(std::move(folder))
{
    for (long rest = lastFrame / 100000; rest > 0; rest /= 10) ++digits_;
    if (Wanted()) platform::MakeFolders(folder_);
}

std::string FrameNames::For(long frame) const
{
    std::string number = std::to_string(frame);
    if (number.size() < static_cast<std::size_t>(digits_)) number.insert(0, digits_ - number.size(), '0');
    return folder_ + "/frame-" + number + ".png";
}

void WritePng(const std::string& path, const platform::Surface& surface)
{
    std::vector<std::uint8_t> png;
    try {
        png = EncodeFramePng(surface, 1);
    } catch (const platform::Error& error) {
        throw platform::Error(path + ": " + error.what());
    }
    platform::WriteWholeFile(path, png);
}

}  // namespace replay
