/*
 * Packs input frames as differences from the frame before and unpacks them again bit for bit. Each
 * frame writes a mask of what changed, then only those values, spread over six streams by kind;
 * block() joins the streams behind a table of their sizes and open() splits them again. Encoder
 * and decoder each keep previous_ and must start from the same carry and screen, because every
 * value is read against it. The order of writes in add() and of reads in next() has to stay the
 * same within each stream.
 */
#include "platform/replay/frame_coder.h"

#include <cstddef>

namespace engine {

namespace {

// What a frame's mask says changed.
// The streams, in the block's order.
enum Stream : std::size_t { kMaskStream, kTimeStream, kPointerStream, kKeyStream, kTouchStream, kDeviceStream };

// Written as a varint: a mask of the lower seven bits takes one byte, one with kAcceleration or
// kScreen two. A new bit has to go in before kAllChanges, whose 9 is the number of flags.
enum Changed : std::uint32_t {
    kFrameTime = 1u << 0,
    kMousePosition = 1u << 1,
    kMouseDelta = 1u << 2,
    kMouseButtons = 1u << 3,
    kKeys = 1u << 4,
    kTouches = 1u << 5,
    kStick = 1u << 6,
    kAcceleration = 1u << 7,
    kScreen = 1u << 8,
    kAllChanges = (1u << 9) - 1,
};

constexpr double kPixelGrid = 16.0;      // sixteenths of a pixel
constexpr double kTickGrid = 10000.0;    // tenths of a millisecond
// Both step counts lie below 2^40 in size, so their difference stays below 2^41 and still fits in
// 64 bits after the zigzag and the extra shift.
constexpr std::int64_t kGridLimit = std::int64_t{1} << 40;

std::uint32_t bitsOf(float v) { return floatBits(v); }
// Compares bits and not values, so +0 and -0 count as different and a NaN equals itself; with ==
// the first change would be lost and the second reported in each frame.
bool same(float a, float b) { return bitsOf(a) == bitsOf(b); }
bool same(Vec2 a, Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }
bool same(Vec3 a, Vec3 b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }

// v as a whole number of grid steps, when it is one exactly (and not -0, which the grid would
// turn into +0).
bool onGrid(float v, double grid, std::int64_t& steps) {
    if (bitsOf(v) == 0x80000000u) return false;
    const double scaled = static_cast<double>(v) * grid;
    // Written as a negated range so that NaN, for which both comparisons are false, is turned away
    // as well. It has to precede the cast, which is undefined for a number the integer cannot
    // hold.
    if (!(scaled > -static_cast<double>(kGridLimit) && scaled < static_cast<double>(kGridLimit))) return false;
    // Rounded to the nearest step, then checked: a tick of 0.1 ms is no exact binary fraction.
    steps = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    // Only a float that comes back with the same bits is on the grid. For times, 0.0167 scales to
    // 167 and returns as 0.0167, but 1/60 scales to 166.67, rounds to 167 and returns as a
    // different float, so it is off.
    return same(static_cast<float>(static_cast<double>(steps) / grid), v);
}

// One number against the one before it: (step count difference) << 1, or (differing bits) << 1 | 1.
void putNumber(ByteWriter& w, float v, float before, double grid) {
    // From 10 to 10.5 on the pixel grid is 160 to 168 steps: the difference 8 zigzags to 16 and is
    // written as 32, a single byte. If either number is off the grid, the differing bits need at
    // most 33 bits with the flag, five bytes.
    std::int64_t n = 0, m = 0;
    if (onGrid(v, grid, n) && onGrid(before, grid, m))
        w.varint(zigzag(n - m) << 1);
    else
        w.varint(static_cast<std::uint64_t>(bitsOf(v) ^ bitsOf(before)) << 1 | 1);
}

bool getNumber(ByteReader& r, float before, double grid, float& v) {
    std::uint64_t payload = 0;
    if (!r.varint(payload)) return false;
    if (payload & 1) {
        // The differing bits of two floats fill 32 bits at most; more would be cut off silently by
        // the cast.
        if ((payload >> 1) > 0xffffffffu) return r.fail("a frame holds a number too large");
        v = floatFromBits(static_cast<std::uint32_t>(payload >> 1) ^ bitsOf(before));
        return true;
    }
    std::int64_t m = 0;
    // putNumber() writes steps only when both numbers are on the grid, so this payload cannot have
    // come from it.
    if (!onGrid(before, grid, m)) return r.fail("a frame holds a step from a number off the grid");
    const std::int64_t step = unzigzag(payload >> 1);
    // No two numbers on the grid lie further apart, and the bound also keeps m + step from
    // overflowing.
    if (step > 2 * kGridLimit || step < -2 * kGridLimit) return r.fail("a frame holds a step too large");
    // The same division as in onGrid(), so the float comes out with the bits that were checked
    // there.
    v = static_cast<float>(static_cast<double>(m + step) / grid);
    return true;
}

void putVec(ByteWriter& w, Vec2 v, Vec2 before) {
    putNumber(w, v.x, before.x, kPixelGrid);
    putNumber(w, v.y, before.y, kPixelGrid);
}
void putVec(ByteWriter& w, Vec3 v, Vec3 before) {
    putNumber(w, v.x, before.x, kPixelGrid);
    putNumber(w, v.y, before.y, kPixelGrid);
    putNumber(w, v.z, before.z, kPixelGrid);
}
bool getVec(ByteReader& r, Vec2 before, Vec2& v) {
    return getNumber(r, before.x, kPixelGrid, v.x) && getNumber(r, before.y, kPixelGrid, v.y);
}
bool getVec(ByteReader& r, Vec3 before, Vec3& v) {
    return getNumber(r, before.x, kPixelGrid, v.x) && getNumber(r, before.y, kPixelGrid, v.y) &&
           getNumber(r, before.z, kPixelGrid, v.z);
}

bool sameTouches(const std::vector<Touch>& a, const std::vector<Touch>& b) {
    // Order counts: the same fingers listed in another order are a change.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].fingerId != b[i].fingerId || a[i].phase != b[i].phase || !same(a[i].position, b[i].position) ||
            !same(a[i].deltaPosition, b[i].deltaPosition))
            return false;
    return true;
}

// Where a finger is expected: where the finger of the same place in the last frame was, moved
// by this frame's movement.
Vec2 expectedPosition(const std::vector<Touch>& before, std::size_t i, Vec2 delta) {
    // Matched by place in the list, not by finger id. When a finger lifts and the others move up,
    // the guess is poor and costs bytes, but the decoder makes the same guess and the result stays
    // exact.
    return i < before.size() ? before[i].position + delta : Vec2(0);
}
Vec2 deltaBefore(const std::vector<Touch>& before, std::size_t i) { return i < before.size() ? before[i].deltaPosition : Vec2(0); }

std::uint32_t changesOf(const RunFrame& f, const RunFrame& p) {
    const RawInput& a = f.input;
    const RawInput& b = p.input;
    std::uint32_t mask = 0;
    if (!same(f.dt, p.dt)) mask |= kFrameTime;
    if (!same(a.mousePosition, b.mousePosition)) mask |= kMousePosition;
    if (!same(a.mouseDelta, b.mouseDelta)) mask |= kMouseDelta;
    if (a.mouseButtons[0] != b.mouseButtons[0] || a.mouseButtons[1] != b.mouseButtons[1] ||
        a.mouseButtons[2] != b.mouseButtons[2])
        mask |= kMouseButtons;
    if (a.keysHeld != b.keysHeld) mask |= kKeys;
    if (!sameTouches(a.touches, b.touches)) mask |= kTouches;
    if (!same(a.stick, b.stick)) mask |= kStick;
    // The reading and the flag share one bit, so a change in either writes both.
    if (!same(a.acceleration, b.acceleration) || a.hasAccelerometer != b.hasAccelerometer) mask |= kAcceleration;
    if (!(f.screen == p.screen)) mask |= kScreen;
    return mask;
}

// v == v is false for NaN, and the two bounds shut out the infinities.
bool finite(float v) { return v == v && v <= kMaxRunCoordinate && v >= -kMaxRunCoordinate; }
bool finite(Vec2 v) { return finite(v.x) && finite(v.y); }
bool finite(Vec3 v) { return finite(v.x) && finite(v.y) && finite(v.z); }

}  // namespace

