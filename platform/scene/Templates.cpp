/*
 * Keeps template factories by path in the engine state and builds object trees from them. A path
 * without a factory goes to the loader or, when no loader is set, is read and parsed as a template
 * file. A factory found this way is stored, so later calls skip the load.
 */
#include "platform/scene/Templates.hpp"

#include <cstdio>
#include <optional>

#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/frame/EngineInternal.hpp"
#include "platform/scene/TemplateFile.hpp"

namespace platform {

void Templates::Register(const std::string& path, TemplateFactory factory) {
    EngineState::Get().templates[path] = std::move(factory);
}

bool Templates::Has(const std::string& path) { return EngineState::Get().templates.count(path) > 0; }

void Templates::SetLoader(std::function<TemplateFactory(const std::string&)> loader) {
    EngineState::Get().templateLoader = std::move(loader);
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent, std::string* problem) {
    EngineState& e = EngineState::Get();
    auto it = e.templates.find(path);
    if (it == e.templates.end()) {
        TemplateFactory loaded;
        std::string why = MissingContent();
        if (e.templateLoader) {
            loaded = e.templateLoader(path);
        } else if (const ResourceLoader* resources = GetFacilities().resources) {
            if (std::optional<std::string> text = resources->LoadText(path)) {
                std::string error;
                std::optional<TemplateNode> root = ParseTemplateFile(path, *text, &error);
                if (root) loaded = MakeTemplateFactory(std::move(*root));
                // The file is named by the report; its fault reads without the name in front.
                const std::string named = path + ": ";
                // Strips the prefix only at the very start: for path "a/b", "a/b: bad size"
                // becomes "bad size".
                if (!root) why = DamagedContent(error.rfind(named, 0) == 0 ? error.substr(named.size()) : error);
            }
        }
        // Failures are not stored, so the next call for this path tries again.
        if (!loaded) {
            if (problem)
                *problem = why;
            else
                LogContentProblem("template", path + ".json", why, "nothing is built from it");
            return nullptr;
        }
        // If the loader registered this path itself, emplace keeps that entry and drops the
        // returned factory.
        it = e.templates.emplace(path, std::move(loaded)).first;
    }
    TemplateFactory factory = it->second;  // a copy: the factory may register templates
    return platform::Instantiate(factory, parent);
}

GameObject* Instantiate(const TemplateFactory& factory, Transform* parent) {
    if (!factory) return nullptr;
    // Stays open until the factory has returned, so the build ends before the caller gets the
    // root.
    BuildScope build;
    return factory(parent);
}

BuildScope::BuildScope() { ++EngineState::Get().buildDepth; }

BuildScope::~BuildScope() {
    EngineState& e = EngineState::Get();
    // Only the outermost scope ends the build: nested scopes go 1, 2, 1, 0, and EndBuild runs
    // once, at 0.
    if (--e.buildDepth == 0) e.EndBuild();
}

}  // namespace platform
