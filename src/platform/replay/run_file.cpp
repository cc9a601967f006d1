/*
 * Turns a run into a checksummed, deflated run file and back, refusing input that breaks a limit.
 * encodeRun gathers the header, start input, frame count and frame block into a body, then sets a
 * preamble before its compressed form. readRun undoes this in the same order and decodes every
 * frame once as a check, yet keeps the frames encoded for RunFrames to decode during playback. The
 * body carries no field names, so each put function and its get function must list the same fields
 * in the same order.
 */
#include "platform/replay/run_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/replay/byte_stream.h"

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 6> kMark{'S', 'K', 'Y', 'R', 'U', 'N'};
// 6 + 2 + 4 + 4 = 16 bytes: the body size sits at offset 8, the CRC at 12 and the deflated body
// from 16.
constexpr std::size_t kPreambleBytes = kMark.size() + 2 + 4 + 4;  // mark, version, flags, body size, CRC

void putClock(ByteWriter& w, const RunClock& c) {
    w.f64(c.time);
    w.f64(c.unscaledTime);
    w.f64(c.physicsAccumulator);
    w.f32(c.timeScale);
    w.f32(c.fixedDeltaTime);
    w.varint(static_cast<std::uint64_t>(c.maxPhysicsStepsPerFrame));
    w.varint(c.frameCount);
}

// Writes all of the header but h.input.last, which putStartInput adds afterwards because its frame
// needs the screen written here.
void putHeader(ByteWriter& w, const RunHeader& h) {
    w.text(h.gameVersion);
    w.text(h.course);
    w.varint(h.seed);
    w.varint(h.courseFingerprint);
    w.text(h.scene);
    w.svarint(h.aircraft);
    w.varint(h.settings.size());
    for (const RunSetting& s : h.settings) {
        w.text(s.name);
        w.svarint(s.value);
    }
    putClock(w, h.clock);
    w.varint(static_cast<std::uint64_t>(h.screen.width));
    w.varint(static_cast<std::uint64_t>(h.screen.height));
    w.f32(h.screen.dpi);
    w.u8(h.holdsPointer ? 1 : 0);
    w.f32(h.input.horizontal);
    w.f32(h.input.vertical);
    w.u8(static_cast<std::uint8_t>(h.input.lastDevice));
    w.text(h.result);
    w.varint(h.sections.size());
    for (const RunSection& s : h.sections) {
        w.text(s.name);
        w.varint(s.bytes.size());
        w.bytes(s.bytes);
    }
}

// NaN fails v == v and an infinity fails one of the bounds, so with finite bounds only finite
// numbers pass.
bool finiteIn(double v, double low, double high) { return v == v && v >= low && v <= high; }

bool getClock(ByteReader& r, RunClock& c) {
    std::uint64_t steps = 0;
    if (!r.f64(c.time) || !r.f64(c.unscaledTime) || !r.f64(c.physicsAccumulator) || !r.f32(c.timeScale) ||
        !r.f32(c.fixedDeltaTime) || !r.varint(steps) || !r.varint(c.frameCount))
        return false;
    // The product is 31,536,000 seconds.
    const double day = 24.0 * 60 * 60 * 365;  // a clock past a year of play is damage
    if (!finiteIn(c.time, 0, day) || !finiteIn(c.unscaledTime, 0, day) || !finiteIn(c.physicsAccumulator, 0, 1) ||
        !finiteIn(c.timeScale, 0, 100) || !finiteIn(c.fixedDeltaTime, 1e-4, 1) || steps < 1 || steps > 1000 ||
        c.frameCount > (std::uint64_t{1} << 48))
        return r.fail("its clock is out of range");
    // Narrowed only after the range check: a stored 2^32 + 8 is refused above instead of turning
    // into 8.
    c.maxPhysicsStepsPerFrame = static_cast<int>(steps);
    return true;
}

