/*
 * Makes RGBA textures from encoded images, raw bytes or plain colours, and writes RGBA pixels out
 * as a PNG. Load reads a file up to a size limit and passes it to Decode, which logs the reason
 * when DecodeOrExplain refuses it. DecodeOrExplain finds the size in the PNG or JPEG header first,
 * so an image declaring too many pixels is turned away before the library decodes it. The
 * constructor and SetPixels keep one rule for the rest: the buffer holds exactly width * height *
 * 4 bytes. WritePng checks the end of the finished file as well as the library's answer.
 */
#include "platform/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/bounded_file.h"
#include "platform/engine/log.h"

namespace fr {

namespace {

// Atomic, so textures made on several threads at once still get different numbers; the first is 1.
std::atomic<uint64_t> gNextTextureUid{1};

// Rounds to nearest, so a byte read through GetPixel comes back as the same byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

bool IsPng(std::span<const uint8_t> b) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // 24 bytes reach to the end of the height field, so PngSize may read up to there without checks
  // of its own.
  return b.size() >= 24 && std::memcmp(b.data(), sig, 8) == 0;
}
bool IsJpeg(std::span<const uint8_t> b) { return b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

uint32_t BigEndian32(const uint8_t* p) {
  // Widened before the shift: a byte of 0x80 or more shifted by 24 would not fit an int. The bytes
  // 0, 0, 1, 0 give 256.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The size a PNG's header declares (its first chunk must be IHDR).
bool PngSize(std::span<const uint8_t> b, uint32_t& w, uint32_t& h) {
  // After the 8 signature bytes come a 4-byte length, the chunk type at 12, the width at 16 and
  // the height at 20. Call it only after IsPng has accepted the bytes.
  if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  w = BigEndian32(b.data() + 16);
  h = BigEndian32(b.data() + 20);
  return true;
}

// The size in a JPEG's first start-of-frame marker.
bool JpegSize(std::span<const uint8_t> b, uint32_t& w, uint32_t& h) {
  // Starts behind the two-byte start marker and hops from segment to segment. The loop's bound
  // covers b[i + 8], the farthest byte read below.
  size_t i = 2;
  while (i + 9 < b.size()) {
    if (b[i] != 0xFF) return false;
    const uint8_t marker = b[i + 1];
    // Padding before a marker: move one byte and look again.
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    const size_t len = (size_t{b[i + 2]} << 8) | b[i + 3];
    // C4, C8 and CC lie inside the start-of-frame range but do not begin a frame, so they are
    // stepped over like other segments.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      // The height comes first, after the marker, the length and one byte of sample precision.
      h = (uint32_t{b[i + 5]} << 8) | b[i + 6];
      w = (uint32_t{b[i + 7]} << 8) | b[i + 8];
      return true;
    }
    if (len < 2) return false;
    // The length counts its own two bytes but not the marker's: a segment of length 16 at i = 2
    // leads to i = 20.
    i += 2 + len;
  }
  return false;
}

}  // namespace

// Sizes below 1 become 1, and the data is then measured against the corrected size: 0 x 5 with no
// bytes becomes a transparent 1 x 5 image of 20 bytes, with a warning.
Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), uid_(gNextTextureUid++) {
  const size_t want = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  if (rgba.size() != want) {
    Log::Warning("Texture: " + std::to_string(rgba.size()) + " bytes given for " + std::to_string(width_) + "x" +
                 std::to_string(height_) + " pixels; using a transparent image");
    rgba.assign(want, 0);
  }
  pixels_ = std::move(rgba);
}

Color Texture::GetPixel(int x, int y) const {
  // Outside the image the answer is the clear colour; coordinates neither wrap nor clamp to the
  // edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const size_t k = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {pixels_[k] / 255.f, pixels_[k + 1] / 255.f, pixels_[k + 2] / 255.f, pixels_[k + 3] / 255.f};
}

// The size is fixed for the texture's life, so only a buffer of the same length is taken. version_
// goes up when the pixels were really replaced; uid_ stays.
void Texture::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != pixels_.size()) {
    Log::Warning("Texture::SetPixels: wrong size (" + std::to_string(rgba.size()) + " bytes); kept the old pixels");
    return;
  }
  pixels_ = std::move(rgba);
  ++version_;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> bytes) {
  std::string why;
  auto tex = DecodeOrExplain(bytes, &why);
  if (!tex) Log::Warning(why);
  return tex;
}

