#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb/stb_image.h>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int yFromTop) const { return &rgb[(size_t(yFromTop) * width + x) * 3]; }
};

bool loadPng(const std::string& path, Picture& picture) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return false;
    picture.rgb.assign(data, data + size_t(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return true;
}

// Which of the demo's four ball colours a pixel is, or -1 for none (sky, water, shadow).
int paletteColour(const unsigned char* p) {
    int r = p[0], g = p[1], b = p[2];
    int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi < 90 || hi - lo < 70) return -1;
    if (r == hi && g < r * 0.55 && b < r * 0.6) return 0;                  // red
    if (r > 150 && g > 120 && b < std::min(r, g) * 0.6) return 1;          // yellow
    if (g == hi && r < g * 0.75 && b < g * 0.8) return 2;                  // green
    if (b == hi && r < b * 0.5 && g < b * 0.8 && g > b * 0.3) return 3;    // blue
    return -1;
}

class DemoScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("ball-isle-e2e-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs the binary offscreen; returns its exit status. In the sanitizer build the child's
    // leak check is off: the GL driver is unloaded before the report, so its few leaked bytes
    // at exit have no stack to suppress by, and the game's own leaks are caught by the unit tests.
    int run(const std::string& arguments) {
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" + std::string(BALL_ISLE_BINARY) +
                              "' --data-dir '" + (folder / "data").string() + "' " + arguments + " > '" +
                              (folder / "log.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }

    std::filesystem::path folder;
};

}  // namespace

// The demo's frame: balls of several colours in the middle, water below, the text line on top.
TEST_F(DemoScreenshot, ShowsColouredBallsWaterAndText) {
    std::string shot = (folder / "demo.png").string();
    ASSERT_EQ(run("--demo balls 3000 --screenshot 20:'" + shot + "'"), 0);
    Picture picture;
    ASSERT_TRUE(loadPng(shot, picture)) << "no screenshot written";
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);

    // Centre: the sphere of balls, in at least three of the four colours.
    int counts[4] = {0, 0, 0, 0};
    int centrePixels = 0;
    for (int y = 380; y < 580; ++y)
        for (int x = 170; x < 370; ++x, ++centrePixels) {
            int c = paletteColour(picture.at(x, y));
            if (c >= 0) ++counts[c];
        }
    int coloursShown = 0, ballPixels = 0;
    for (int c : counts) {
        coloursShown += c > centrePixels / 100;
        ballPixels += c;
    }
    EXPECT_GE(coloursShown, 3);
    EXPECT_GT(ballPixels, centrePixels / 5);

    // Bottom: water, blue and not one flat colour.
    int water = 0, bottomPixels = 0, darkest = 255, brightest = 0;
    for (int y = 880; y < 950; ++y)
        for (int x = 0; x < 540; x += 2, ++bottomPixels) {
            const unsigned char* p = picture.at(x, y);
            water += p[2] > p[0] + 60 && p[2] > 90;
            darkest = std::min(darkest, int(p[2]));
            brightest = std::max(brightest, int(p[2]));
        }
    EXPECT_GT(water, bottomPixels * 9 / 10);
    EXPECT_GT(brightest - darkest, 3);

    // Top: dark letters on the light sky in the text band, none above it.
    auto darkPixels = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 540; ++x) {
                const unsigned char* p = picture.at(x, y);
                n += p[0] < 100 && p[1] < 110 && p[2] < 140;
            }
        return n;
    };
    EXPECT_GT(darkPixels(90, 150), 800);
    EXPECT_EQ(darkPixels(10, 70), 0);
    // The line's three scripts spread across the width: ink in its left, middle and right thirds.
    for (int third = 0; third < 3; ++third) {
        int n = 0;
        for (int y = 90; y < 150; ++y)
            for (int x = third * 180; x < third * 180 + 180; ++x) {
                const unsigned char* p = picture.at(x, y);
                n += p[0] < 100 && p[1] < 110 && p[2] < 140;
            }
        EXPECT_GT(n, 150) << "third " << third;
    }
}

TEST_F(DemoScreenshot, UnwritableScreenshotPathFailsTheRun) {
    EXPECT_NE(run("--demo balls 100 --screenshot 2:'" + (folder / "missing" / "dir" / "x.png").string() + "'"), 0);
}

namespace {

bool isBarFill(const unsigned char* p) { return p[0] > 200 && p[1] > 110 && p[1] < 190 && p[2] < 110; }
bool isTrack(const unsigned char* p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; }

// How far the orange fill reaches along the white track on the bar's middle row, 0..1; -1 when
// that row shows no such bar.
double barShare(const Picture& picture, int row) {
    int fillFrom = -1, fillTo = -1, trackTo = -1;
    for (int x = 0; x < picture.width; ++x) {
        const unsigned char* p = picture.at(x, row);
        if (isBarFill(p)) {
            if (fillFrom < 0) fillFrom = x;
            fillTo = x;
        } else if (isTrack(p) && fillFrom >= 0) {
            trackTo = x;
        }
    }
    if (fillFrom < 0 || trackTo <= fillTo) return -1.0;
    return double(fillTo - fillFrom + 1) / double(trackTo - fillFrom + 1);
}

}  // namespace

