// Every player must tell the balls of a level apart, colour-blind players too. The distances
// are CIEDE2000 between the colours the materials are given, seen with normal vision and
// through the severity-1 simulations of protanopia, deuteranopia and tritanopia (Machado,
// Oliveira and Fernandes 2009), which act on linear RGB.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "level/BallPalettes.hpp"

namespace {

using level::BallPalettes;
using Matrix = std::array<glm::vec3, 3>;  // rows

// One way of seeing. The rows are used only when the simulated flag is set, so the normal entry
// can leave them zero.
struct Vision {
    const char* name;
    bool simulated;
    Matrix rows;
};

// Each row of the three matrices adds up to 1 within rounding, so greys and white pass through the
// simulation unchanged and only hues shift.
const Vision Visions[] = {
    {"normal", false, {}},
    {"protanopia", true, {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia", true, {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia", true, {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}}},
};

// Undoes the sRGB curve for one channel from 0 to 1; a displayed 0.5 becomes about 0.214 of linear
// light. The straight part covers the darkest values.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

struct Lab {
    double L, a, b;
};

// Display colour -> CIELAB (D65), after the vision's simulation in linear RGB, clamped to the
// screen's gamut as a display would.
Lab toLab(glm::vec4 display, const Vision& vision) {
    // Alpha is ignored: the comparison is between opaque colours.
    double rgb[3] = {toLinear(display.r), toLinear(display.g), toLinear(display.b)};
    if (vision.simulated) {
        // A separate array, because each result needs all three original channels; writing back at
        // once would feed changed values into the next row.
        double seen[3];
        for (int i = 0; i < 3; ++i) {
            double v = vision.rows[i].x * rgb[0] + vision.rows[i].y * rgb[1] + vision.rows[i].z * rgb[2];
            // The matrices can leave the range: pure red under protanopia gives -0.0039 in the
            // last channel, which becomes 0.
            seen[i] = std::min(1.0, std::max(0.0, v));
        }
        for (int i = 0; i < 3; ++i) rgb[i] = seen[i];
    }
    double X = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    double Y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    double Z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    // A cube root, with a straight line near black where the root would be too steep. The divisors
    // below are the white point, so white gives 1 three times and comes out as L 100 with a and b
    // at 0.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    double fx = f(X / 0.95047), fy = f(Y / 1.0), fz = f(Z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double radians(double degrees) { return degrees * M_PI / 180.0; }
double degrees(double radians) { return radians * 180.0 / M_PI; }

// Distance between two Lab colours by the CIEDE2000 formula: differences in lightness, chroma and
// hue are each scaled to what the eye notices, then combined with a correction for blues.
double ciede2000(Lab p, Lab q) {
    double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Close to 0.5 for near-greys and close to 0 for strong colours, so the a axis is stretched
    // where small red-green shifts show most.
    double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    // Gives the angle in 0 to 360 degrees. A pure grey has no hue and gets 0.
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        double h = degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0.0;
    // If either colour is grey the product is 0 and the hue difference stays 0.
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 degrees the difference is -340,
        // which becomes 20.
        if (dh > 180.0) dh -= 360.0;
        else if (dh < -180.0) dh += 360.0;
    }
    double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2.0));
    double lMean = (p.L + q.L) / 2.0, cMeanP = (c1p + c2p) / 2.0;
    // With a grey in the pair the sum is kept: the grey adds 0, so the mean is the other colour's
    // hue.
    double hMean = h1 + h2;
    if (c1p * c2p != 0.0) {
        // Hues more than 180 apart are averaged across the 0 mark. For 350 and 10 the sum is 360,
        // so the last case gives 0 rather than 180.
        if (std::fabs(h1 - h2) <= 180.0) hMean = (h1 + h2) / 2.0;
        else if (h1 + h2 < 360.0) hMean = (h1 + h2 + 360.0) / 2.0;
        else hMean = (h1 + h2 - 360.0) / 2.0;
    }
    double t = 1.0 - 0.17 * std::cos(radians(hMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hMean)) +
               0.32 * std::cos(radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(radians(4.0 * hMean - 63.0));
    // Largest at a mean hue of 275 degrees, in the blues, and fading quickly to either side; it
    // drives the rotation term, which ties chroma and hue differences together there.
    double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    double cMeanP7 = std::pow(cMeanP, 7.0);
    double rc = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7.0)));
    double sl = 1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    double sc = 1.0 + 0.045 * cMeanP, sh = 1.0 + 0.015 * cMeanP * t;
    double rt = -std::sin(radians(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) + rt * (dC / sc) * (dH / sh));
}

