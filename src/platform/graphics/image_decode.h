// PNG and JPEG bytes into a texture (bottom row first, RGBA8).
#pragma once
#include <cstdint>
#include <span>
#include <string>

class Texture2D;

// False (the texture untouched, the reason in `error`) when the bytes are no image or too large.
bool decodeImage(std::span<const uint8_t> bytes, Texture2D& out, std::string* error = nullptr);
