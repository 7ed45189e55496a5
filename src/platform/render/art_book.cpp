/*
 * Hands out sprites by name, painting each on first request and keeping the result in one
 * process-wide book. Get tries the kept sprites, then painters added through Register, then the
 * engine's own set; a name that yields no picture gets a checkerboard sprite. Register drops the
 * kept sprite for its name, so the next Get paints anew. Paint is the helper that painters build
 * their sprite with; it stores nothing in the book itself.
 */
#include "platform/render/art_book.h"

#include <map>
#include <set>
#include <unordered_map>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/render/rig_art.h"

namespace brindle {

namespace {

const char* const kPlaceholderTexture = "artbook/missing";

// The engine's own pictures: plain building blocks for any interface, all white so that a
// tint colours them, and the parts of the shipped rigs.
std::map<std::string, ArtBook::PaintFn> EngineArt() {
    std::map<std::string, ArtBook::PaintFn> art;
    art["ui/white"] = [] {
        // One world unit wide, so a scaled node gives a rectangle of exactly its scale.
        return ArtBook::Paint(
            "ui/white", 4, 4, [](Painter& p) { p.Clear(Color::White()); }, 4);
    };
    art["ui/panel"] = [] {
        auto s = ArtBook::Paint("ui/panel", 64, 64, [](Painter& p) {
            p.FillRoundedRect({0, 0, 64, 64}, 18, Color::White());
        });
        // Wider than the corner radius of 18, so the rounded corners lie wholly inside the borders
        // and the middle 16 pixels are plain.
        s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 24;
        return s;
    };
    art["ui/button"] = [] {
        // A lighter face over a darker lip at the bottom reads as a pressable slab even when tinted.
        auto s = ArtBook::Paint("ui/button", 96, 96, [](Painter& p) {
            p.FillRoundedRect({0, 6, 96, 90}, 26, Color::Rgb(0xc8c8c8));
            p.VerticalGradient({0, 0, 96, 88}, Color::White(), Color::Rgb(0xececec), 26);
        });
        s->borderLeft = s->borderRight = 32;
        s->borderTop = 32;
        // The face ends at 88, leaving 8 pixels of lip; with the corner radius of 26 that makes
        // 34, which a border of 38 holds.
        s->borderBottom = 38;
        return s;
    };
    art["ui/circle"] = [] {
        return ArtBook::Paint("ui/circle", 128, 128, [](Painter& p) {
            p.FillCircle({64, 64}, 63, Color::White());
        });
    };
    art["ui/dot_soft"] = [] {
        return ArtBook::Paint("ui/dot_soft", 32, 32, [](Painter& p) {
            p.RadialGradient({16, 16}, 16, Color::White(), Color::White().WithAlpha(0));
        });
    };
    art["ui/shadow"] = [] {
        auto s = ArtBook::Paint("ui/shadow", 80, 80, [](Painter& p) {
            p.DropShadow({16, 16, 48, 48}, 14, 12, Color::Black().WithAlpha(0.5f));
        });
        s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 34;
        return s;
    };
    // The shipped skeletal rigs' parts, so a rig can be worn wherever the engine runs.
    art.merge(RigArt::Painters());
    // merge skips a name already present, so the entries above win over a rig part of the same
    // name.
    return art;
}

struct Book {
    std::map<std::string, ArtBook::PaintFn> engine = EngineArt();
    std::unordered_map<std::string, ArtBook::PaintFn> registered;
    std::unordered_map<std::string, SpriteRef> painted;
    std::set<std::string> warned;
    std::set<std::string> painting;  // guards against a painter asking for its own picture
    TextureRef placeholder;
};

// Built on the first call, so it is ready even for a Register made during static initialisation.
Book& State() {
    static Book book;
    return book;
}

SpriteRef Placeholder(Book& b, const std::string& name) {
    if (!b.placeholder) {
        b.placeholder = std::make_shared<Texture>(kPlaceholderTexture, 64, 64);
        b.placeholder->smooth = false;
        // Squares of 8 pixels: (8, 0) gives 1 + 0, odd, so magenta; (8, 8) gives 1 + 1, even, so
        // dark.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                b.placeholder->SetPixel(x, y,
                                        ((x / 8 + y / 8) & 1) ? Color::Rgb(0xff00ff) : Color::Rgb(0x202020));
    }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = b.placeholder;
    s->rect = {0, 0, 64, 64};
    return s;
}

// A registered painter hides the engine's one of the same name, even when it is empty. The pointer
// lasts only until that entry is replaced or cleared.
const ArtBook::PaintFn* FindPainter(const Book& b, const std::string& name) {
    if (auto it = b.registered.find(name); it != b.registered.end()) return &it->second;
    if (auto it = b.engine.find(name); it != b.engine.end()) return &it->second;
    return nullptr;
}

}  // namespace

SpriteRef ArtBook::Get(const std::string& name) {
    Book& b = State();
    if (auto it = b.painted.find(name); it != b.painted.end()) return it->second;

    const PaintFn* found = FindPainter(b, name);
    SpriteRef result;
    if (!found || !*found) {
        if (b.warned.insert(name).second) Log::Warning(Format("ArtBook: no picture named '{0}'", name));
        result = Placeholder(b, name);
    } else if (b.painting.count(name)) {
        if (b.warned.insert(name).second)
            Log::Error(Format("ArtBook: picture '{0}' asks for itself while painting", name));
        // Not kept: the outer call for this name is still running and stores its own result when
        // it ends.
        return Placeholder(b, name);
    } else {
        // Copied: a painter may register other pictures, which can move the map's entries.
        PaintFn paint = *found;
        b.painting.insert(name);
        result = paint();
        b.painting.erase(name);
        if (!result || !result->texture) {
            if (b.warned.insert(name).second)
                Log::Error(Format("ArtBook: painter of '{0}' gave no picture", name));
            result = Placeholder(b, name);
        }
    }
    // Placeholders are kept too, so a missing name stays missing until Register or Clear forgets
    // it.
    b.painted[name] = result;
    return result;
}

void ArtBook::Register(const std::string& name, PaintFn painter) {
    Book& b = State();
    b.registered[name] = std::move(painter);
    b.painted.erase(name);
    b.warned.erase(name);
}

bool ArtBook::Has(const std::string& name) {
    const PaintFn* f = FindPainter(State(), name);
    return f && *f;
}

// The engine's painters and the placeholder texture stay, so IsPlaceholder still recognises
// sprites handed out earlier.
void ArtBook::Clear() {
    Book& b = State();
    b.registered.clear();
    b.painted.clear();
    b.warned.clear();
}

// Compares textures because each placeholder is a sprite of its own; the null test stops a sprite
// without a texture from matching before the placeholder exists.
bool ArtBook::IsPlaceholder(const SpriteRef& sprite) {
    return sprite && sprite->texture && sprite->texture == State().placeholder;
}

std::shared_ptr<Sprite> ArtBook::Paint(const std::string& name, int width, int height,
                                       std::function<void(Painter&)> paint, float pixelsPerUnit, Vec2 pivot) {
    auto tex = std::make_shared<Texture>(name, width, height);
    if (paint)
        tex->SetPainter([paint = std::move(paint)](Texture& t) {
            Painter painter(t);
            paint(painter);
        });
    auto whole = Sprite::Whole(name, tex, pixelsPerUnit, pivot);
    // A separate copy, so the caller can set borders on it; the texture stays shared.
    return std::make_shared<Sprite>(*whole);
}

}  // namespace brindle
