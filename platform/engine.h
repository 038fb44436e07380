// The engine as game code sees it: scene objects and components, weak
// references, routines and delayed calls, time, scenes, the log, device facts
// and the data folder. Everything here is main-thread only unless it says so.
#pragma once

#include "platform/engine/app_lifecycle.h"
#include "platform/engine/application.h"
#include "platform/engine/bounded_file.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/engine_showcase.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_fields.h"
#include "platform/engine/scene_handles.h"
#include "platform/engine/single_instance.h"
#include "platform/engine/time.h"
#include "platform/engine/utf8.h"
#include "platform/math.h"
