// Where each promotion keeps its cache: the descriptor file and one picture
// file per app, directly in the data folder. The two promotions share this
// code and differ only in their file names (see the two constants below).
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui.h"

namespace fr {

class CrossPromoUtils {
 public:
  constexpr CrossPromoUtils(const char* descriptorFile, const char* imagePrefix)
      : descriptorFile_(descriptorFile), imagePrefix_(imagePrefix) {}

  // Plain file names in the data folder.
  const char* DescriptorFileName() const { return descriptorFile_; }
  // The picture of app I: the prefix, I in decimal, ".png" (whatever the picture's format).
  std::string ImageFileName(int i) const { return imagePrefix_ + std::to_string(i) + ".png"; }
  // The descriptor set aside when it did not parse.
  std::string BrokenFileName() const { return std::string(descriptorFile_) + ".broken"; }

  std::filesystem::path GetSettingsFilePath() const { return DataFolder::Path() / descriptorFile_; }
  bool ConfigFileExists() const { return DataFolder::Exists(descriptorFile_); }
  std::filesystem::path GetImagePath(int i) const { return DataFolder::Path() / ImageFileName(i); }
  bool ImageExists(int i) const { return DataFolder::Exists(ImageFileName(i)); }
  // The picture of app I, decoded off the main thread.
  std::shared_ptr<TextureJob> LoadSprite(int i) const { return Texture::LoadInBackground(GetImagePath(i)); }

 private:
  const char* descriptorFile_;
  const char* imagePrefix_;
};

// The promotion window's cache: Velnor_SelfCrossPromo.json, SelfCrossPromo_0.png, ...
inline constexpr CrossPromoUtils SelfCrossPromoUtils{"Velnor_SelfCrossPromo.json", "SelfCrossPromo_"};
// The full-screen promotion's: FullscreenCrossPromo.json, FullscreenCrossPromotion0.png, ...
inline constexpr CrossPromoUtils FullscreenCrossPromoUtils{"FullscreenCrossPromo.json", "FullscreenCrossPromotion"};

}  // namespace fr
