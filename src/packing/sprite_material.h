// A material shared by several sprites, with named float parameters. The engine draws sprites
// without shaders, so the one effect the puzzle needs, "_ColorChange", is applied as a colour
// tint: 0 shows the pictures as painted, 1 in the cool shade that marks items already inside.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace brindle {
class SpriteRenderer;
}

namespace Packing {

class SpriteMaterial {
public:
    static constexpr const char* kColorChange = "_ColorChange";
    // The tint at "_ColorChange" = 1.
    static constexpr brindle::Color kColorChangeTint{0.74f, 0.84f, 1.0f, 1.0f};

    explicit SpriteMaterial(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;

    // The renderer now draws with this material: it takes its look at once.
    void Bind(brindle::SpriteRenderer& renderer);
    void Unbind(const brindle::SpriteRenderer& renderer);
    // The renderers still alive that draw with it.
    std::vector<brindle::SpriteRenderer*> users() const;

private:
    void Apply(brindle::SpriteRenderer& renderer) const;
    std::string name_;
    std::map<std::string, float> floats_;
    std::vector<brindle::Ref<brindle::SpriteRenderer>> users_;
};

}  // namespace Packing
