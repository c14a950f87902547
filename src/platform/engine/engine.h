// Everything game code needs from the engine in one include: the world and its
// objects, components and routines, and the built-in components (drawing,
// physics, sound, paths).
#pragma once

#include "platform/engine/audio_source.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/path.h"
#include "platform/engine/progress_bar.h"
#include "platform/engine/rigid_body.h"
#include "platform/engine/routine.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"
