/*
 * Names a run's frame pictures and writes them into a fresh folder. Write queues the encoding of a
 * copied frame, and the queue hands the bytes back on the calling thread in frame order to be
 * stored. Finish must drain the queue before the folder is put in place.
 */
#include "tools/tavrin-replay/replay_png.h"

#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/file_error.h"
#include "tools/tavrin-replay/replay_frame_png.h"

namespace replay {

FrameNames::FrameNames(std::string folder, long lastFrame) : folder_(std::move(folder))
{
    // One more digit for each power of ten from 100000: 99999 keeps five, 100000 takes six.
    for (long rest = lastFrame / 100000; rest > 0; rest /= 10) ++digits_;
}

std::string FrameNames::For(long frame) const { return folder_ + "/" + Name(frame); }

std::string FrameNames::Name(long frame) const
{
    std::string number = std::to_string(frame);
    if (number.size() < static_cast<std::size_t>(digits_)) number.insert(0, digits_ - number.size(), '0');
    return "frame-" + number + ".png";
}

bool FrameNames::IsFrame(const std::string& name)
{
    constexpr std::string_view start = "frame-", end = ".png";
    // The <= asks for at least one digit, so "frame-.png" is refused.
    if (name.size() <= start.size() + end.size() || !name.starts_with(start) || !name.ends_with(end)) return false;
    const std::string_view number = std::string_view(name).substr(start.size(), name.size() - start.size() - end.size());
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

// Without a folder both members stay empty, and Write, which uses them unchecked, must not be
// called.
FrameFolder::FrameFolder(const std::string& folder, long lastFrame, bool force)
{
    if (folder.empty()) return;
    fresh_.emplace(folder, FrameNames::IsFrame, force);
    shown_.emplace(folder, lastFrame);
}

void FrameFolder::Write(long frame, const platform::Surface& surface)
{
    // The path is captured by value because the encoding may run on another thread after this call
    // has returned.
    encoding_.Add(
        [surface, path = shown_->For(frame)] {
            try {
                return EncodeFramePng(surface, 1);
            } catch (const platform::Error& error) {
                throw platform::Error(path + ": " + error.what());
            }
        },
        [this, frame](const std::vector<std::uint8_t>& png) {
            try {
                fresh_->Write(shown_->Name(frame), png);
            } catch (const platform::FileError& error) {
                // Names the file in the folder asked for, not in the fresh one.
                throw platform::FileError(shown_->For(frame), error.Problem(), error.SystemError());
            }
        });
}

toolbox::OutputFolder* FrameFolder::Finish()
{
    encoding_.Finish();
    return fresh_ ? &*fresh_ : nullptr;
}

void FrameFolder::Commit()
{
    if (toolbox::OutputFolder* folder = Finish()) folder->Commit();
}

}  // namespace replay
