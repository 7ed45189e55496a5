// Shared set-up of the render tests: an engine with a RenderSystem, a known screen size, a
// main camera at the origin and helpers that make plain sprites.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/render/image_files.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace brindle::test {

// A whole-texture sprite filled with one colour; the texture carries the name so draw calls
// can be told apart.
inline SpriteRef PlainSprite(const std::string& name, int w, int h, Color c = Color::White(),
                             float ppu = 100) {
    auto tex = std::make_shared<Texture>(name, w, h);
    tex->Fill(c);
    tex->smooth = false;
    return Sprite::Whole(name, tex, ppu);
}

// The picture of an image file the tests wrote, as RGBA pixels (null with the reason in `error`).
inline SDL_Surface* LoadRgba(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SDL_Surface* decoded = DecodeImage(bytes.data(), bytes.size(), error);
    if (!decoded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) error = SDL_GetError();
    return rgba;
}

// A fresh, empty folder for files a test writes.
inline std::filesystem::path TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(BRINDLE_TEST_BINARY_DIR) / "render_test_files" /
               (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Screen 1000 x 1000 pixels; orthographic size 5, so 100 pixels per world unit and the
// view spans -5..5 on both axes.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 1000;

    void SetUp() override {
        Log::ClearCapture();
        Screen::SetSize(kSize, kSize);
        cameraNode = Node::Create("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->transform().SetPosition({0, 0, -10});
        camera = cameraNode->AddComponent<Camera>();
        camera->orthographicSize = 5;
    }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    SpriteRenderer* AddSprite(const std::string& name, Vec2 at, int w = 100, int h = 100,
                              Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->transform().SetPosition({at.x, at.y, 0});
        auto* sr = n->AddComponent<SpriteRenderer>();
        sr->sprite = PlainSprite(name, w, h);
        return sr;
    }

    void Render() { system.RenderTo(null); }

    Engine engine;
    RenderSystem& system = engine.EmplaceSystem<RenderSystem>();
    NullRenderer null{kSize, kSize};
    Node* cameraNode = nullptr;
    Camera* camera = nullptr;
};

}  // namespace brindle::test