// Checks each count against its limit before the resize it drives, so a damaged count cannot ask
// for a huge allocation. On false h may be half filled, and readRun then drops the whole run.
bool getHeader(ByteReader& r, RunHeader& h) {
    std::int64_t aircraft = 0;
    std::uint64_t count = 0;
    if (!r.text(h.gameVersion, kMaxRunText) || !r.text(h.course, kMaxRunText) || !r.varint(h.seed) ||
        !r.varint(h.courseFingerprint) || !r.text(h.scene, kMaxRunText) || !r.svarint(aircraft) || !r.varint(count))
        return false;
    if (h.scene.empty()) return r.fail("it names no scene");
    if (aircraft < -1000 || aircraft > 1000) return r.fail("its aircraft is out of range");
    h.aircraft = static_cast<int>(aircraft);
    if (count > kMaxRunSettings) return r.fail("it holds too many settings");
    h.settings.resize(static_cast<std::size_t>(count));
    for (RunSetting& s : h.settings)
        if (!r.text(s.name, kMaxRunText) || !r.svarint(s.value)) return false;
    std::uint64_t width = 0, height = 0;
    std::uint8_t holds = 0, device = 0;
    if (!getClock(r, h.clock) || !r.varint(width) || !r.varint(height) || !r.f32(h.screen.dpi) || !r.u8(holds) ||
        !r.f32(h.input.horizontal) || !r.f32(h.input.vertical) || !r.u8(device))
        return false;
    if (width < 1 || height < 1 || width > kMaxRunScreenSide || height > kMaxRunScreenSide ||
        !finiteIn(h.screen.dpi, 1e-3, 1e5))
        return r.fail("its screen is of no sane size");
    h.screen.width = static_cast<int>(width);
    h.screen.height = static_cast<int>(height);
    // Gamepad is the highest device value accepted, so a device placed after it in the enum would
    // be refused here until this bound moves.
    if (holds > 1 || device > static_cast<std::uint8_t>(InputDevice::Gamepad) || !finiteIn(h.input.horizontal, -1, 1) ||
        !finiteIn(h.input.vertical, -1, 1))
        return r.fail("its input state is damaged");
    h.holdsPointer = holds == 1;
    h.input.lastDevice = static_cast<InputDevice>(device);
    // count is reused, from here on for the sections.
    if (!r.text(h.result, kMaxRunText) || !r.varint(count)) return false;
    if (count > kMaxRunSections) return r.fail("it holds too many sections");
    h.sections.resize(static_cast<std::size_t>(count));
    for (RunSection& s : h.sections) {
        std::uint64_t n = 0;
        std::span<const std::uint8_t> bytes;
        if (!r.text(s.name, kMaxRunText) || !r.varint(n)) return false;
        if (n > kMaxRunSectionBytes) return r.fail("a section is too large");
        if (!r.bytes(static_cast<std::size_t>(n), bytes)) return false;
        // bytes is only a view, while the section must outlive the body buffer that readRun
        // decodes from, hence the copy.
        s.bytes.assign(bytes.begin(), bytes.end());
    }
    return true;
}

// The input the game started from is written as a frame of its own against an empty one (so
// its lists and numbers take the frame's form and checks).
void putStartInput(ByteWriter& w, const RunHeader& h) {
    FrameEncoder start(InputCarry{}, h.screen);
    RunFrame f;
    // Any time within the decoder's [0, 1] limit would do, since getStartInput ignores it.
    f.dt = 1.f;
    f.input = h.input.last;
    f.screen = h.screen;
    start.add(f);
    const std::vector<std::uint8_t> block = start.block();
    // The size tells getStartInput where this block ends and the frame count begins.
    w.varint(block.size());
    w.bytes(block);
}

// Needs h.screen already read by getHeader, because the decoder must start from the same screen
// the encoder did.
bool getStartInput(ByteReader& r, RunHeader& h) {
    std::uint64_t size = 0;
    std::span<const std::uint8_t> block;
    if (!r.varint(size)) return false;
    // Compared at 64 bits, before the cast to size_t below.
    if (size > r.remaining()) return r.fail("its start input is cut short");
    if (!r.bytes(static_cast<std::size_t>(size), block)) return false;
    FrameDecoder start(InputCarry{}, h.screen);
    RunFrame f;
    if (!start.open(block) || !start.next(f)) return r.fail("its start input: " + start.error());
    if (!start.atEnd()) return r.fail("its start input holds more than one frame");
    if (!(f.screen == h.screen)) return r.fail("its start input names another screen");
    h.input.last = std::move(f.input);
    return true;
}

