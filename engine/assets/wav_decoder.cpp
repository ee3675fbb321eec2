/*
 * Checks the header and chunk layout of a WAV held in memory and reads its rate, channel count and
 * playing time. One walk over the chunks gathers these, and then the untouched bytes move into the
 * clip: no samples are decoded here. A failure returns null with the reason in `error`.
 */
#include <algorithm>
#include <cstring>

#include "engine/assets/decoders.h"

namespace hx::assets {
namespace {

// The top byte is made unsigned first: as an int, a value of 0x80 or more shifted by 24 would
// reach the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::vector<uint8_t> bytes, std::string_view path, std::string& error) {
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    int channels = 0, rate = 0, blockAlign = 0;
    bool haveFormat = false;
    uint64_t dataSize = 0;
    bool haveData = false;
    size_t pos = 12;
    while (pos + 8 <= n) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint64_t size = U32(chunk + 4);
        const size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > n) {
                error = "WAV format chunk is truncated";
                return nullptr;
            }
            channels = U16(bytes.data() + body + 2);
            rate = static_cast<int>(U32(bytes.data() + body + 4));
            blockAlign = U16(bytes.data() + body + 12);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk cut short (streamed writers) still plays what is there.
            dataSize = std::min<uint64_t>(size, n - body);
            haveData = true;
        }
        if (haveFormat && haveData) break;
        // A 5-byte chunk at 12 has its body at 20, so the next header is at 20 + 5 + 1 = 26.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk";
        return nullptr;
    }
    // Both divisors below must be nonzero. A rate with its top bit set became negative in the cast
    // and is refused here too.
    if (channels <= 0 || rate <= 0 || blockAlign <= 0) {
        error = "WAV format chunk has a zero rate, channel count or block size";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = AssetName(path);
    clip->sampleRate = rate;
    clip->channels = channels;
    // Whole frames only: 176400 bytes in blocks of 4 at 44100 Hz give 1 second.
    clip->length = static_cast<float>(static_cast<double>(dataSize / static_cast<uint64_t>(blockAlign)) / rate);
    clip->wav = std::move(bytes);
    return clip;
}

}  // namespace hx::assets
