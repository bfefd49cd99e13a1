#include "tools/tavrin-replay/replay_apng.h"

#include <span>

#include "platform/error.h"
#include "toolbox/checksum/checksum.h"
#include "platform/pictures/png_check.h"
#include "tools/tavrin-replay/replay_frame_png.h"

namespace replay {

namespace {

constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The game's frame period, as the delay's fraction of a second.
constexpr std::uint16_t DelayNumerator = 1;
constexpr std::uint16_t DelayDenominator = 60;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// The chunks of a PNG the frame encoder made, in order.
struct EncodedChunk {
    std::string Type;
    std::span<const std::uint8_t> Data;
};

std::vector<EncodedChunk> ChunksOf(std::span<const std::uint8_t> png)
{
    std::vector<EncodedChunk> chunks;
    std::span<const std::uint8_t> rest = png.subspan(sizeof Signature);
    while (rest.size() >= 12) {
        const std::uint32_t length = platform::BigEndianU32(rest);
        if (length > rest.size() - 12) break;
        chunks.push_back({std::string(rest.begin() + 4, rest.begin() + 8), rest.subspan(8, length)});
        rest = rest.subspan(12 + length);
    }
    return chunks;
}

}  // namespace

ApngWriter::ApngWriter(const std::string& path, long frames, int scale) : file_(path), frames_(frames), scale_(scale)
{
}

void ApngWriter::Chunk(const char (&type)[5], const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> chunk;
    chunk.reserve(data.size() + 12);
    Put32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    Put32(chunk, toolbox::Crc32(std::span(chunk).subspan(4)));
    file_.Write(chunk);
}

void ApngWriter::Add(const platform::Surface& frame)
{
    encoding_.Add([frame, scale = scale_] { return EncodeFramePng(frame, scale); },
                  [this](const std::vector<std::uint8_t>& png) { Append(png); });
}

void ApngWriter::Append(const std::vector<std::uint8_t>& png)
{
    const std::vector<EncodedChunk> chunks = ChunksOf(png);
    const bool first = added_ == 0;
    if (chunks.empty() || chunks.front().Type != "IHDR") throw platform::Error("the frame encoder wrote no PNG header");
    const std::vector<std::uint8_t> header(chunks.front().Data.begin(), chunks.front().Data.end());
    if (first) {
        header_ = header;
        file_.Write(Signature);
        Chunk("IHDR", header_);
        std::vector<std::uint8_t> animation;
        Put32(animation, static_cast<std::uint32_t>(frames_));
        Put32(animation, 0);  // plays: for ever
        Chunk("acTL", animation);
    } else if (header != header_) {
        throw platform::Error("frame " + std::to_string(added_ + 1) + " is not the size of the first");
    }
    // The frame covers the whole picture and replaces what was there.
    std::vector<std::uint8_t> control;
    Put32(control, sequence_++);
    control.insert(control.end(), header.begin(), header.begin() + 8);  // width and height
    Put32(control, 0);
    Put32(control, 0);
    Put16(control, DelayNumerator);
    Put16(control, DelayDenominator);
    control.push_back(0);  // dispose: none
    control.push_back(0);  // blend: source
    Chunk("fcTL", control);
    for (const EncodedChunk& chunk : chunks) {
        if (chunk.Type != "IDAT") continue;
        if (first) {
            Chunk("IDAT", std::vector<std::uint8_t>(chunk.Data.begin(), chunk.Data.end()));
            continue;
        }
        std::vector<std::uint8_t> data;
        data.reserve(chunk.Data.size() + 4);
        Put32(data, sequence_++);
        data.insert(data.end(), chunk.Data.begin(), chunk.Data.end());
        Chunk("fdAT", data);
    }
    ++added_;
}

toolbox::OutputFile& ApngWriter::Finish()
{
    encoding_.Finish();
    if (added_ != frames_)
        throw platform::Error("the animation has " + std::to_string(added_) + " of its " + std::to_string(frames_)
                              + " frames");
    Chunk("IEND", {});
    return file_;
}

}  // namespace replay