std::uint32_t crcOf(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GB a call; a body is far smaller (kMaxRunBodyBytes).
    crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
    return static_cast<std::uint32_t>(crc);
}

}  // namespace

// Returns the first match when names repeat, and null when none match. The pointer goes into
// settings, so it holds only until that list changes.
const RunSetting* RunHeader::setting(const std::string& name) const {
    for (const RunSetting& s : settings)
        if (s.name == name) return &s;
    return nullptr;
}

const RunSection* RunHeader::section(const std::string& name) const {
    for (const RunSection& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

// frames must be a block as FrameEncoder::block() makes it, and frameCount the number of frames in
// it. Neither is checked here; readRun refuses a mismatch.
std::vector<std::uint8_t> encodeRun(const RunHeader& header, std::span<const std::uint8_t> frames, std::uint64_t frameCount) {
    std::vector<std::uint8_t> body;
    body.reserve(frames.size() + 1024);
    ByteWriter w(body);
    putHeader(w, header);
    putStartInput(w, header);
    w.varint(frameCount);
    w.bytes(frames);

    // compressBound gives the worst-case size, so the buffer has room even for a body that does
    // not shrink. compress2 takes packedSize as the capacity and leaves the real length in it, to
    // which the file is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::vector<std::uint8_t> file(kPreambleBytes + packedSize);
    std::copy(kMark.begin(), kMark.end(), file.begin());
    file[kMark.size()] = kRunFormatVersion;
    file[kMark.size() + 1] = 0;  // flags: none yet
    std::vector<std::uint8_t> sizes;
    ByteWriter s(sizes);
    s.u32(static_cast<std::uint32_t>(body.size()));
    // The CRC covers the body before compression, so readRun can check it only after inflating.
    s.u32(crcOf(body));
    std::copy(sizes.begin(), sizes.end(), file.begin() + static_cast<std::ptrdiff_t>(kMark.size() + 2));
    compress2(file.data() + kPreambleBytes, &packedSize, body.data(), static_cast<uLong>(body.size()), Z_BEST_COMPRESSION);
    file.resize(kPreambleBytes + packedSize);
    return file;
}

std::vector<std::uint8_t> encodeRun(const Run& run) { return encodeRun(run.header, run.frames, run.frameCount); }

// Checks run from cheap to costly: file size, mark, version and flags, then inflating, the
// checksum, the header and last each frame. error is written only on refusal.
std::optional<Run> readRun(std::span<const std::uint8_t> bytes, std::string& error) {
    auto refuse = [&](std::string why) -> std::optional<Run> {
        error = "not a run file we can play: " + why;
        return std::nullopt;
    };
    if (bytes.size() > kMaxRunFileBytes) return refuse("it is larger than any run");
    // The length test comes first, so neither the comparison nor the fixed offsets below can pass
    // the end of bytes.
    if (bytes.size() < kPreambleBytes || !std::equal(kMark.begin(), kMark.end(), bytes.begin()))
        return refuse("it does not start as a run file does");
    if (bytes[kMark.size()] != kRunFormatVersion)
        return refuse("it is of run format " + std::to_string(bytes[kMark.size()]) + ", this game reads format " +
                      std::to_string(kRunFormatVersion));
    if (bytes[kMark.size() + 1] != 0) return refuse("it has flags this game does not know");
    ByteReader sizes(bytes.subspan(kMark.size() + 2, 8));
    std::uint32_t bodySize = 0, crc = 0;
    sizes.u32(bodySize);
    sizes.u32(crc);
    // Must precede the allocation of body, whose size comes straight from the file.
    if (bodySize > kMaxRunBodyBytes) return refuse("its body is larger than any run");

    std::vector<std::uint8_t> body(bodySize);
    uLongf inflated = bodySize;
    uLong packed = static_cast<uLong>(bytes.size() - kPreambleBytes);
    // uncompress2 stops at the stream's end or where the output is full; both must be the end.
    const int z = uncompress2(body.data(), &inflated, bytes.data() + kPreambleBytes, &packed);
    // A body that claims 100 bytes but inflates to 60 gives Z_OK with inflated at 60, so the
    // status alone is not enough.
    if (z != Z_OK || inflated != bodySize) return refuse("its body is damaged or cut short");
    // packed now holds the input bytes consumed: in a 500-byte file it must be 484.
    if (packed != bytes.size() - kPreambleBytes) return refuse("bytes follow its end");
    if (crcOf(body) != crc) return refuse("its checksum does not match: the file is damaged");

    Run run;
    ByteReader r(body);
    // The order matters: the start input is decoded against the screen that getHeader fills in.
    if (!getHeader(r, run.header) || !getStartInput(r, run.header) || !r.varint(run.frameCount))
        return refuse(r.error());
    if (run.frameCount > kMaxRunFrames) return refuse("it holds more frames than any game");
    // A view into body from where the reader stopped, which is the start of the frame block.
    const auto frames = std::span<const std::uint8_t>(body).subspan(r.position());
    FrameDecoder decoder(run.header.input, run.header.screen);
    if (!decoder.open(frames)) return refuse(decoder.error());
    RunFrame frame;
    for (std::uint64_t i = 0; i < run.frameCount; ++i) {
        if (!decoder.next(frame)) return refuse("frame " + std::to_string(i + 1) + ": " + decoder.error());
        // Frame times are never negative, so the sum only grows and can be refused as soon as it
        // passes 7200 seconds.
        run.seconds += frame.dt;
        if (run.seconds > kMaxRunSeconds) return refuse("its frames last longer than any game");
    }
    // Catches a frame count lower than the number of frames stored; one that is too high fails in
    // next() above.
    if (!decoder.atEnd()) return refuse("bytes follow its last frame");
    run.frames.assign(frames.begin(), frames.end());
    return run;
}

std::optional<Run> readRunFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Tested before reading, so an oversized file is not loaded; readRun tests the bytes actually
    // read again.
    if (size > kMaxRunFileBytes) {
        error = "not a run file we can play: " + path.string() + " is larger than any run";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened ends here, with the fail bit set but not the end bit.
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return readRun(bytes, error);
}

// Writes to a temporary file and renames it over path once complete, so a failure before the
// rename leaves an earlier file at path as it was.
bool writeRunFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
    // It sits in the same folder because rename cannot cross file systems.
    const std::filesystem::path temporary = path.string() + ".part";
    auto failed = [&](const char* step) {
        error = std::string("cannot write ") + path.string() + " (" + step + "): " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("open");
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take only part: if 600 of 1000 bytes go out, the next call starts at 600. An
        // interrupted call is retried from the same place.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop could spin without progress.
        if (n <= 0) {
            ::close(fd);
            return failed("write");
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on an incomplete file.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return failed("flush");
    }
    if (::close(fd) != 0) return failed("close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failed("rename");
    // The rename itself reaches the disk with the folder's own flush.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The folder flush is best effort: the file is already in place, so a failure here does not
    // change the result.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// The decoder reads run.frames in place, so the run must outlive this object and any ReplayInput
// holding it.
RunFrames::RunFrames(const Run& run) : decoder_(run.header.input, run.header.screen), left_(run.frameCount) {
    // A run from readRun opens; one made by hand that does not has no frames to give.
    if (!decoder_.open(run.frames)) left_ = 0;
}

bool RunFrames::next(RunFrame& frame) {
    // left_ is tested first, so the decoder is not asked for more frames than the run counts. A
    // damaged frame returns false without lowering left_.
    if (left_ == 0 || !decoder_.next(frame)) return false;
    --left_;
    return true;
}

}  // namespace engine
