#pragma once

#include "engine/backend/UiShapes.h"
#include "engine/ui/UIDrawItem.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct ImDrawList;
struct ImFont;
struct ImVec2;
struct ImGuiContext;

namespace engine {

class Image;
class Scene;
class SpriteLibrary;
struct VectorSprite;

/// Draws the scene's interface from UISystem's draw list with Dear ImGui's draw lists and its
/// OpenGL 3 renderer: images as the library's picture of their sprite, or else as the outline its
/// name suggests (see UiShapes), with horizontal, vertical and radial fills, texts in DejaVu Sans (bold for texts starting with <b>, rich-text tags removed),
/// canvas-group opacity as the items carry it, world-space canvases through the camera's view.
/// Needs a current context for its whole life; one ImGui context of its own.
class UiRenderer {
public:
    /// Loads the fonts (falling back to ImGui's built-in font, with a warning, when the DejaVu
    /// files are missing) and the GL objects. Null with `error` on a driver failure. `sprites`
    /// must outlive the renderer.
    static std::unique_ptr<UiRenderer> Create(const SpriteLibrary& sprites, std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws the interface over whatever the bound framebuffer holds, for a `width` x `height`
    /// pixel screen (the scene's screen should be the same size).
    void Draw(Scene& scene, int width, int height);

    static constexpr const char* RegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

private:
    // What an image's sprite name stands for, worked out when the name changes rather than every frame.
    struct ResolvedSprite {
        std::string name;
        const VectorSprite* picture = nullptr;
        UiShapes::Outline outline = UiShapes::Outline::Rectangle;
    };

    explicit UiRenderer(const SpriteLibrary& sprites);
    const ResolvedSprite& Resolve(const Image& image);
    void DrawImage(ImDrawList& list, const UIDrawItem& item, const float (*corners)[2], float widthPixels,
                   float heightPixels);
    void DrawShown(ImDrawList& list, const UIDrawItem& item, const UnitPolygon& shape, const float (*corners)[2],
                   unsigned colour);
    /// A frame around the button the keyboard or gamepad has selected, if it is shown.
    void DrawHighlight(ImDrawList& list, Scene& scene, float heightPixels);
    void DrawText(ImDrawList& list, const UIDrawItem& item, float left, float top, float right, float bottom,
                  float lineHeight);

    // One line of a text: where it begins and ends in the plain text.
    struct Line {
        const char* begin;
        const char* end;
    };
    static void BreakLines(const ImFont& font, float size, const std::string& text, bool wrap, float width,
                           std::vector<Line>& lines);
    /// The line height at which the broken lines (`_lines`, broken again as it shrinks) fit
    /// `width` and, wrapped, `height`; never below two fifths of `lineHeight`.
    float FittedLineHeight(const ImFont& font, float lineHeight, const std::string& text, bool wrap, float width,
                           float height);

    const SpriteLibrary& _sprites;
    std::unordered_map<const Image*, ResolvedSprite> _resolved;
    // Kept from frame to frame, so that a steady frame allocates nothing.
    std::vector<UIDrawItem> _items;
    std::vector<ImVec2> _points; ///< one polygon's screen points
    UnitPolygon _outline;        ///< an image's outline
    PolygonList _pieces;         ///< the parts of it a fill shows
    std::string _plain;          ///< a text without its tags
    std::vector<Line> _lines;
    ImGuiContext* _context = nullptr;
    ImFont* _regular = nullptr;
    ImFont* _bold = nullptr;
    bool _rendererReady = false;
};

} // namespace engine
