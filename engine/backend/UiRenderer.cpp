/*
 * Turns one frame's interface items into geometry in Dear ImGui's background draw list and renders
 * it with ImGui's OpenGL 3 backend. Draw brings the four corners of an item to y-down pixels, then
 * sends images through Resolve, UiShapes and DrawShown, and texts through PlainText, BreakLines
 * and, if they may shrink, FittedLineHeight. All of this runs in a private ImGui context that is
 * made current for the call and swapped back afterwards. The member buffers are scratch shared by
 * these steps: `_lines` points into `_plain`, so both serve one text at a time until its glyphs
 * are added.
 */
#include "engine/backend/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// The size glyphs are baked at; texts of other sizes scale it.
constexpr float BakedFontPixels = 40.0f;

const ImWchar* GlyphRanges() {
    // Pairs of first and last code point, closed by a zero. The array is static because ImGui
    // keeps the pointer and reads it when it builds the atlas, long after this call has returned.
    static const ImWchar ranges[] = {
        0x0020, 0x00FF, // Basic Latin, Latin-1
        0x0100, 0x017F, // Latin Extended-A
        0x2010, 0x205E, // dashes, quotes, bullets, ellipsis
        0x20A0, 0x20CF, // currency signs
        0x2190, 0x21FF, // arrows
        0x25A0, 0x25FF, // geometric shapes
        0x2605, 0x2606, // stars
        0x2713, 0x2714, // check marks
        0,
    };
    return ranges;
}

// Tinting multiplies colours, so components can leave 0 to 1; they end at the nearest limit
// instead of wrapping when packed into bytes.
ImU32 ToImColour(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

// The text without rich-text tags ("<b>", "<color=#fff>", "</size>"...) into `plain`, and whether it
// asks for bold.
void PlainText(std::string_view text, bool& bold, std::string& plain) {
    // Only a tag at the very start counts: "<b>Hi</b> you" is drawn bold as a whole, "Hi
    // <b>you</b>" not at all.
    bold = text.rfind("<b>", 0) == 0;
    plain.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            // A '<' opens a tag only if a '>' follows somewhere and a letter or slash comes right
            // after it. So "a < b" and "<3" keep their sign, while "</size>" is dropped, and so is
            // any other bracketed word.
            bool looksLikeTag = close != std::string_view::npos && close > i + 1 &&
                                (std::isalpha(static_cast<unsigned char>(text[i + 1])) != 0 || text[i + 1] == '/');
            if (looksLikeTag) {
                // This lands on the '>', and the loop's own increment steps past it.
                i = close;
                continue;
            }
        }
        plain.push_back(text[i]);
    }
}

// Steps over one UTF-8 character: the first byte, then the continuation bytes (binary 10xxxxxx)
// after it, so that a forced break cannot split a character. "é" is two bytes and moves the
// pointer by two. Needs `s` before `end`.
const char* NextCharacter(const char* s, const char* end) {
    ++s;
    while (s < end && (static_cast<unsigned char>(*s) & 0xC0) == 0x80) ++s;
    return s;
}

} // namespace

// The lines of `text` into `lines`: at its line breaks, and with `wrap` where a word would pass `width`.
void UiRenderer::BreakLines(const ImFont& font, float size, const std::string& text, bool wrap, float width,
                            std::vector<Line>& lines) {
    lines.clear();
    // The lines are pointers into `text`, not copies, so they hold only while that string stays
    // unchanged.
    const char* s = text.data();
    const char* end = s + text.size();
    // ImGui's wrapping takes the scale against the baked size: 20 pixel text in a font baked at 40
    // gives 0.5.
    float scale = size / font.FontSize;
    while (true) {
        const char* lineEnd = std::find(s, end, '\n');
        // A blank line is kept as an empty entry so that it still takes up height: "a\n\nb" gives
        // three lines, and "a\n" gives two.
        if (s == lineEnd) lines.push_back({s, s});
        while (s < lineEnd) {
            const char* cut = lineEnd;
            if (wrap && width > 0.0f) {
                cut = font.CalcWordWrapPositionA(scale, s, lineEnd, width);
                // When not even one character fits, the wrap position may not move past `s`.
                // Taking one character anyway keeps the loop advancing; without it a very narrow
                // box would never finish.
                if (cut <= s) cut = NextCharacter(s, lineEnd);
            }
            // Spaces at the end of a line are left out, since they would shift centred and
            // right-aligned lines; those after the cut are skipped so that the next line does not
            // start indented.
            const char* trimmed = cut;
            while (trimmed > s && trimmed[-1] == ' ') --trimmed;
            lines.push_back({s, trimmed});
            s = cut;
            while (s < lineEnd && *s == ' ') ++s;
        }
        if (lineEnd >= end) break;
        s = lineEnd + 1;
    }
}

