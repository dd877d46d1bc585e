// The graphics data layer in one include: textures, meshes, materials, sprites, cameras, lights, effects.
#pragma once
#include "platform/graphics/camera.h"
#include "platform/graphics/color.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_burst.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
