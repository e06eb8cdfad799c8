/*
 * Packs and unpacks record payloads in memory with zlib. Inflate grows its output until the stream
 * ends or the size cap is hit, and Deflate works in one call; both report zlib failures as
 * SerializationError. Finish is the last step of Save and SaveArray and packs only on request.
 */
#include "model/records/Serialization.h"

#include <zlib.h>

#include <limits>

namespace Zentrik::Common {

std::vector<std::uint8_t> Serialization::Inflate(std::span<const std::uint8_t> packed) {
    if (packed.empty()) throw SerializationError("damaged packed payload: no data");
    // avail_in is a uInt, so the cast below would cut a longer input short.
    if (packed.size() > std::numeric_limits<uInt>::max()) throw SerializationError("packed payload is too large");

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw SerializationError("damaged packed payload: cannot start the inflater");
    // Frees the inflater's state on each way out, throws included.
    struct End {
        z_stream* zs;
        ~End() { inflateEnd(zs); }
    } end{&zs};

    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = static_cast<uInt>(packed.size());
    // 10,000 packed bytes start with 40,000 of output; 500 start with 4096.
    std::vector<std::uint8_t> out(std::min<std::size_t>(std::max<std::size_t>(packed.size() * 4, 4096), MaxInflatedBytes));
    for (;;) {
        if (zs.total_out == out.size()) {
            if (out.size() >= MaxInflatedBytes) {
                throw SerializationError("packed payload inflates to more than " + std::to_string(MaxInflatedBytes) +
                                         " bytes");
            }
            out.resize(std::min(out.size() * 2, MaxInflatedBytes));
        }
        // Set again on each pass, since resize may have moved the buffer.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        int ret = inflate(&zs, Z_NO_FLUSH);
        if (ret == Z_STREAM_END) break;
        if (ret == Z_OK) continue;
        // A full buffer only means more room is needed; with room left, the same code means the
        // input ran out before the stream's end.
        if (ret == Z_BUF_ERROR && zs.avail_out == 0) continue;
        if (ret == Z_BUF_ERROR) throw SerializationError("damaged packed payload: the zlib stream is truncated");
        std::string detail = zs.msg ? std::string(zs.msg) : "zlib error " + std::to_string(ret);
        throw SerializationError("damaged packed payload: " + detail);
    }
    out.resize(zs.total_out);
    return out;
}

std::vector<std::uint8_t> Serialization::Deflate(std::span<const std::uint8_t> data) {
    if (data.size() > std::numeric_limits<uLong>::max() / 2) throw SerializationError("data is too large to pack");
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    // size goes in as the worst case and comes back as the length written.
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
        throw SerializationError("cannot pack the data");
    }
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> Serialization::Finish(MemoryStream& stream, bool packed) {
    std::vector<std::uint8_t> data = stream.TakeBuffer();
    return packed ? Deflate(data) : data;
}

}  // namespace Zentrik::Common
