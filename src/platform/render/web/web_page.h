// What the web front end asks of, and tells, the page around its canvas.
#pragma once
#include <string>

namespace webpage {
// Pixels the canvas may be drawn at (the page may lower or raise `fallback`, e.g. for a slow device).
double pixelBudget(double fallback);
// Canvas pixels per CSS pixel, for the page's probe that turns widget places into touch points.
void setCanvasScale(double sx, double sy, int drawHeight);
// Whether the page is hidden (another tab, the phone's home screen).
bool hidden();
// Whether a keyboard is likely at hand (a fine pointer and no touch screen).
bool keyboardPresent();
// The graphics device behind the page's WebGL (the masked name when the browser does not tell).
std::string unmaskedRenderer();
// Whether `glRenderer` names a software rasterizer (SwiftShader, llvmpipe).
bool softwareRenderer(const std::string& glRenderer);
// The first frame is about to be drawn / one more was drawn / the game quit.
void started();
void frameDrawn(int frames, double stepMs, double drawMs);
void ended();
// Shows the player why the game cannot go on, over the canvas.
void showError(const std::string& message);
}  // namespace webpage