// previous_.dt keeps its default here and in FrameDecoder alike, so the first frame time is
// measured from the same number on both sides.
FrameEncoder::FrameEncoder(const InputCarry& start, RunScreen screen) {
    previous_.input = start.last;
    previous_.screen = screen;
}

void FrameEncoder::reserve(std::size_t bytesPerStream) {
    for (auto& s : streams_) s.reserve(bytesPerStream);
}

void FrameEncoder::add(const RunFrame& f) {
    ByteWriter masks(streams_[kMaskStream]), times(streams_[kTimeStream]), pointer(streams_[kPointerStream]),
        keys(streams_[kKeyStream]), fingers(streams_[kTouchStream]), devices(streams_[kDeviceStream]);
    const RawInput& a = f.input;
    const RawInput& b = previous_.input;
    const std::uint32_t mask = changesOf(f, previous_);
    masks.varint(mask);
    if (mask & kFrameTime) putNumber(times, f.dt, previous_.dt, kTickGrid);
    // The movement first: the position is written against the last one moved by it.
    if (mask & kMouseDelta) putVec(pointer, a.mouseDelta, b.mouseDelta);
    // A pointer that went from (100, 50) by (3, -2) is expected at (103, 48); if it is there, both
    // differences are 0 and take a byte each.
    if (mask & kMousePosition) putVec(pointer, a.mousePosition, b.mousePosition + a.mouseDelta);
    if (mask & kMouseButtons)
        pointer.u8(static_cast<std::uint8_t>((a.mouseButtons[0] ? 1 : 0) | (a.mouseButtons[1] ? 2 : 0) | (a.mouseButtons[2] ? 4 : 0)));
    if (mask & kKeys) {
        // The whole list is written, not what was added or removed, with its length in front.
        keys.varint(a.keysHeld.size());
        for (Key k : a.keysHeld) keys.svarint(static_cast<int>(k));
    }
    if (mask & kTouches) {
        fingers.varint(a.touches.size());
        for (std::size_t i = 0; i < a.touches.size(); ++i) {
            const Touch& t = a.touches[i];
            // The phase sits in the low three bits, so it must stay below 8: finger 1 in phase 3
            // is 2 << 3 | 3 = 19.
            fingers.varint(zigzag(t.fingerId) << 3 | static_cast<std::uint64_t>(t.phase));
            // Movement before position here as well, since the expected position is built from it.
            putVec(fingers, t.deltaPosition, deltaBefore(b.touches, i));
            putVec(fingers, t.position, expectedPosition(b.touches, i, t.deltaPosition));
        }
    }
    if (mask & kStick) putVec(devices, a.stick, b.stick);
    if (mask & kAcceleration) {
        putVec(devices, a.acceleration, b.acceleration);
        devices.u8(a.hasAccelerometer ? 1 : 0);
    }
    if (mask & kScreen) {
        devices.varint(static_cast<std::uint64_t>(f.screen.width));
        devices.varint(static_cast<std::uint64_t>(f.screen.height));
        devices.f32(f.screen.dpi);
    }
    // Updated last: `b` refers to previous_.input, and the writes above still need the old values.
    previous_.dt = f.dt;
    previous_.input = a;  // copy-assignment keeps the lists' storage: a steady frame allocates nothing
    previous_.screen = f.screen;
    ++count_;
}