UiRenderer::UiRenderer(const SpriteLibrary& sprites) : _sprites(sprites) {}

std::unique_ptr<UiRenderer> UiRenderer::Create(const SpriteLibrary& sprites, std::string& error) {
    std::unique_ptr<UiRenderer> renderer(new UiRenderer(sprites));
    // The caller may have an ImGui context of its own, so the current one is remembered and put
    // back before either return.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    renderer->_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(renderer->_context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    auto load = [&](const char* path) -> ImFont* {
        // The overload taking an error code does not throw; a path that cannot be queried counts
        // as missing.
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored)) return nullptr;
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        return io.Fonts->AddFontFromFileTTF(path, BakedFontPixels, &config, GlyphRanges());
    };
    renderer->_regular = load(RegularFontPath);
    renderer->_bold = load(BoldFontPath);
    if (renderer->_regular == nullptr || renderer->_bold == nullptr) {
        Log::Warning(std::string("DejaVu Sans not found under ") + RegularFontPath +
                     "; texts use the built-in font (install fonts-dejavu-core)");
        ImFont* fallback = io.Fonts->AddFontDefault();
        // The two faces fall back separately. With only the bold file missing, bold texts use the
        // regular DejaVu face; with only the regular one missing, bold stays as loaded.
        if (renderer->_regular == nullptr) renderer->_regular = fallback;
        if (renderer->_bold == nullptr) renderer->_bold = renderer->_regular;
    }
    renderer->_rendererReady = ImGui_ImplOpenGL3_Init("#version 330 core");
    ImGui::SetCurrentContext(previous);
    if (!renderer->_rendererReady) {
        error = "the interface renderer could not start on this OpenGL";
        // Returning null destroys `renderer`, whose destructor frees the context but skips the
        // backend shutdown because `_rendererReady` is false.
        return nullptr;
    }
    return renderer;
}

UiRenderer::~UiRenderer() {
    if (_context == nullptr) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    // The backend keeps its state in the current context, so it has to shut down while this
    // context is current and before it is destroyed.
    if (_rendererReady) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(_context);
    // If this context was the current one, `previous` now points to freed memory, so null is set
    // instead.
    ImGui::SetCurrentContext(previous == _context ? nullptr : previous);
}

const UiRenderer::ResolvedSprite& UiRenderer::Resolve(const Image& image) {
    // The key is the image's address, and the name stored with the result tells whether it still
    // applies. An image that changes sprite, or a new one at a reused address, is therefore looked
    // up again as soon as the names differ.
    ResolvedSprite& resolved = _resolved[&image];
    if (resolved.name != image.sprite) {
        resolved.name = image.sprite;
        resolved.picture = _sprites.Find(image.sprite);
        resolved.outline = UiShapes::OutlineOf(image.sprite);
    }
    return resolved;
}

void UiRenderer::DrawShown(ImDrawList& list, const UIDrawItem& item, const UnitPolygon& shape,
                           const float (*corners)[2], unsigned colour) {
    // `shape` lies in the unit square, u to the right and v up, and must be convex, because its
    // pieces go to ImGui's convex fill.
    const Image& image = *item.image;
    PolygonList& pieces = _pieces;
    UiShapes::Visible(shape, image.type, image.fillMethod, image.fillOrigin, image.fillClockwise, image.FillAmount(),
                      pieces);
    // Pieces of one fill meet edge to edge; smoothing each one's edges would show the seams.
    ImDrawListFlags flags = list.Flags;
    if (pieces.Size() > 1) list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (const UnitPolygon& piece : pieces) {
        // Only three corners enter the mapping; the upper-right one is not read. With lower-left
        // (10, 100), upper-left (10, 60) and lower-right (90, 100), the point (0.25, 0.5) lands at
        // x = 10 + 80 * 0.25 = 30 and y = 100 - 40 * 0.5 = 80.
        _points.clear();
        for (Vector2 uv : piece) {
            // Lower-left + u along the bottom edge + v up the left edge (corners are LL, UL, UR, LR).
            _points.emplace_back(corners[0][0] + (corners[3][0] - corners[0][0]) * uv.x + (corners[1][0] - corners[0][0]) * uv.y,
                                 corners[0][1] + (corners[3][1] - corners[0][1]) * uv.x + (corners[1][1] - corners[0][1]) * uv.y);
        }
        list.AddConvexPolyFilled(_points.data(), static_cast<int>(_points.size()), colour);
    }
    // The list is shared by the whole frame, so smoothing must come back for the items that
    // follow.
    list.Flags = flags;
}

