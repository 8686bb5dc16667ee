// The animal photo tool: the names it writes, and the committed pictures as its output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Resources.hpp"
#include "tests/platform/sdl/SkipWithoutDisplay.hpp"
#include "tools/animals/AnimalPhotoScene.hpp"
#include "tools/animals/GetAnimalPhoto.hpp"
#include "tools/pictures/OffscreenPictures.hpp"

// The photo tool closes its offscreen window, which unloads the GL driver before the sanitizer's
// leak report, so the few bytes the driver still holds at exit come with no stack a suppression
// could match. The leak check of this program is off, as for the desktop window's tests.
extern "C" __attribute__((used)) int __lsan_is_turned_off() { return 1; }

namespace {

namespace fs = std::filesystem;

TEST(AnimalPhotoNames, NameUpToTheFirstUnderscoreAndTheSuffix) {
    struct Case {
        const char* child;
        bool isGray;
        const char* file;
    } cases[] = {
        {"monkey_model", true, "monkey_locked.png"},
        {"monkey_model", false, "monkey_unlocked.png"},
        {"polar_bear_model", true, "polar_locked.png"},
        {"seals", false, "seals_unlocked.png"},
        {"_model", true, "_locked.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetAnimalPhoto::PhotoFileName(c.child, c.isGray), c.file) << c.child;
}

struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Decoded decode(const fs::path& file) {
    Decoded d;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &d.width, &d.height, &channels, 3);
    if (pixels) d.rgb.assign(pixels, pixels + size_t(d.width) * size_t(d.height) * 3);
    stbi_image_free(pixels);
    return d;
}

// Photographing the monkey again writes its two committed pictures, locked first: the same size
// and, allowing for a GL driver that rounds its edges another way, the same pixels.
TEST(AnimalPhotoTool, ReproducesTheCommittedPictures) {
    tools::OffscreenDrawer drawer;
    std::string why;
    if (!drawer.Init("animal photo test", &why, 1080, 1920, true)) SKIP_WITHOUT_DISPLAY(why);
    const fs::path content = platform::DefaultContentRoot();
    auto resources = platform::CreateFolderResources(content.string());
    platform::GetFacilities().resources = resources.get();
    const fs::path out = fs::path(::testing::TempDir()) / "animal-photo-test";
    fs::remove_all(out);
    std::vector<fs::path> written;
    std::string error;
    const bool ok = tools::TakeAnimalPhotos(drawer, {"monkey"}, out, &written, &error);
    platform::GetFacilities().resources = nullptr;
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].filename(), "monkey_locked.png");
    EXPECT_EQ(written[1].filename(), "monkey_unlocked.png");
    for (const fs::path& file : written) {
        Decoded made = decode(file), committed = decode(content / "AnimalCutMine" / file.filename());
        ASSERT_FALSE(made.rgb.empty()) << file;
        ASSERT_FALSE(committed.rgb.empty()) << file.filename();
        ASSERT_EQ(made.width, committed.width);
        ASSERT_EQ(made.height, committed.height);
        double total = 0;
        size_t far = 0;
        for (size_t i = 0; i < made.rgb.size(); ++i) {
            const int d = std::abs(int(made.rgb[i]) - int(committed.rgb[i]));
            total += d;
            far += d > 32;
        }
        EXPECT_LT(total / double(made.rgb.size()), 1.5) << file.filename() << ": mean difference per channel";
        EXPECT_LT(far, made.rgb.size() / 100) << file.filename() << ": channels far apart";
    }
}

}  // namespace