std::vector<std::uint8_t> FrameEncoder::block() const {
    std::vector<std::uint8_t> out;
    std::size_t total = 0;
    for (const auto& s : streams_) total += s.size();
    // Room for the streams and eight bytes each for the count and the size table, so joining them
    // normally takes one allocation.
    out.reserve(total + 8 * kFrameStreams);
    ByteWriter w(out);
    w.varint(kFrameStreams);
    for (const auto& s : streams_) w.varint(s.size());
    for (const auto& s : streams_) w.bytes(s);
    return out;
}

FrameDecoder::FrameDecoder(const InputCarry& start, RunScreen screen) {
    previous_.input = start.last;
    previous_.screen = screen;
}

// Reads the size table, then gives each stream a reader over its own part. The readers only view
// `block`, so its bytes must outlive the calls to next().
bool FrameDecoder::open(std::span<const std::uint8_t> block) {
    ByteReader r(block);
    std::uint64_t n = 0;
    if (!r.varint(n)) return failed(r);
    if (n != kFrameStreams) {
        error_ = "its frames are not laid out as this game lays them";
        return false;
    }
    std::array<std::uint64_t, kFrameStreams> sizes{};
    for (auto& size : sizes)
        if (!r.varint(size)) return failed(r);
    streams_.clear();
    for (std::uint64_t size : sizes) {
        std::span<const std::uint8_t> bytes;
        // The size is compared as 64 bits first, so the cast to size_t cannot shorten a huge one
        // into one that fits.
        if (size > r.remaining() || !r.bytes(static_cast<std::size_t>(size), bytes)) {
            error_ = "its frames' streams are cut short";
            return false;
        }
        streams_.emplace_back(bytes);
    }
    if (r.remaining() != 0) {
        error_ = "bytes follow its frames' streams";
        return false;
    }
    return true;
}