void UiRenderer::DrawImage(ImDrawList& list, const UIDrawItem& item, const float (*corners)[2], float widthPixels,
                           float heightPixels) {
    const ResolvedSprite& sprite = Resolve(*item.image);
    if (sprite.picture != nullptr) {
        // Pieces are drawn in their stored order, later ones on top. A fill cuts each piece along
        // the same lines of the unit square, so the picture is revealed as one.
        for (const VectorSprite::Piece& piece : sprite.picture->pieces)
            DrawShown(list, item, piece.polygon, corners, ToImColour(item.color * piece.color));
        return;
    }
    // The pixel size is needed here so that rounded corners come out round on a stretched image.
    UiShapes::OutlinePolygon(sprite.outline, widthPixels, heightPixels, _outline);
    DrawShown(list, item, _outline, corners, ToImColour(item.color));
}

float UiRenderer::FittedLineHeight(const ImFont& font, float lineHeight, const std::string& text, bool wrap,
                                   float width, float height) {
    // A wrapped text breaks anew at each smaller size, so it may take a few steps to settle.
    constexpr int Steps = 6;
    // Expects `_lines` to be already broken at `lineHeight`. The floor is two fifths of it, so 30
    // pixels never go below 12, even if the text still does not fit.
    const float smallest = lineHeight * 0.4f;
    for (int step = 0; step < Steps && lineHeight > smallest; ++step) {
        float widest = 0.0f;
        for (const Line& line : _lines)
            widest = std::max(widest, font.CalcTextSizeA(lineHeight, FLT_MAX, 0.0f, line.begin, line.end).x);
        const float blockHeight = lineHeight * static_cast<float>(_lines.size());
        // A widest line of 250 pixels in a width of 200 gives 0.8. For wrapped text, a block of
        // 120 in a height of 60 gives the square root of 0.5, about 0.71, and the smaller factor
        // wins. Unwrapped text is fitted by width alone.
        float fit = widest > width ? width / widest : 1.0f;
        // Smaller lines also hold more words each, so the block shrinks about with the square.
        if (wrap && blockHeight > height) fit = std::min(fit, std::sqrt(height / blockHeight));
        if (!(fit < 1.0f)) break;
        lineHeight = std::max(lineHeight * fit, smallest);
        // Breaking again after each change keeps `_lines` in step with the height that is
        // returned; the caller draws these lines without breaking them again.
        BreakLines(font, lineHeight, text, wrap, width, _lines);
    }
    return lineHeight;
}

void UiRenderer::DrawText(ImDrawList& list, const UIDrawItem& item, float left, float top, float right, float bottom,
                          float lineHeight) {
    bool bold = false;
    std::string& text = _plain;
    PlainText(item.text->text, bold, text);
    // A text made only of tags is empty by now, and half a pixel or less would not be readable.
    if (text.empty() || lineHeight <= 0.5f) return;
    ImFont& font = *(bold ? _bold : _regular);
    float width = right - left;
    std::vector<Line>& lines = _lines;
    BreakLines(font, lineHeight, text, item.text->wordWrapping, width, lines);
    if (item.text->shrinkToFit) lineHeight = FittedLineHeight(font, lineHeight, text, item.text->wordWrapping, width,
                                                              bottom - top);
    float blockHeight = lineHeight * static_cast<float>(lines.size());

    // Column and row count 0, 1, 2 from the left and the top; an alignment without a case stays
    // centred.
    int column = 1;
    int row = 1;
    switch (item.text->alignment) {
    case TextAlignment::TopLeft: column = 0; row = 0; break;
    case TextAlignment::Top: column = 1; row = 0; break;
    case TextAlignment::TopRight: column = 2; row = 0; break;
    case TextAlignment::Left: column = 0; row = 1; break;
    case TextAlignment::Center: column = 1; row = 1; break;
    case TextAlignment::Right: column = 2; row = 1; break;
    case TextAlignment::BottomLeft: column = 0; row = 2; break;
    case TextAlignment::Bottom: column = 1; row = 2; break;
    case TextAlignment::BottomRight: column = 2; row = 2; break;
    }
    // Two lines of 30 between top 100 and bottom 200 start at (300 - 60) / 2 = 120 when centred. A
    // block taller than its box sticks out equally at both ends when centred, at the bottom when
    // top-aligned and at the top when bottom-aligned.
    float y = row == 0 ? top : row == 1 ? (top + bottom - blockHeight) * 0.5f : bottom - blockHeight;
    ImU32 colour = ToImColour(item.color);
    for (const Line& line : lines) {
        float lineWidth = font.CalcTextSizeA(lineHeight, FLT_MAX, 0.0f, line.begin, line.end).x;
        float x = column == 0 ? left : column == 1 ? (left + right - lineWidth) * 0.5f : right - lineWidth;
        // A blank line adds no glyphs but still moves `y` down below.
        if (line.begin != line.end) list.AddText(&font, lineHeight, ImVec2(x, y), colour, line.begin, line.end);
        y += lineHeight;
    }
}