// Returns null on failure and puts the reason in *WHY, which may be null; on success *WHY is left
// alone. Logging is the caller's part.
std::shared_ptr<Texture> Texture::DecodeOrExplain(std::span<const uint8_t> bytes, std::string* why) {
  auto fail = [why](std::string text) -> std::shared_ptr<Texture> {
    if (why) *why = std::move(text);
    return nullptr;
  };
  uint32_t w = 0, h = 0;
  bool known = false;
  if (IsPng(bytes)) {
    known = PngSize(bytes, w, h);
  } else if (IsJpeg(bytes)) {
    known = JpegSize(bytes, w, h);
  } else {
    return fail("Image refused: not a PNG or JPEG (" + std::to_string(bytes.size()) + " bytes)");
  }
  if (!known || w == 0 || h == 0) return fail("Image refused: its header gives no size");
  // Checked on the declared size, since a small file can unpack to an enormous picture.
  if (w > kMaxTextureSide || h > kMaxTextureSide)
    return fail("Image refused: " + std::to_string(w) + "x" + std::to_string(h) + " is over " +
                std::to_string(kMaxTextureSide) + " pixels a side");
  // The stream reads straight from the caller's bytes without a copy, so they must stay alive
  // until the decoding is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return fail("Image could not be read: out of memory");
  // The 1 hands the stream over: the library closes it, on failure too.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return fail(std::string("Image could not be decoded: ") + IMG_GetError());
  // SDL names this format from the high bits down, so on a little-endian machine the bytes lie in
  // memory as R, G, B, A.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  // Freed before the result is checked, so neither outcome leaks it.
  SDL_FreeSurface(loaded);
  if (!rgba) return fail(std::string("Image could not be converted: ") + SDL_GetError());
  std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  // Copied row by row because a surface's rows may be padded: pitch is the distance between rows,
  // which can exceed width * 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(rgba->w) * 4);
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h, std::move(px));
  SDL_FreeSurface(rgba);
  return tex;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
  const BoundedRead read = ReadBoundedFile(file, kMaxFileBytes);
  if (!read.bytes) {
    Log::Warning((read.missing ? "Image not found: " : "Image refused: ") + file.string() + " " + read.why);
    return nullptr;
  }
  return Decode(std::span(reinterpret_cast<const uint8_t*>(read.bytes->data()), read.bytes->size()));
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, Color a, Color b) {
  size = std::clamp(size, 1, kMaxTextureSide);
  cells = std::clamp(cells, 1, size);
  std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4);
  // Rounds down, so there can be more squares than asked for: size 10 with 4 cells gives squares
  // of 2 pixels, five across.
  const int cell = std::max(size / cells, 1);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Color& c = ((x / cell + y / cell) % 2 == 0) ? a : b;
      const size_t k = static_cast<size_t>(y * size + x) * 4;
      px[k] = ToByte(c.r);
      px[k + 1] = ToByte(c.g);
      px[k + 2] = ToByte(c.b);
      px[k + 3] = ToByte(c.a);
    }
  return std::make_shared<Texture>(size, size, std::move(px));
}

std::shared_ptr<Texture> Texture::Solid(Color c) {
  return std::make_shared<Texture>(1, 1, std::vector<uint8_t>{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
}

namespace {

// Whether FILE is a regular file that ends with a PNG's closing chunk: the
// PNG writer does not notice a write that fell short (a full disk), so a
// picture only counts as written when its end made it to the file.
bool EndsLikeAPng(const std::filesystem::path& file) {
  static constexpr uint8_t kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  std::error_code ec;
  // Asked first, so that a device or pipe is not opened and read.
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  // A shorter file must stop here: the subtraction below is unsigned and would wrap to a huge
  // offset.
  if (ec || size < sizeof kEnd) return false;
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(size - sizeof kEnd));
  uint8_t tail[sizeof kEnd] = {};
  in.read(reinterpret_cast<char*>(tail), sizeof tail);
  return in && std::memcmp(tail, kEnd, sizeof kEnd) == 0;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("Screenshot not written: no image to write");
    return false;
  }
  // The surface borrows the caller's pixels instead of copying them, so rgba must outlive it; the
  // cast is there because SDL takes a non-const pointer.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (!s) {
    Log::Error(std::string("Screenshot not written: ") + SDL_GetError());
    return false;
  }
  const int rc = IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    Log::Error("Screenshot not written to " + file.string() + ": " + IMG_GetError() +
               "; check that the folder exists and is writable");
    return false;
  }
  if (!EndsLikeAPng(file)) {
    std::error_code ec;
    // Removes only a regular file: the path may name a device, which must stay.
    if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);  // not a picture: gone
    Log::Error("Screenshot not written to " + file.string() +
               ": the file came out short; check that the disk has room and that it is a plain file");
    return false;
  }
  return true;
}

}  // namespace fr
