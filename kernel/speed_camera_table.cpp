/*
 * Finds a camera by exact tag; the pointer refers to the constant table.
 */
#include "kernel/speed_camera_table.h"

namespace fr {

const SpeedCameraInfo* SpeedCameraForTag(std::string_view tag) {
  for (const SpeedCameraInfo& c : kSpeedCameras)
    if (c.tag == tag) return &c;
  return nullptr;
}

}  // namespace fr
