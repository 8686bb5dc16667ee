/*
 * Tests the two-byte depth encoding and the shader registry with its global matrices and textures.
 * The registry is process-wide state, so its test follows one sequence: look up, define, set
 * globals, clear them, then reset the engine and see what remains.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/frame/Engine.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/render/Shader.hpp"

namespace {

using namespace platform;

// The bytes a depth picture keeps, and what reads back: 16 bits, out-of-range values held to
// the planes, and an unreadable depth read as nothing there (the far plane).
TEST(DepthBytes, RoundTripWithinOneStep) {
    struct Case {
        float depth;
        float back;
    } cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.4f, 0.4f}, {0.123456f, 0.123456f},
                 {-0.5f, 0.0f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const Case& c : cases) {
        uint8_t r = 0, g = 0;
        EncodeDepth(c.depth, r, g);
        // Half of one 16-bit step, about 0.0000076, is the most that rounding to the nearest step
        // can lose.
        EXPECT_NEAR(DecodeDepth(r, g), c.back, 0.5f / 65535.0f) << c.depth;
    }
    EXPECT_FLOAT_EQ(DecodeDepth(255, 255), 1.0f) << "a white clear is the far plane";
}

TEST(ShaderRegistry, NamesGlobalsAndReset) {
    EXPECT_EQ(Shader::Find("Test/Unknown"), nullptr);
    // Find reports an unknown name as null, while Resolve falls back to the standard shader.
    EXPECT_EQ(Shader::Resolve("Test/Unknown").program, BuiltInShader::Standard);
    ShaderInfo depth;
    depth.program = BuiltInShader::Depth;
    Shader::Define("Test/Depth", depth);
    Shader::Define("Standard", depth);  // the fallback stays what it is
    ASSERT_NE(Shader::Find("Test/Depth"), nullptr);
    EXPECT_EQ(Shader::Find("Test/Depth")->program, BuiltInShader::Depth);
    EXPECT_EQ(Shader::Resolve("Standard").program, BuiltInShader::Standard);

    RenderTexture picture(4, 4, true);
    Shader::SetGlobalMatrix("m", glm::mat4(2.0f));
    Shader::SetGlobalTexture("t", &picture);
    ASSERT_NE(Shader::GetGlobalMatrix("m"), nullptr);
    EXPECT_EQ((*Shader::GetGlobalMatrix("m"))[0][0], 2.0f);
    EXPECT_EQ(Shader::GetGlobalTexture("t"), &picture);
    Shader::SetGlobalTexture("t", nullptr);
    EXPECT_EQ(Shader::GetGlobalTexture("t"), nullptr);
    // Set again so that the reset below has a texture to drop.
    Shader::SetGlobalTexture("t", &picture);
    Shader::ClearGlobal("m");
    EXPECT_EQ(Shader::GetGlobalMatrix("m"), nullptr);

    Engine::Reset();
    EXPECT_EQ(Shader::Find("Test/Depth"), nullptr);
    EXPECT_EQ(Shader::GetGlobalTexture("t"), nullptr);
    // The reset removes shaders defined by the game, but "Standard" must still be there for
    // Resolve to fall back on.
    EXPECT_NE(Shader::Find("Standard"), nullptr);
}

}  // namespace
