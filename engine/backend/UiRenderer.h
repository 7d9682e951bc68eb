#pragma once

#include <memory>
#include <string>

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

class Scene;
struct UIDrawItem;

/// Draws the scene's interface from UISystem's draw list with Dear ImGui's draw lists and its
/// OpenGL 3 renderer: images as their sprite outlines (see UiShapes) with horizontal, vertical and
/// radial fills, texts in DejaVu Sans (bold for texts starting with <b>, rich-text tags removed),
/// canvas-group opacity as the items carry it, world-space canvases through the camera's view.
/// Needs a current context for its whole life; one ImGui context of its own.
class UiRenderer {
public:
    /// Loads the fonts (falling back to ImGui's built-in font, with a warning, when the DejaVu
    /// files are missing) and the GL objects. Null with `error` on a driver failure.
    static std::unique_ptr<UiRenderer> Create(std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws the interface over whatever the bound framebuffer holds, for a `width` x `height`
    /// pixel screen (the scene's screen should be the same size).
    void Draw(Scene& scene, int width, int height);

    static constexpr const char* RegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

private:
    UiRenderer() = default;
    void DrawImage(ImDrawList& list, const UIDrawItem& item, const float (*corners)[2], float widthPixels,
                   float heightPixels);
    void DrawText(ImDrawList& list, const UIDrawItem& item, float left, float top, float right, float bottom,
                  float lineHeight);

    ImGuiContext* _context = nullptr;
    ImFont* _regular = nullptr;
    ImFont* _bold = nullptr;
    bool _rendererReady = false;
};

} // namespace engine
