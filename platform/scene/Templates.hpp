#pragma once
#include <functional>
#include <string>

namespace platform {

class GameObject;
class Transform;

// A template: a function that builds a fresh object tree under `parent` (nullptr: a root of
// the active scene) and returns its root. Cloning a template is calling its factory again.
using TemplateFactory = std::function<GameObject*(Transform* parent)>;

// Templates by resource path ("AnimalPrefabMine/monkey_model").
class Templates {
public:
    // Registers (or replaces) the factory for `path`.
    static void Register(const std::string& path, TemplateFactory factory);
    static bool Has(const std::string& path);
    // Asked for paths with no registered factory; it returns an empty function when it knows
    // none. The factory found is kept. Without a loader, such paths are read as template files
    // (TemplateFile.hpp, "<path>.json") from the facilities' resources.
    static void SetLoader(std::function<TemplateFactory(const std::string& path)> loader);
    // A fresh tree from the template at `path`, or nullptr when there is none. When its file is
    // missing or refused, `problem` (when given) says which, as MissingContent or DamagedContent
    // word it, for the caller to report with what it uses instead; without `problem` the file is
    // named in the log (LogContentProblem).
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr,
                                   std::string* problem = nullptr);
};

// Runs `factory` under `parent` as one build: Awake/OnEnable of everything it makes run after it
// returns, so the factory may set fields after AddComponent. Returns its root (may be null).
GameObject* Instantiate(const TemplateFactory& factory, Transform* parent = nullptr);

// While one of these lives, Awake/OnEnable of objects made or switched on are held back and
// run, in the order the objects were touched, when the outermost one ends.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace platform