void UiRenderer::DrawHighlight(ImDrawList& list, Scene& scene, float heightPixels) {
    const Button* selected = UISystem::Of(scene).HighlightedButton();
    const auto* rect = selected != nullptr ? selected->GetComponent<RectTransform>() : nullptr;
    // Also covers the case that no button is selected, as `rect` is null then too.
    if (rect == nullptr) return;
    const std::array<Vector3, 4> corners = rect->WorldCorners();
    ImVec2 points[4];
    for (size_t i = 0; i < corners.size(); ++i) points[i] = ImVec2(corners[i].x, heightPixels - corners[i].y);
    constexpr float Thickness = 4.0f;
    list.AddPolyline(points, 4, IM_COL32(255, 220, 60, 255), ImDrawFlags_Closed, Thickness);
}

void UiRenderer::Draw(Scene& scene, int width, int height) {
    // A window without an area has nothing to draw, so ImGui and the scene are left untouched.
    if (width <= 0 || height <= 0) return;
    std::vector<UIDrawItem>& items = _items;
    UISystem::Of(scene).CollectDrawList(items);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // With a scale of one, a draw-list unit is exactly one framebuffer pixel.
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui expects a positive time step. Nothing drawn here is animated by it, so a fixed value
    // will do.
    io.DeltaTime = 1.0f / 60.0f;
    // The backend prepares its GL objects here, which has to happen before ImGui starts its own
    // frame.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // This list covers the whole display and needs no ImGui window. Items are added in the order
    // collected, so later ones cover earlier ones.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();

    Screen screen;
    screen.width = width;
    screen.height = height;
    auto pose = CameraSystem::Of(scene).ViewPose();
    auto h = static_cast<float>(height);
    for (const UIDrawItem& item : items) {
        // Corners in ImGui's pixels (y down), and how many pixels one world or screen unit is.
        float corners[4][2];
        float pixelsPerUnit = 1.0f;
        bool visible = true;
        for (size_t i = 0; i < 4; ++i) {
            Vector3 c = item.corners[i];
            if (item.renderMode == RenderMode::WorldSpace) {
                c = pose.WorldToScreenPoint(c, screen);
                // A corner at or before the near plane has no usable projection, so a single such
                // corner drops the whole item.
                if (c.z <= pose.nearClipPlane) visible = false;
            }
            corners[i][0] = c.x;
            corners[i][1] = h - c.y;
        }
        if (!visible) continue;
        float edgeUnits = glm::length(item.corners[1] - item.corners[0]);
        float edgePixels = std::hypot(corners[1][0] - corners[0][0], corners[1][1] - corners[0][1]);
        // A left edge 2 units long that covers 80 pixels gives 40 pixels per unit, which turns
        // font sizes in world units into pixels. Screen-space items keep 1, and the threshold
        // avoids dividing by an edge of no length.
        if (item.renderMode == RenderMode::WorldSpace && edgeUnits > 1e-6f) pixelsPerUnit = edgePixels / edgeUnits;
        float widthPixels = std::hypot(corners[3][0] - corners[0][0], corners[3][1] - corners[0][1]);

        if (item.kind == UIDrawItem::Kind::Image && item.image != nullptr) {
            DrawImage(list, item, corners, widthPixels, edgePixels);
        } else if (item.kind == UIDrawItem::Kind::Text && item.text != nullptr) {
            // Text is laid out upright in the box that encloses the corners, even when the
            // rectangle itself is turned.
            float left = std::min({corners[0][0], corners[1][0], corners[2][0], corners[3][0]});
            float right = std::max({corners[0][0], corners[1][0], corners[2][0], corners[3][0]});
            float top = std::min({corners[0][1], corners[1][1], corners[2][1], corners[3][1]});
            float bottom = std::max({corners[0][1], corners[1][1], corners[2][1], corners[3][1]});
            DrawText(list, item, left, top, right, bottom, item.text->fontSize * item.unitsToPixels * pixelsPerUnit);
        }
    }
    // Comes after the items so that the frame lies on top of them.
    DrawHighlight(list, scene, h);
    // Closes the frame and builds the draw data, which the backend call below reads.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
}

} // namespace engine
