// Images in memory (RGBA, 8 bits a channel, top row first) that materials
// and interface images show. Decoding accepts only PNG and JPEG, recognised by
// their signature, and refuses anything over kMaxTextureSide a side before
// the pixels are read. Main thread only, except where a declaration says
// otherwise.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/math.h"

namespace fr {

class Texture;

// A picture being decoded off the main thread (downloads, cached files), so a
// large one never stalls a frame. The result arrives at the start of a frame.
class TextureJob {
 public:
  bool done() const { return done_; }
  // The picture, or nullptr when it could not be read; then error() says why.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::string& error() const { return error_; }
  // A routine that ends when JOB is done.
  static Routine Wait(std::shared_ptr<TextureJob> job);
  // Jobs started and not yet delivered.
  static int InFlight();

 private:
  friend class ImageDecoder;
  bool done_ = false;
  std::shared_ptr<Texture> texture_;
  std::string error_;
};

class Texture {
 public:
  static constexpr int kMaxTextureSide = 4096;
  // The largest picture file read; larger ones are refused unread.
  static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;

  // WIDTH x HEIGHT pixels of RGBA; a pixel vector of the wrong size is
  // replaced by a transparent image of that size, with a log line.
  Texture(int width, int height, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint64_t uid() const { return uid_; }
  uint64_t version() const { return version_; }
  // Repeat (true) or clamp to the edge (false) outside 0..1.
  bool repeat = true;
  // Shrunk pictures read from two mipmap levels blended (smooth, twice the
  // reads) or from the nearest level alone (the world's large surfaces).
  bool blendMipmaps = true;

  Color GetPixel(int x, int y) const;         // out of range reads transparent
  void SetPixels(std::vector<uint8_t> rgba);  // same size; else ignored with a log line

  // PNG or JPEG bytes into a texture, or nullptr with a log line saying why.
  static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes);
  // As Decode, with the reason in *WHY instead of the log. Any thread.
  static std::shared_ptr<Texture> DecodeOrExplain(std::span<const uint8_t> bytes, std::string* why);
  // Decodes BYTES, or the file FILE, on the engine's decoding thread.
  static std::shared_ptr<TextureJob> DecodeInBackground(std::vector<uint8_t> bytes);
  static std::shared_ptr<TextureJob> LoadInBackground(std::filesystem::path file);
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
  // A SIZE x SIZE checker of two colours, CELLS cells a side.
  static std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b);
  static std::shared_ptr<Texture> Solid(Color c);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t uid_;
  uint64_t version_ = 1;
};

// Writes RGBA pixels (top row first) as a PNG file. False with a log line on failure.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace fr