// The closest pair of `colors` for one vision, with its distance.
struct Closest {
    double distance;
    int first, second;
};

Closest closestPair(const std::vector<uint32_t>& colors, const Vision& vision) {
    // With fewer than two colours nothing is compared, and the indices stay -1.
    Closest closest{1e9, -1, -1};
    // Looks at each pair once, which relies on the distance being the same both ways.
    for (size_t i = 0; i < colors.size(); ++i)
        for (size_t j = i + 1; j < colors.size(); ++j) {
            double d = ciede2000(toLab(BallPalettes::ToColor(colors[i]), vision),
                                 toLab(BallPalettes::ToColor(colors[j]), vision));
            if (d < closest.distance) closest = {d, int(i), int(j)};
        }
    return closest;
}

// A group of colours to be told apart, with the smallest distance accepted for normal vision and
// for the simulated ones.
struct ColorSet {
    std::string name;
    std::vector<uint32_t> colors;
    double normalMin, simulatedMin;
};

std::vector<ColorSet> setsUnderRule() {
    std::vector<ColorSet> sets;
    for (int p = 0; p < BallPalettes::PaletteCount; ++p)
        sets.push_back({"palette " + std::to_string(p),
                        {BallPalettes::Palettes[p].begin(), BallPalettes::Palettes[p].end()}, 20.0, 12.0});
    // The boss palette is tested together with the difficult colours, so pairs across the two
    // lists count as well. The larger set gets lower limits, 15 and 10 instead of 20 and 12.
    ColorSet boss{"boss level", {BallPalettes::Palettes[BallPalettes::BossPalette].begin(),
                                 BallPalettes::Palettes[BallPalettes::BossPalette].end()}, 15.0, 10.0};
    boss.colors.insert(boss.colors.end(), BallPalettes::DifficultColors.begin(), BallPalettes::DifficultColors.end());
    sets.push_back(boss);
    return sets;
}

// Fails with the offending pair named; prints the whole table either way.
bool meetsRule(const ColorSet& set, std::string* why) {
    bool ok = true;
    std::string row = set.name + ":";
    for (const Vision& vision : Visions) {
        Closest c = closestPair(set.colors, vision);
        double floor = vision.simulated ? set.simulatedMin : set.normalMin;
        char cell[96];
        std::snprintf(cell, sizeof cell, " %s %.1f", vision.name, c.distance);
        row += cell;
        // A distance exactly at the limit passes.
        if (c.distance < floor) {
            ok = false;
            char text[160];
            // Appends, so one set can report several visions. The distance is rounded to one
            // decimal: a failing 11.96 reads as 12.0 against a need of 12.
            std::snprintf(text, sizeof text, "%s, %s: #%06x and #%06x are %.1f apart (need %.0f)\n", set.name.c_str(),
                          vision.name, set.colors[c.first], set.colors[c.second], c.distance, floor);
            *why += text;
        }
    }
    std::printf("%s\n", row.c_str());
    return ok;
}

TEST(BallPalettes, ColourDistanceMatchesPublishedCiede2000Pairs) {
    struct Row {
        Lab p, q;
        double expected;
    };
    // The second row has a pure grey as its first colour and so takes the branches for a missing
    // hue; the third checks a large difference.
    const Row rows[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Row& row : rows) {
        // The expected values carry four decimals, which sets the tolerance.
        EXPECT_NEAR(ciede2000(row.p, row.q), row.expected, 1e-4);
        EXPECT_NEAR(ciede2000(row.q, row.p), row.expected, 1e-4) << "the distance is symmetric";
    }
}

TEST(BallPalettes, EveryPlayerTellsTheColoursOfALevelApart) {
    for (const ColorSet& set : setsUnderRule()) {
        std::string why;
        EXPECT_TRUE(meetsRule(set, &why)) << why;
    }
}

// Guards the rule itself: a check that accepted everything would pass the test above. It uses the
// same limits as a single palette.
TEST(BallPalettes, RuleRejectsColoursRedGreenBlindPlayersConfuse) {
    // The obvious palette fails: red and green look alike without red-green vision.
    ColorSet obvious{"red green blue yellow", {0xff0000, 0x00ff00, 0x0000ff, 0xffff00}, 20.0, 12.0};
    std::string why;
    EXPECT_FALSE(meetsRule(obvious, &why));
    // Failing is not enough; the reason must name deuteranopia, so a rejection by another vision
    // alone does not count.
    EXPECT_NE(why.find("deuteranopia"), std::string::npos) << why;
}

}  // namespace