// The frames are used up only when all streams are; bytes left in one of them mean the streams do
// not agree. Also true before open(), when there are none.
bool FrameDecoder::atEnd() const {
    for (const ByteReader& r : streams_)
        if (r.remaining() != 0) return false;
    return true;
}

bool FrameDecoder::failed(const ByteReader& r) {
    if (error_.empty()) error_ = r.error().empty() ? "a frame is damaged" : r.error();
    return false;
}

// Starts from a copy of the last frame and overwrites what the mask names, so unmentioned values
// carry over. On false, `f` may be half filled and previous_ still holds the last good frame.
bool FrameDecoder::next(RunFrame& f) {
    if (streams_.size() != kFrameStreams) {
        error_ = "no frames to read";
        return false;
    }
    ByteReader& masks = streams_[kMaskStream];
    ByteReader& times = streams_[kTimeStream];
    ByteReader& pointer = streams_[kPointerStream];
    ByteReader& keys = streams_[kKeyStream];
    ByteReader& fingers = streams_[kTouchStream];
    ByteReader& devices = streams_[kDeviceStream];
    const RawInput& b = previous_.input;
    f.dt = previous_.dt;
    f.input = b;
    f.screen = previous_.screen;
    RawInput& a = f.input;
    std::uint64_t mask = 0;
    if (!masks.varint(mask)) return failed(masks);
    // Tested at 64 bits, so that a high bit is not dropped before it can be refused.
    if (mask & ~static_cast<std::uint64_t>(kAllChanges)) {
        masks.fail("a frame says something changed that no frame has");
        return failed(masks);
    }
    if ((mask & kFrameTime) && !getNumber(times, previous_.dt, kTickGrid, f.dt)) return failed(times);
    if ((mask & kMouseDelta) && !getVec(pointer, b.mouseDelta, a.mouseDelta)) return failed(pointer);
    // a.mouseDelta already holds this frame's movement, read on the line before or carried over,
    // which is what the encoder added.
    if ((mask & kMousePosition) && !getVec(pointer, b.mousePosition + a.mouseDelta, a.mousePosition)) return failed(pointer);
    if (mask & kMouseButtons) {
        std::uint8_t buttons = 0;
        if (!pointer.u8(buttons)) return failed(pointer);
        if (buttons > 7) {
            pointer.fail("a frame holds mouse buttons that do not exist");
            return failed(pointer);
        }
        for (int i = 0; i < 3; ++i) a.mouseButtons[i] = (buttons >> i) & 1;
    }
    // A value read whole but out of range: the stream it came from fails with why.
    auto refuse = [this](ByteReader& r, const char* why) {
        r.fail(why);
        return failed(r);
    };
    if (mask & kKeys) {
        std::uint64_t n = 0;
        if (!keys.varint(n)) return failed(keys);
        // The count is checked before the loop, so a damaged one cannot make the list grow without
        // limit.
        if (n > kMaxRunKeys) return refuse(keys, "a frame holds more keys than a keyboard has");
        a.keysHeld.clear();
        for (std::uint64_t i = 0; i < n; ++i) {
            std::int64_t k = 0;
            if (!keys.svarint(k)) return failed(keys);
            if (k < 0 || k > 4096) return refuse(keys, "a frame holds a key code out of range");
            a.keysHeld.push_back(static_cast<Key>(k));
        }
    }
    if (mask & kTouches) {
        std::uint64_t n = 0;
        if (!fingers.varint(n)) return failed(fingers);
        if (n > kMaxRunTouches) return refuse(fingers, "a frame holds more fingers than a screen takes");
        // Resizes the frame's own copy; `b` still has the old list, from which the expected
        // positions are taken.
        a.touches.resize(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < a.touches.size(); ++i) {
            Touch& t = a.touches[i];
            std::uint64_t idPhase = 0;
            if (!fingers.varint(idPhase)) return failed(fingers);
            // Undoes the packing in add(): 19 gives phase 3, and 19 >> 3 = 2 unzigzags to finger
            // 1.
            const std::uint64_t phase = idPhase & 7;
            const std::int64_t id = unzigzag(idPhase >> 3);
            if (phase > static_cast<std::uint64_t>(TouchPhase::Canceled)) return refuse(fingers, "a frame holds a finger in no phase");
            if (id < -(std::int64_t{1} << 31) || id >= (std::int64_t{1} << 31))
                return refuse(fingers, "a frame holds a finger id out of range");
            t.fingerId = static_cast<int>(id);
            t.phase = static_cast<TouchPhase>(phase);
            if (!getVec(fingers, deltaBefore(b.touches, i), t.deltaPosition)) return failed(fingers);
            if (!getVec(fingers, expectedPosition(b.touches, i, t.deltaPosition), t.position)) return failed(fingers);
            // Differing bits can rebuild any float, NaN and infinity included, so the range is
            // checked on the result.
            if (!finite(t.position) || !finite(t.deltaPosition)) return refuse(fingers, "a frame holds a finger off any screen");
        }
    }
    if ((mask & kStick) && !getVec(devices, b.stick, a.stick)) return failed(devices);
    if (mask & kAcceleration) {
        std::uint8_t has = 0;
        if (!getVec(devices, b.acceleration, a.acceleration) || !devices.u8(has)) return failed(devices);
        if (has > 1) return refuse(devices, "a frame holds a damaged accelerometer flag");
        a.hasAccelerometer = has == 1;
    }
    if (mask & kScreen) {
        std::uint64_t w = 0, h = 0;
        if (!devices.varint(w) || !devices.varint(h) || !devices.f32(f.screen.dpi)) return failed(devices);
        // The negated form refuses a dpi of NaN too, and the sides are bounded before they are
        // cast to int.
        if (w < 1 || h < 1 || w > kMaxRunScreenSide || h > kMaxRunScreenSide || !(f.screen.dpi > 0.f && f.screen.dpi < 100000.f))
            return refuse(devices, "a frame holds a screen of no sane size");
        f.screen.width = static_cast<int>(w);
        f.screen.height = static_cast<int>(h);
    }
    if (!(f.dt >= 0.f && f.dt <= 1.f)) return refuse(times, "a frame holds a frame time outside [0, 1] s");
    if (!finite(a.mousePosition) || !finite(a.mouseDelta) || !finite(a.stick) || !finite(a.acceleration))
        return refuse(pointer, "a frame holds a reading no device gives");
    // Reached only after all checks, so the next frame is never built on a refused one.
    previous_.dt = f.dt;
    previous_.input = a;
    previous_.screen = f.screen;
    return true;
}

}  // namespace engine
