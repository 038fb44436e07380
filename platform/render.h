// The renderer as game code sees it: meshes and their renderers, materials
// and textures, cameras, the sun, the scene's sky and fog, particle effects
// and trails, the quality profile, the world's surface textures, baked
// occlusion, and contact sheets of screenshots. Main thread only.
#pragma once

#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/car_body_mesh.h"
#include "platform/render/contact_sheet.h"
#include "platform/render/detail_range.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/occlusion.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/shape_mesh.h"
#include "platform/render/surface_textures.h"
#include "platform/render/texture.h"
