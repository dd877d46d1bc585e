// The SDL2 window and GL renderer live here (placeholder translation unit until the front end lands).
namespace courtvale_render_placeholder {}
