// The shape baker: writes the eight shape records and their tap colliders into the content
// folder, checks that the committed ones are up to date, or draws pictures of them.
//
//   shape-baker [--out DIR]      write content/shapes/ (or DIR)
//   shape-baker --check [DIR]    exit 1 when a file there differs from what the baker makes
//   shape-baker --preview DIR [--view YAW,PITCH,SPAN] [--only NAME]
//                                write one PNG a shape into DIR, and print each shape's figures
#include <algorithm>
#include <cstdio>
#include <vector>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/render/MeshFile.hpp"
#include "tools/shapes/ShapeCatalogue.hpp"
#include "tools/shapes/ShapePreview.hpp"

namespace {

// A file that cannot be opened reads as empty text, so --check reports a missing file as
// differing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

// Returns 2 so that main can pass it on as the exit code, distinct from the 1 of a failed write or
// a stale file.
int usage() {
    std::fprintf(
        stderr,
        "usage: shape-baker [--out DIR] | --check [DIR] | --preview DIR [--view YAW,PITCH,SPAN] [--only NAME]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Without arguments the baker writes into the content folder. Options are read left to right,
    // and a later mode replaces an earlier one.
    std::string mode = "write", folder = std::string(BALL_ISLE_CONTENT_DIR) + "/shapes", only;
    shapes::PreviewView view;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" || arg == "--preview") {
            if (i + 1 >= argc) return usage();
            mode = arg == "--out" ? "write" : "preview";
            folder = argv[++i];
        } else if (arg == "--view" && i + 1 < argc) {
            // All three numbers must parse: "30,20,5" gives yaw 30, pitch 20 and span 5, while
            // "30,20" gives only two and ends in the usage text.
            if (std::sscanf(argv[++i], "%lf,%lf,%lf", &view.yaw, &view.pitch, &view.span) != 3) return usage();
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--check") {
            mode = "check";
            // The folder is optional here, so whatever argument follows is taken as it; --only
            // therefore has to come before a bare --check.
            if (i + 1 < argc) folder = argv[++i];
        } else {
            return usage();
        }
    }
    int stale = 0;
    for (const shapes::BakedShape& shape : shapes::BakeAllShapes()) {
        if (!only.empty() && shape.name != only) continue;
        // Both texts are made in memory first, so writing and checking work from the same result.
        const std::string model = shapes::WriteModelJson(shape.balls),
                          collider = platform::WriteMeshJson(shape.collider);
        const std::string modelPath = folder + "/" + shapes::ModelFileName(shape.name);
        const std::string colliderPath = folder + "/" + shapes::ColliderFileName(shape.name);
        if (mode == "write") {
            // Stops at the first failure; files written for earlier shapes stay in place.
            if (!writeFile(modelPath, model) || !writeFile(colliderPath, collider)) {
                std::fprintf(stderr, "shape-baker: cannot write into %s\n", folder.c_str());
                return 1;
            }
        } else if (mode == "check") {
            // Counts each differing file and carries on, so one run names them all; a shape can
            // add two to the count.
            for (const auto& [path, text] : {std::pair{modelPath, model}, {colliderPath, collider}})
                if (readFile(path) != text) {
                    std::fprintf(stderr, "shape-baker: %s is not what the baker makes\n", path.c_str());
                    ++stale;
                }
        } else {
            const std::string picture = folder + "/" + shape.name + ".png";
            if (!shapes::WriteShapePreview(shape, picture, view)) {
                std::fprintf(stderr, "shape-baker: cannot write %s\n", picture.c_str());
                return 1;
            }
            // The bounds start inside out, so the first ball sets both. The size printed below
            // spans ball positions, with no radius added.
            glm::dvec3 lo(1e300), hi(-1e300);
            std::size_t fewest = 1000, most = 0;
            for (std::size_t i = 0; i < shape.balls.Count(); ++i) {
                lo = glm::min(lo, shape.balls.Positions()[i]);
                hi = glm::max(hi, shape.balls.Positions()[i]);
                fewest = std::min(fewest, shape.balls.Neighbours()[i].size());
                most = std::max(most, shape.balls.Neighbours()[i].size());
            }
            glm::dvec3 size = hi - lo;
            std::printf("%-17s balls=%zu size=%.2fx%.2fx%.2f neighbours=%zu..%zu collider_triangles=%zu\n",
                        shape.name.c_str(), shape.balls.Count(), size.x, size.y, size.z, fewest, most,
                        shape.collider.TriangleCount());
            // Nearest other ball of every ball (all balls, not only the neighbours).
            std::vector<double> nearest;
            const auto& p = shape.balls.Positions();
            // Compares every ball with every other, so the time grows with the square of the ball
            // count; only the preview mode pays for it.
            for (std::size_t i = 0; i < p.size(); ++i) {
                double best = 1e300;
                for (std::size_t j = 0; j < p.size(); ++j)
                    if (j != i) best = std::min(best, glm::length(p[i] - p[j]));
                nearest.push_back(best);
            }
            // Sorting lets the percentiles below be read by index.
            std::sort(nearest.begin(), nearest.end());
            double farNeighbour = 0.0;
            // Neighbour lists hold indexes into the positions, so this finds the longest link
            // between a ball and one it lists.
            for (std::size_t i = 0; i < p.size(); ++i)
                for (int n : shape.balls.Neighbours()[i])
                    farNeighbour = std::max(farNeighbour, glm::length(p[i] - p[std::size_t(n)]));
            // With 200 balls, p5 is entry 10, the median entry 100 and p95 entry 190, counted from
            // zero. The empty name pads this line to align under the one above.
            std::printf("%-17s nearest min=%.3f p5=%.3f median=%.3f p95=%.3f max=%.3f farthest_neighbour=%.3f\n", "",
                        nearest.front(), nearest[nearest.size() / 20], nearest[nearest.size() / 2],
                        nearest[nearest.size() * 19 / 20], nearest.back(), farNeighbour);
        }
    }
    // Only --check raises the count, so a write or preview that gets this far exits with 0.
    return stale ? 1 : 0;
}
