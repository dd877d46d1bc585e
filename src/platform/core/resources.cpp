// Template registry and instantiation.
#include "platform/core/resources.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {
// A function-local static is made on first use, so templates can be registered from static
// initialisers in any order.
std::map<std::string, Resources::TemplateBuilder>& templates() {
    static std::map<std::string, Resources::TemplateBuilder> t;
    return t;
}
}  // namespace

void Resources::registerTemplate(const std::string& path, TemplateBuilder builder) { templates()[path] = std::move(builder); }
bool Resources::hasTemplate(const std::string& path) { return templates().count(path) > 0; }

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    auto it = templates().find(path);
    if (it == templates().end()) {
        Debug::LogWarning("Resources: no template at '" + path + "'");
        return nullptr;
    }
    // "ui/menu/Panel" gives a root named "Panel(Clone)".
    size_t slash = path.rfind('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    // Opened before the root is created and held until return, so it covers the root and all that
    // the builder adds.
    Engine::BuildScope scope;
    GameObject* root = GameObject::Create(last + "(Clone)", parent);
    // The copy keeps the running function alive if the builder registers its own path again.
    auto builder = it->second;  // a builder may register templates
    builder(*root);
    return root;
}
