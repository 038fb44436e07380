/*
 * Turns a run into bytes and back, and blends its poses for playback. Each pose is quantised to
 * whole numbers; the encoder writes position, rotation and steering as differences from the pose
 * before, and the decoder adds them up again, so both must keep the same field order and start
 * from a zeroed Quantised. Restore serves both sides. The checksum closes the file and is checked
 * before the fields are parsed. A change of layout needs a new kVersion, or older files would be
 * read wrongly.
 */
#include "missions/ghost_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace fr {

namespace {

constexpr std::string_view kMagic = "FRGHOST";
constexpr uint8_t kVersion = 1;

// Table-driven CRC-32, low bit first; the table is built once, on the first call, and the language
// makes that initialisation thread-safe.
uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Folds the sign into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and small negative changes
// stay short as varints.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

class Writer {
 public:
  void Byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02.
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  void Signed(int64_t v) { Varint(ZigZag(v)); }
  std::string out;
};

class Reader {
 public:
  explicit Reader(std::string_view b) : bytes_(b) {}
  bool Byte(uint8_t* b) {
    if (at_ >= bytes_.size()) return false;
    *b = static_cast<uint8_t>(bytes_[at_++]);
    return true;
  }
  bool Varint(uint64_t* v) {
    *v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = 0;
      if (!Byte(&b)) return false;
      *v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Signed(int64_t* v) {
    uint64_t u = 0;
    if (!Varint(&u)) return false;
    *v = UnZigZag(u);
    return true;
  }
  bool done() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// One pose as whole numbers: centimetres, 1/32767 of a quaternion
// component, 1/127 of the steering, 1/256 of a turn, and the lamp flags.
struct Quantised {
  std::array<int64_t, 3> cm{};
  std::array<int64_t, 4> q{};
  int64_t steer = 0;
  uint8_t spin = 0;
  uint8_t flags = 0;
};

// LIMIT is in the unit of V, before scaling: 1.0e6 m at 100 gives 100000000 cm, the bound the
// decoder checks. NaN and infinity become 0.
int64_t Round(float v, float scale, float limit) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int64_t>(std::lround(std::clamp(v, -limit, limit) * scale));
}

Quantised Quantise(const GhostPose& p, const Quat& previous) {
  Quantised q;
  for (int i = 0; i < 3; ++i) q.cm[static_cast<size_t>(i)] = Round(p.position[i], 100.f, 1.0e6f);
  Quat r = p.rotation;
  const float len = std::sqrt(r.w * r.w + r.x * r.x + r.y * r.y + r.z * r.z);
  r = len > 1e-6f && std::isfinite(len) ? Quat(r.w / len, r.x / len, r.y / len, r.z / len) : Quat(1.f, 0.f, 0.f, 0.f);
  // Stay in the previous pose's half, so the changes stay small.
  if (r.w * previous.w + r.x * previous.x + r.y * previous.y + r.z * previous.z < 0.f) r = Quat(-r.w, -r.x, -r.y, -r.z);
  q.q = {Round(r.w, 32767.f, 1.f), Round(r.x, 32767.f, 1.f), Round(r.y, 32767.f, 1.f), Round(r.z, 32767.f, 1.f)};
  q.steer = Round(p.steer, 127.f, 1.f);
  const float turn = std::isfinite(p.wheelSpin) ? p.wheelSpin / (2.f * std::numbers::pi_v<float>) : 0.f;
  // A finite angle is folded into one turn: -0.25 of a turn becomes 0.75 and is stored as 192. A
  // fraction that rounds up to 1 gives 256, which the mask wraps to 0.
  q.spin = static_cast<uint8_t>(static_cast<int64_t>(std::floor((turn - std::floor(turn)) * 256.f)) & 0xFF);
  q.flags = static_cast<uint8_t>((p.brakeLights ? 1 : 0) | (p.nitro ? 2 : 0));
  return q;
}

GhostPose Restore(const Quantised& q) {
  GhostPose p;
  p.position = Vec3(static_cast<float>(q.cm[0]), static_cast<float>(q.cm[1]), static_cast<float>(q.cm[2])) / 100.f;
  Quat r(static_cast<float>(q.q[0]) / 32767.f, static_cast<float>(q.q[1]) / 32767.f,
         static_cast<float>(q.q[2]) / 32767.f, static_cast<float>(q.q[3]) / 32767.f);
  // Rounding leaves the length slightly off 1, and a file may hold four zeros, which become no
  // rotation.
  const float len = std::sqrt(r.w * r.w + r.x * r.x + r.y * r.y + r.z * r.z);
  p.rotation = len > 1e-6f ? Quat(r.w / len, r.x / len, r.y / len, r.z / len) : Quat(1.f, 0.f, 0.f, 0.f);
  p.steer = std::clamp(static_cast<float>(q.steer) / 127.f, -1.f, 1.f);
  p.wheelSpin = static_cast<float>(q.spin) / 256.f * 2.f * std::numbers::pi_v<float>;
  p.brakeLights = (q.flags & 1) != 0;
  p.nitro = (q.flags & 2) != 0;
  return p;
}

int64_t Millis(float seconds) { return Round(seconds, 1000.f, 1.0e7f); }

}  // namespace

GhostPose GhostRun::PoseAt(float t) const {
  if (poses.empty()) return {};
  // Written this way round, the test also sends NaN to the first pose.
  if (!(t > 0.f)) return poses.front();
  const float f = t / kStep;
  const size_t i = static_cast<size_t>(f);
  if (i + 1 >= poses.size()) return poses.back();
  const GhostPose& a = poses[i];
  const GhostPose& b = poses[i + 1];
  const float k = f - static_cast<float>(i);
  // The lamps cannot be blended, so they come from the nearer pose: at t = 0.26, f is 2.6, and
  // pose 3 supplies them while the rest is 0.6 of the way from 2 to 3.
  GhostPose p = k < 0.5f ? a : b;
  p.position = a.position + (b.position - a.position) * k;
  p.rotation = glm::slerp(a.rotation, b.rotation, k);
  p.steer = a.steer + (b.steer - a.steer) * k;
  float spin = b.wheelSpin - a.wheelSpin;  // the short way round
  const float turn = 2.f * std::numbers::pi_v<float>;
  // From 6.2 to 0.1 the difference is -6.1, which becomes about 0.18, a small turn forward. The
  // blended angle may pass 2 pi a little.
  if (spin > turn * 0.5f) spin -= turn;
  if (spin < -turn * 0.5f) spin += turn;
  p.wheelSpin = a.wheelSpin + spin * k;
  return p;
}

std::string EncodeGhostRun(const GhostRun& run) {
  Writer w;
  w.out.append(kMagic);
  w.Byte(kVersion);
  w.Varint(static_cast<uint64_t>(std::max(run.mission, 0)));
  w.Varint(static_cast<uint64_t>(std::max(run.car, 0)));
  w.Signed(Millis(run.seconds));
  w.Signed(run.drifted);
  const size_t cps = std::min(run.checkpointTimes.size(), GhostRun::kMaxCheckpoints);
  w.Varint(cps);
  for (size_t i = 0; i < cps; ++i) w.Signed(Millis(run.checkpointTimes[i]));
  const size_t n = std::min(run.poses.size(), GhostRun::kMaxPoses);
  w.Varint(n);
  Quantised last;
  Quat lastRotation(1.f, 0.f, 0.f, 0.f);
  for (size_t i = 0; i < n; ++i) {
    const Quantised q = Quantise(run.poses[i], lastRotation);
    // The restored rotation carries the sign that was chosen, so the next pose is compared with
    // what was written.
    lastRotation = Restore(q).rotation;
    // Differences are taken between rounded values, so rounding errors do not add up: 12.34 m then
    // 12.50 m writes 1234, then 16.
    for (size_t k = 0; k < 3; ++k) w.Signed(q.cm[k] - last.cm[k]);
    for (size_t k = 0; k < 4; ++k) w.Signed(q.q[k] - last.q[k]);
    w.Signed(q.steer - last.steer);
    w.Byte(q.spin);
    w.Byte(q.flags);
    last = q;
  }
  // Taken before its own four bytes are added, lowest first, so it covers all before them.
  const uint32_t crc = Crc32(w.out);
  for (int k = 0; k < 4; ++k) w.Byte(static_cast<uint8_t>(crc >> (8 * k)));
  // The member is moved out, since returning it plainly would copy.
  return std::move(w.out);
}

std::optional<GhostRun> DecodeGhostRun(std::string_view bytes, std::string* why) {
  auto fail = [why](const char* reason) -> std::optional<GhostRun> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // The 5 are the version byte and the checksum, so the reads below stay inside BYTES.
  if (bytes.size() < kMagic.size() + 5 || bytes.substr(0, kMagic.size()) != kMagic) return fail("it is not a ghost run");
  if (static_cast<uint8_t>(bytes[kMagic.size()]) != kVersion) return fail("it has another format version");
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  uint32_t crc = 0;
  for (int k = 0; k < 4; ++k) crc |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[body.size() + k])) << (8 * k);
  if (Crc32(body) != crc) return fail("its checksum does not match (the file is damaged)");

  Reader r(body.substr(kMagic.size() + 1));
  GhostRun run;
  uint64_t mission = 0, car = 0, cps = 0, n = 0;
  int64_t millis = 0, drifted = 0;
  if (!r.Varint(&mission) || !r.Varint(&car) || !r.Signed(&millis) || !r.Signed(&drifted) || !r.Varint(&cps))
    return fail("its header is cut short");
  // Checked while still 64 bits wide, before the casts to int could cut them.
  if (mission > 1000 || car > 1000 || cps > GhostRun::kMaxCheckpoints || millis < 0 || drifted < 0 ||
      drifted > INT32_MAX)
    return fail("its header holds values out of range");
  run.mission = static_cast<int>(mission);
  run.car = static_cast<int>(car);
  run.seconds = static_cast<float>(millis) / 1000.f;
  run.drifted = static_cast<int>(drifted);
  for (uint64_t i = 0; i < cps; ++i) {
    if (!r.Signed(&millis) || millis < 0) return fail("a checkpoint time is damaged");
    run.checkpointTimes.push_back(static_cast<float>(millis) / 1000.f);
  }
  // Checked before the reserve, so a damaged count cannot ask for a huge block of memory.
  if (!r.Varint(&n) || n > GhostRun::kMaxPoses) return fail("its pose count is out of range");
  run.poses.reserve(static_cast<size_t>(n));
  Quantised q;
  for (uint64_t i = 0; i < n; ++i) {
    int64_t d = 0;
    for (size_t k = 0; k < 3; ++k) {
      if (!r.Signed(&d)) return fail("its poses are cut short");
      q.cm[k] += d;
    }
    for (size_t k = 0; k < 4; ++k) {
      if (!r.Signed(&d)) return fail("its poses are cut short");
      q.q[k] += d;
    }
    if (!r.Signed(&d)) return fail("its poses are cut short");
    q.steer += d;
    if (!r.Byte(&q.spin) || !r.Byte(&q.flags)) return fail("its poses are cut short");
    for (int64_t v : q.cm)
      if (v < -100000000 || v > 100000000) return fail("a position is out of range");
    run.poses.push_back(Restore(q));
  }
  if (!r.done()) return fail("it has bytes after its poses");
  return run;
}

}  // namespace fr