// Without the demo the game starts behind its loading bar, and the game scene's overlay takes
// over at the same place: sky above, sea below, the word and a bar filled to near 45 %.
TEST_F(DemoScreenshot, TheGameStartsBehindItsLoadingBar) {
    std::string startup = (folder / "startup.png").string(), game = (folder / "game.png").string();
    ASSERT_EQ(run("--frames 30 --screenshot 3:'" + startup + "' --screenshot 30:'" + game + "'"), 0);
    for (const std::string& shot : {startup, game}) {
        SCOPED_TRACE(shot);
        Picture picture;
        ASSERT_TRUE(loadPng(shot, picture)) << "no screenshot written";
        ASSERT_EQ(picture.width, 540);
        ASSERT_EQ(picture.height, 960);
        // The bar sits 90 pixels below the middle at this size (180 canvas units at half scale).
        double share = barShare(picture, 570);
        EXPECT_GT(share, 0.40);
        EXPECT_LT(share, 0.50);
        // Sky at the top, sea at the bottom.
        const unsigned char* sky = picture.at(270, 10);
        EXPECT_TRUE(sky[2] > 200 && sky[2] > sky[0] + 60) << int(sky[0]) << " " << int(sky[1]) << " " << int(sky[2]);
        const unsigned char* sea = picture.at(270, 940);
        EXPECT_TRUE(sea[2] > 150 && sea[2] > sea[0] + 80) << int(sea[0]) << " " << int(sea[1]) << " " << int(sea[2]);
        // Dark letters of the word just above the bar.
        int ink = 0;
        for (int y = 490; y < 540; ++y)
            for (int x = 150; x < 390; ++x) {
                const unsigned char* p = picture.at(x, y);
                ink += p[0] < 90 && p[1] < 120 && p[2] < 160;
            }
        EXPECT_GT(ink, 300);
    }
}

// After the loading, the home page: the first level's model above the water in the middle of the
// screen, the play button below it, and the sky of a normal stage at the top.
TEST_F(DemoScreenshot, TheHomePageShowsTheFirstModelAboveTheWater) {
    std::string home = (folder / "home.png").string();
    ASSERT_EQ(run("--seed 1 --frames 230 --screenshot 230:'" + home + "'"), 0);
    Picture picture;
    ASSERT_TRUE(loadPng(home, picture)) << "no screenshot written";
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // The model covers much of the middle: pixels unlike the sky or sea at the same height on the
    // screen's edge, which the model does not reach.
    int model = 0, total = 0;
    for (int y = 380; y < 680; y += 2)
        for (int x = 170; x < 370; x += 2) {
            const unsigned char* p = picture.at(x, y);
            const unsigned char* edge = picture.at(3, y);
            model += std::abs(p[0] - edge[0]) + std::abs(p[1] - edge[1]) + std::abs(p[2] - edge[2]) > 90;
            ++total;
        }
    EXPECT_GT(model, total / 5) << model << " of " << total;
    // Sky blue above, sea below the model.
    const unsigned char* sky = picture.at(270, 10);
    EXPECT_TRUE(sky[2] > 200 && sky[2] > sky[0] + 60) << int(sky[0]) << " " << int(sky[1]) << " " << int(sky[2]);
    const unsigned char* sea = picture.at(20, 940);
    EXPECT_TRUE(sea[2] > 150 && sea[2] > sea[0] + 80) << int(sea[0]) << " " << int(sea[1]) << " " << int(sea[2]);
    // The deep coral play button, right of the middle near the bottom.
    const unsigned char* play = picture.at(395, 810);
    EXPECT_TRUE(play[0] > 170 && play[1] < 90 && play[2] < 100) << int(play[0]) << " " << int(play[1]) << " " << int(play[2]);
}

namespace {

// Peak resident memory in MB of one offscreen run of the game, from the kernel's account of the
// finished child (so nothing of this test's own process is counted).
double peakMegabytesOfRun(const std::string& dataFolder, int frames) {
    std::string framesText = std::to_string(frames);
    pid_t child = fork();
    if (child == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Two drawing threads, as on a two-core machine: there the renderer falls behind the
        // frames and what it is not made to finish piles up.
        setenv("LP_NUM_THREADS", "2", 1);
        // The sanitizer's quarantine of freed memory would look like growth.
        setenv("ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=1", 1);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        execl(BALL_ISLE_BINARY, BALL_ISLE_BINARY, "--seed", "1", "--window", "270x480", "--frames", framesText.c_str(),
              "--data-dir", dataFolder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child <= 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return double(usage.ru_maxrss) / 1024.0;  // Linux gives kilobytes
}

}  // namespace

// A long offscreen run (the tests', screenshots' and bot's window) keeps its memory: the frames
// on the home page after the loading must not pile up in the software renderer. Before the
// window finished its frames offscreen, 400 more frames cost 160 MB at this size.
TEST_F(DemoScreenshot, ALongOffscreenRunDoesNotGrow) {
    const double shortRun = peakMegabytesOfRun((folder / "short").string(), 250);
    const double longRun = peakMegabytesOfRun((folder / "long").string(), 650);
    ASSERT_GT(shortRun, 0.0) << "the short run failed";
    ASSERT_GT(longRun, 0.0) << "the long run failed";
    EXPECT_LT(longRun - shortRun, 40.0) << shortRun << " MB after 250 frames, " << longRun << " MB after 650";
}
