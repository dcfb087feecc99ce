#include "platform/content/content_library.h"

#include <cassert>

#include "platform/content/json_file.h"
#include "platform/core/component.h"
#include "platform/core/data_folder.h"
#include "platform/core/world.h"

namespace Platform {

// Lives on a detached object of the world whose templates the library keeps. The world frees its
// objects when it goes, and this destructor tells the library, which forgets the objects it held.
class ContentWorldAnchor : public Component {
public:
    explicit ContentWorldAnchor(ContentLibrary* library) : library_(library) {}
    ~ContentWorldAnchor() override {
        if (library_ != nullptr) {
            library_->worldGone();
        }
    }

    ContentLibrary* library_;
};

ContentLibrary* ContentLibrary::current_ = nullptr;

ContentLibrary::ContentLibrary(std::filesystem::path folder, const ComponentRegistry& registry)
    : folder_(std::move(folder)), registry_(registry), templates_(*this), assets_(*this) {
    assert(current_ == nullptr && "only one ContentLibrary at a time");
    current_ = this;
}

ContentLibrary::~ContentLibrary() {
    if (anchor_ != nullptr) {
        World& world = anchor_->object().world();
        anchor_->library_ = nullptr;
        templates_.destroyAll(world);
        world.destroyImmediately(anchor_->object());
        anchor_ = nullptr;
    }
    if (current_ == this) {
        current_ = nullptr;
    }
}

ContentLibrary& ContentLibrary::current() {
    assert(current_ != nullptr && "no ContentLibrary exists");
    return *current_;
}

bool ContentLibrary::exists() {
    return current_ != nullptr;
}

Result<nlohmann::json> ContentLibrary::readJson(const std::string& path) const {
    auto normal = normaliseContentPath(path);
    if (!normal) {
        return normal.error();
    }
    const std::filesystem::path file = folder_ / normal.value();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return Error{normal.value() + ": no such file in the content folder"};
    }
    auto text = readFile(file);
    if (!text) {
        return Error{normal.value() + ": " + text.error().message};
    }
    return parseJson(text.value(), normal.value());
}

void ContentLibrary::holdIn(World& world) {
    if (anchor_ != nullptr && &anchor_->object().world() == &world) {
        return;
    }
    if (anchor_ != nullptr) {
        // Another world still lives: it keeps its objects, but the library no longer serves them.
        anchor_->library_ = nullptr;
        worldGone();
    }
    anchor_ = world.createDetached("ContentLibrary").addComponent<ContentWorldAnchor>(this);
}

void ContentLibrary::worldGone() {
    anchor_ = nullptr;
    templates_.forget();
    assets_.forget();
}

} // namespace Platform
